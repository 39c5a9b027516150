#include "Windows/MainWin.h"

#include "Jni/SDKHelper.h"
#include "SoundManager/SoundManage.h"
#include "Windows/ParentalGate.h"
#include "Windows/WindowSkeletons.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/particles/particle_system.h"
#include "kiln/files/file_utils.h"
#include "kiln/events/notification_center.h"
#include "kiln/render/texture_cache.h"
#include "kiln/ui/image_view.h"

#include <algorithm>

using kiln::ui::Widget;

namespace {

// The icon's file name comes from the promotion server: only a plain name in
// the writable directory is accepted, never a path that leads elsewhere.
bool isPlainFileName(const std::string& name) {
    // An empty name would leave the bare directory as the path, and the two dot names stand for
    // directories, not files.
    if (name.empty() || name == "." || name == "..") return false;
    // "icon.png" passes, while "../icon.png" stops at its slash. The cast matters where char is
    // signed: a UTF-8 byte such as 0xC3 would count as -61 and be refused as a control character,
    // but as unsigned it is 195 and passes.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

MainWin* MainWin::create() { return createWindow<MainWin>(); }

bool MainWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    addAniTovrelin();
    addSkStart();
    addAniLogo();
    // The old track is stopped before the title track starts; the other way round the new one
    // would be silenced at once.
    SoundManage::getInstance()->stopMusic();
    SoundManage::getInstance()->playMusic(MUSIC_MAIN);
    return true;
}

void MainWin::initUI() {
    loadLayout(EWINDOW_INDEX_MAIN);
    stretchBackground("bg");

    kiln::Size size = getContentSize();
    if (Widget* banner = findWidget("Image_lang")) {
        // Its top-left corner at the window's top-left corner.
        kiln::Size own = banner->getContentSize();
        banner->setPosition(kiln::Vec2(own.width / 2, size.height - own.height / 2));
    }
    fitLikeBackground(findWidget("Image_zhuozi"));
    scaleDesignedPosition(findWidget("Image_dangao"));

    m_pBtnSoundOn = findButton("Button_Sound_On");
    m_pBtnSoundOff = findButton("Button_Sound_Off");
    scaleDesignedPosition(m_pBtnSoundOn, false, true);
    scaleDesignedPosition(m_pBtnSoundOff, false, true);
    bindButton(m_pBtnSoundOn, [this] { btnSoundOnCallBack(); });
    bindButton(m_pBtnSoundOff, [this] { btnSoundOffCallBack(); });
    showSoundButtons(SoundManage::getInstance()->isSoundOn(), m_pBtnSoundOn, m_pBtnSoundOff);

    m_pImgIconAd = findWidget("Img_IconAd");
    if (m_pImgIconAd) {
        scaleDesignedPosition(m_pImgIconAd);
        m_sizeIconSlot = m_pImgIconAd->getContentSize();
        // Whatever the server sends, the icon sits under the title's own
        // buttons: where they overlap, the buttons are drawn on top and take the tap.
        int lowestButton = m_pImgIconAd->getLocalZOrder();
        for (Widget* button : {findWidget("Panel_start"), static_cast<Widget*>(m_pBtnSoundOn),
                               static_cast<Widget*>(m_pBtnSoundOff)})
            if (button) lowestButton = std::min(lowestButton, button->getLocalZOrder() - 1);
        m_pImgIconAd->setLocalZOrder(lowestButton);
        m_pImgIconAd->setTouchEnabled(true);
        m_pImgIconAd->addTouchEventListener(
            [this](kiln::Ref*, Widget::TouchEventType type) { imgIconAdCallBack(type); });
        m_pImgIconAd->setVisible(false);
        runAction(kiln::Sequence::create({
            kiln::DelayTime::create(kIconAdDelay - kIconAdDecodeAhead),
            kiln::CallFunc::create([this] { pickIconAd(); }),
            kiln::DelayTime::create(kIconAdDecodeAhead),
            kiln::CallFunc::create([this] { showIconAd(); }),
        }));
        // A picture checked after the slot's time still comes out.
        kiln::NotificationCenter::instance().addObserver(this, AdController::kFeedChangedNotification,
                                                         [this](kiln::Ref*) {
                                                             if (m_bIconAdDue && !m_pIconAd) {
                                                                 pickIconAd();
                                                                 showIconAd();
                                                             }
                                                         });
    }
}

MainWin::~MainWin() { kiln::NotificationCenter::instance().removeAllObservers(this); }

kiln::Size MainWin::fitIntoSlot(kiln::Size picture, kiln::Size slot) {
    if (picture.width <= 0 || picture.height <= 0 || slot.width <= 0 || slot.height <= 0) return slot;
    float scale = std::min(slot.width / picture.width, slot.height / picture.height);
    return kiln::Size(picture.width * scale, picture.height * scale);
}

// The entry is chosen a moment before it is shown, and its picture decoded
// ahead on the texture cache's worker, so showing it is only the upload.
void MainWin::pickIconAd() {
    m_pPickedIconAd.reset();
    AdResource* entry = AdController::getInstance()->getIconAd();
    if (!entry) return;
    if (!isPlainFileName(entry->getLocalIcon())) {
        kiln::logWarning("MainWin: promotion icon file name \"%s\" is not a plain file name; icon not shown",
                         entry->getLocalIcon().c_str());
        return;
    }
    m_pPickedIconAd = std::make_unique<AdResource>(*entry);
    kiln::TextureCache::instance().preload({AdController::picturePath(entry->getLocalIcon())});
}

void MainWin::showIconAd() {
    m_bIconAdDue = true;
    std::unique_ptr<AdResource> entry = std::move(m_pPickedIconAd);
    if (!entry || !m_pImgIconAd || m_pIconAd) return;
    auto* image = dynamic_cast<kiln::ui::ImageView*>(m_pImgIconAd);
    if (!image) {
        kiln::logError("MainWin: \"Img_IconAd\" is not an image; icon not shown");
        return;
    }
    // Drawn at the size that fits the slot, at scale 1: the tap's squash and
    // the touch area stay the slot's whatever the picture's own size.
    image->ignoreContentAdaptWithSize(false);
    if (!image->loadTexture(AdController::picturePath(entry->getLocalIcon()))) {
        kiln::logWarning("MainWin: promotion icon \"%s\" cannot be loaded; icon not shown",
                         entry->getLocalIcon().c_str());
        image->setContentSize(m_sizeIconSlot);
        return;
    }
    image->setContentSize(fitIntoSlot(image->getTextureSize(), m_sizeIconSlot));
    m_pIconAd = std::move(entry);
    m_pImgIconAd->setVisible(true);
}

void MainWin::addAniTovrelin() {
    Widget* panel = findWidget("Panel_Tovrelin");
    if (!panel) return;
    scaleDesignedPosition(panel);
    m_pAniTovrelin = createWindowSkeleton("Ani/Tovrelin.json", "Ani/Tovrelin.atlas", 1.0f, "animation", true);
    if (m_pAniTovrelin) panel->addChild(m_pAniTovrelin, 5);
}

void MainWin::addSkStart() {
    m_pPanelStart = findWidget("Panel_start");
    if (!m_pPanelStart) return;
    scaleDesignedPosition(m_pPanelStart);
    m_pPanelStart->setTouchEnabled(true);
    bindButton(m_pPanelStart, [this] { btnStartCallBack(); });
    // The panel takes the tap and the skeleton is just its picture, so start still works when the
    // skeleton cannot be made.
    m_pSkStart = createWindowSkeleton("Ani/kaishianniu.json", "Ani/kaishianniu.atlas", 1.0f, "animation", true);
    if (!m_pSkStart) return;
    kiln::Size size = m_pPanelStart->getContentSize();
    m_pSkStart->setPosition(kiln::Vec2(size.width / 2, size.height / 2));
    m_pPanelStart->addChild(m_pSkStart, 5);
}

void MainWin::addAniLogo() {
    Widget* panel = findWidget("Panel_logo");
    if (panel) {
        scaleDesignedPosition(panel);
        // Pops up once, then idles.
        m_pAniLogo = createWindowSkeleton("Ani/dangao_logo.json", "Ani/dangao_logo.atlas", 1.0f, "dg_chuxian", false,
                                          "dg_daiji");
        if (m_pAniLogo) panel->addChild(m_pAniLogo, 5);
    }
    // Outside the panel check: the logo sound plays even when the panel or its skeleton is
    // missing.
    SoundManage::getInstance()->playSound(SOUND_LOGO);
}

void MainWin::btnStartCallBack() {
    if (!m_pPanelStart) return;
    m_pPanelStart->setTouchEnabled(false);
    SoundManage::getInstance()->stopMusic();
    kiln::ParticleSystem* burst = kiln::ParticleSystem::create("Particles/effect_baokai01.plist");
    burst->setAutoRemoveOnFinish(true);
    kiln::Size size = m_pPanelStart->getContentSize();
    burst->setPosition(kiln::Vec2(size.width / 2, size.height / 2));
    m_pPanelStart->addChild(burst, 10);
    runAction(kiln::Sequence::create({
        kiln::DelayTime::create(kStartDelay),
        kiln::CallFunc::create([this] { scenes().showNextScene(); }),
    }));
}

void MainWin::btnSoundOnCallBack() { switchSound(false, m_pBtnSoundOn, m_pBtnSoundOff); }

void MainWin::btnSoundOffCallBack() { switchSound(true, m_pBtnSoundOn, m_pBtnSoundOff); }

void MainWin::imgIconAdCallBack(Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::BEGAN) {
        ButtonAction(m_pImgIconAd);
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
    } else if (type == Widget::TouchEventType::ENDED) {
        ButtonAction(m_pImgIconAd);
        // No second tap gets through for the next 0.5 s, so one release opens one question. A
        // touch that is cancelled reaches neither branch and opens nothing.
        m_pImgIconAd->setTouchEnabled(false);
        // On the window, not the image: ButtonAction on the image must not cancel it.
        runAction(kiln::Sequence::create({
            kiln::DelayTime::create(0.5f),
            kiln::CallFunc::create([this] {
                if (m_pImgIconAd) m_pImgIconAd->setTouchEnabled(true);
                openIconAd();
            }),
        }));
    }
}

void MainWin::openIconAd() {
    if (!m_pIconAd) return;
    // The link leaves the game: a grown-up says yes first.
    std::string url = m_pIconAd->getClickUrl();
    // The lambda holds its own copy of the link and not this window, so the answer may come after
    // the window is gone.
    ParentalGate::ask([url] { SDKHelper::getInstance()->openUrl(url.c_str()); });
}

// The base handler is not called, so nothing that WindowBase does with a key happens on the title.
void MainWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    kiln::logDebug("MainWin::onKeyReleased %d", m_bCanReturn ? 1 : 0);
    (void)key;
}
