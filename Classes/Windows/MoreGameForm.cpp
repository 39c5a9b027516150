#include "Windows/MoreGameForm.h"

#include <memory>

#include "Jni/SDKHelper.h"
#include "Windows/ParentalGate.h"
#include "Windows/WindowsManager.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/render/texture_cache.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/layout.h"

using kiln::ui::Widget;

// Each axis is scaled on its own, so the picture fills the screen exactly but may be stretched. A
// 1200 x 800 picture on a 720 x 1200 screen gets scaleX 1200/1200 = 1, scaleY 720/800 = 0.9 and a
// turn of 90. A square picture is not turned, and an empty size returns the default fit instead of
// dividing by zero.
MoreGameForm::Fit MoreGameForm::fitToScreen(kiln::Size picture, kiln::Size screen) {
    Fit fit;
    if (picture.width <= 0 || picture.height <= 0) return fit;
    if (picture.width > picture.height) {
        // Turned upright: the picture's width runs down the screen's height.
        fit.scaleX = screen.height / picture.width;
        fit.scaleY = screen.width / picture.height;
        fit.rotation = 90;
    } else {
        fit.scaleX = screen.width / picture.width;
        fit.scaleY = screen.height / picture.height;
    }
    return fit;
}

MoreGameForm* MoreGameForm::create() { return createWindow<MoreGameForm>(); }

bool MoreGameForm::init() {
    if (!WindowBase::init()) return false;
    createUI();
    return true;
}

void MoreGameForm::createUI() {
    if (!loadLayoutFile(kLayoutFile)) return;
    // The layout is drawn for 640 x 960; its dimmed backdrop covers taller screens too.
    kiln::Size size = getContentSize();
    m_pLayout->setContentSize(size);
    if (Widget* dim = kiln::ui::seekWidgetByName(m_pLayout, "Panel_Dim")) dim->setContentSize(size);

    m_pImgMore = findWidget("Img_More");
    scaleDesignedPosition(m_pImgMore);
    if (m_pImgMore) {
        if (AdResource* entry = AdController::getInstance()->getCrossAd()) {
            // Decoded on the texture cache's worker while the card shows for a
            // moment; then taking the texture is only its upload.
            auto picked = std::make_shared<AdResource>(*entry);
            kiln::TextureCache::instance().preload({AdController::picturePath(picked->getLocalIcon())});
            m_pImgMore->runAction(kiln::Sequence::create({
                kiln::DelayTime::create(kPictureDecodeAhead),
                kiln::CallFunc::create([this, picked] {
                    if (!showEntry(*picked)) return;
                    m_pImgMore->setTouchEnabled(true);
                    m_pImgMore->addTouchEventListener(
                        [this](kiln::Ref*, Widget::TouchEventType type) { imgMoreCallBack(type); });
                }),
            }));
        }
    }

    m_pBtnClose = findButton("Btn_Close");
    scaleDesignedPosition(m_pBtnClose);
    if (m_pBtnClose) {
        m_pBtnClose->addTouchEventListener(
            [this](kiln::Ref*, Widget::TouchEventType type) { btnCloseCallBack(type); });
        m_pBtnClose->setVisible(false);
        m_pBtnClose->runAction(kiln::Sequence::create({
            kiln::DelayTime::create(kCloseButtonDelay),
            kiln::Show::create(),
        }));
    }
}

bool MoreGameForm::showEntry(const AdResource& entry) {
    auto* image = dynamic_cast<kiln::ui::ImageView*>(m_pImgMore);
    if (!image) {
        kiln::logError("MoreGameForm: \"Img_More\" is not an image; no promotion shown");
        return false;
    }
    std::string card = image->getPicture().getName();
    std::string path = AdController::picturePath(entry.getLocalIcon());
    image->ignoreContentAdaptWithSize(true);
    kiln::Size size;
    if (image->loadTexture(path)) size = image->getTextureSize();
    if (size.width <= 0 || size.height <= 0) {
        // The fit divides by the picture's size: without a real picture the card stays.
        kiln::logWarning("MoreGameForm: promotion picture %s cannot be shown; the card stays",
                         entry.getLocalIcon().c_str());
        if (!card.empty()) image->loadTexture(card);
        return false;
    }
    m_pAdResource = std::make_unique<AdResource>(entry);
    m_pImgMore->setVisible(true);
    m_fit = fitToScreen(size, kiln::Director::instance().getVisibleSize());
    m_pImgMore->setScale(m_fit.scaleX, m_fit.scaleY);
    m_pImgMore->setRotation(m_fit.rotation);
    return true;
}

void MoreGameForm::imgMoreCallBack(Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED || !m_pImgMore) return;
    // The squash of ButtonAction, around the picture's own fit rather than scale 1.
    m_pImgMore->stopAllActions();
    m_pImgMore->runAction(kiln::Sequence::create({
        kiln::ScaleTo::create(0.1f, m_fit.scaleX * 1.2f, m_fit.scaleY * 0.8f),
        kiln::ScaleTo::create(0.1f, m_fit.scaleX * 0.8f, m_fit.scaleY * 1.2f),
        kiln::ScaleTo::create(0.1f, m_fit.scaleX, m_fit.scaleY),
    }));
    // Disabled at once, so a quick second tap cannot ask the gate and schedule the close again.
    m_pImgMore->setEnabled(false);
    Widget* picture = m_pImgMore;
    m_pImgMore->runAction(kiln::Sequence::create({
        kiln::DelayTime::create(kReenableDelay),
        kiln::CallFunc::create([picture] { picture->setEnabled(true); }),
    }));
    if (m_pAdResource) {
        // The link leaves the game: a grown-up says yes first. The check
        // outlives this window, which closes in a moment.
        std::string url = m_pAdResource->getClickUrl();
        ParentalGate::ask([url] { SDKHelper::getInstance()->openUrl(url.c_str()); });
    }
    // The window closes whatever the gate's outcome, as the answer is not waited for.
    close(kCloseAfterPictureTap);
}

// Pressing only plays the button animation; the close waits for the release, and a canceled touch
// leaves the window open.
void MoreGameForm::btnCloseCallBack(Widget::TouchEventType type) {
    if (!m_pBtnClose) return;
    if (type == Widget::TouchEventType::BEGAN) {
        ButtonAction(m_pBtnClose);
    } else if (type == Widget::TouchEventType::ENDED) {
        m_pBtnClose->setEnabled(false);
        kiln::ui::Button* button = m_pBtnClose;
        button->runAction(kiln::Sequence::create({
            kiln::DelayTime::create(kReenableDelay),
            kiln::CallFunc::create([button] { button->setEnabled(true); }),
        }));
        setScale(1.0f);
        close(kCloseAfterCloseTap);
    }
}

void MoreGameForm::close(float delay) {
    runAction(kiln::Sequence::create({
        kiln::DelayTime::create(delay),
        kiln::CallFunc::create([this] { WindowsManager::getInstance()->clearWindow(getTag()); }),
    }));
}
