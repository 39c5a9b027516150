#include "Windows/JiesuanWin.h"

#include "Actors/SkGirl.h"
#include "kiln/spine/skeleton_animation.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "Windows/FinishedCake.h"
#include "Windows/WindowsManager.h"
#include "kiln/actions/actions.h"
#include "kiln/core/director.h"
#include "kiln/render/canvas_pool.h"
#include "kiln/events/notification_center.h"
#include "kiln/render/layer_color.h"

namespace {

const int kLayoutIndex = 12;
const int kGirlZOrder = 1;
const kiln::Vec2 kGirlPos(320, 240);
// Her collar's lower edge under her chin, in points: a photo of the screen shows her down to it.
const float kGirlCollarBelowChin = 50;
const float kDroolEvery = 5.0f;

}  // namespace

JiesuanWin* JiesuanWin::create() { return createWindow<JiesuanWin>(); }

JiesuanWin::JiesuanWin() {
    // The lambda holds a bare this, so the destructor must remove the observer under the same
    // object and name, or a later notification would call into a dead window.
    kiln::NotificationCenter::instance().addObserver(this, kShareClosed,
                                                     [this](kiln::Ref* object) { startShakeCameraBtn(object); });
}

JiesuanWin::~JiesuanWin() { kiln::NotificationCenter::instance().removeObserver(this, kShareClosed); }

bool JiesuanWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    // initUI() returns nothing, so a layout that failed to load shows up only here; initSkGirl()
    // uses m_pLayout without a check of its own.
    if (!m_pLayout) return false;
    initSkGirl();
    initDecorative();
    addPart();
    return true;
}

void JiesuanWin::initUI() {
    if (!loadLayout(kLayoutIndex)) return;
    Player* player = Player::getInstance();
    m_pImgBg = findWidget("bg");
    // The chosen backdrop first: it is the picture that is fitted to the screen.
    FinishedCake::loadImage(m_pImgBg, player->getSelectBgName());
    stretchBackground("bg");

    m_pBtnReturn = findButton("Button_Return");
    bindButton(m_pBtnReturn, [this] { btnReturnCallBack(); });
    m_pBtnNext = findButton("Button_Next");
    bindButton(m_pBtnNext, [this] { btnNextCallBack(); });
    m_pBtnEat = findButton("Button_Eat");
    if (m_pBtnEat) scaleDesignedPosition(m_pBtnEat, false, true);
    bindButton(m_pBtnEat, [this] { btnEatCallBack(); });
    m_pBtnCamera = findButton("Button_Camera");
    if (m_pBtnCamera) scaleDesignedPosition(m_pBtnCamera, false, true);
    bindButton(m_pBtnCamera, [this] { btnCameraCallBack(); });

    kiln::Size visible = kiln::Director::instance().getVisibleSize();
    m_pFlashLayer = kiln::LayerColor::create(kiln::Color4B(255, 255, 255, 255), visible.width, visible.height);
    m_pFlashLayer->setPosition(kiln::Vec2(0, 0));
    addChild(m_pFlashLayer, kFlashZOrder);
    m_pFlashLayer->setVisible(false);

    kiln::ui::Widget* saucer = findWidget("Image_Saucer");
    FinishedCake::loadImage(saucer, player->getSelectSaucerName());
    m_pImgCake = findWidget("Image_Cake");
    FinishedCake::loadImage(m_pImgCake, player->getSelectCakeName());
    kiln::ui::Widget* shadow = findWidget("Image_Cake_Shadow");
    FinishedCake::loadImage(shadow, player->getSelectCakeShadowName());
    m_pImgCandle = findWidget("Image_Candle");
    FinishedCake::loadImage(m_pImgCandle, player->getSelectCandleName());
    if (m_pImgCandle) m_pImgCandle->setTag(player->getSelectCandleTag());
    // On any screen shape the cake stays where the stretched backdrop puts its
    // shelf: in the middle and clear above the girl's head. So do the corner buttons.
    for (kiln::ui::Widget* part : {saucer, shadow, m_pImgCake, m_pImgCandle}) scaleDesignedPosition(part);
    for (kiln::ui::Widget* corner : {static_cast<kiln::ui::Widget*>(m_pBtnReturn), static_cast<kiln::ui::Widget*>(m_pBtnNext)})
        scaleDesignedPosition(corner);
}

void JiesuanWin::initSkGirl() {
    m_pSkGirl = SkGirl::create();
    if (!m_pSkGirl) return;
    m_pLayout->addChild(m_pSkGirl, kGirlZOrder);
    // In the middle of a wider screen too; she keeps her height, standing at the bottom.
    m_pSkGirl->setPosition(kGirlPos.x * SCALE_W, kGirlPos.y);
    SkGirl* girl = m_pSkGirl;
    auto* drool = kiln::RepeatForever::create(
        kiln::Sequence::create({kiln::CallFunc::create([girl] { girl->playGirlAniByType(ESKGIRL_ANI_DROOL); }),
                                kiln::DelayTime::create(kDroolEvery)}));
    m_pLayout->runAction(drool);
}

void JiesuanWin::initDecorative() { FinishedCake::addDecorations(m_pImgCake); }

void JiesuanWin::addPart() { FinishedCake::addCandleFlame(m_pImgCandle); }

void JiesuanWin::photoSetting(bool show) {
    for (kiln::ui::Widget* button :
         {static_cast<kiln::ui::Widget*>(m_pBtnReturn), static_cast<kiln::ui::Widget*>(m_pBtnNext),
          static_cast<kiln::ui::Widget*>(m_pBtnEat), static_cast<kiln::ui::Widget*>(m_pBtnCamera)})
        if (button) button->setVisible(show);
}

void JiesuanWin::setBtnEnable(bool enable) {
    for (kiln::ui::Widget* button :
         {static_cast<kiln::ui::Widget*>(m_pBtnReturn), static_cast<kiln::ui::Widget*>(m_pBtnNext),
          static_cast<kiln::ui::Widget*>(m_pBtnEat), static_cast<kiln::ui::Widget*>(m_pBtnCamera)})
        if (button) button->setTouchEnabled(enable);
}

void JiesuanWin::startShakeCameraBtn(kiln::Ref*) { startShakeCameraBtn(); }

void JiesuanWin::startShakeCameraBtn() {
    if (!m_pBtnCamera) return;
    // Without this, a second notification would stack another wiggle loop on the button.
    m_pBtnCamera->stopAllActions();
    std::vector<kiln::FiniteTimeAction*> steps = {kiln::DelayTime::create(2.0f)};
    // The angles are absolute, not added up: 10 degrees one way, 8 the other, and so on down to 0,
    // so each round ends upright. Six turns of 0.1 s after the 2 s wait make a round of 2.6 s.
    for (float angle : {10.0f, -8.0f, 6.0f, -4.0f, 2.0f, 0.0f}) steps.push_back(kiln::RotateTo::create(0.1f, angle));
    m_pBtnCamera->runAction(kiln::RepeatForever::create(kiln::Sequence::create(steps)));
}

void JiesuanWin::stopCameraAction() {
    if (!m_pBtnCamera) return;
    m_pBtnCamera->stopAllActions();
    // The stop may catch the button in mid-turn, at -8 degrees for instance, so it is set upright
    // by hand.
    m_pBtnCamera->setRotation(0);
}

// The photo covers the whole visible screen, whatever this window's own size.
kiln::RenderTexture* JiesuanWin::getPictureRender() {
    return renderLayoutPicture(kiln::Director::instance().getVisibleSize());
}

kiln::Rect JiesuanWin::getPhotoSubject() {
    kiln::Rect subject;
    bool any = false;
    auto add = [&](const kiln::Rect& box) {
        if (box.size.width <= 0 || box.size.height <= 0) return;
        subject = any ? subject.unionWith(box) : box;
        any = true;
    };
    kiln::ui::Widget* saucer = findWidget("Image_Saucer");
    kiln::ui::Widget* shadow = findWidget("Image_Cake_Shadow");
    for (kiln::ui::Widget* part : {saucer, shadow, m_pImgCake, m_pImgCandle})
        if (part && part->getParent()) add(part->getParent()->getNodeToWorldTransform().applyToRect(part->getBoundingBox()));
    if (any) {
        // The candle's flame and the decorations reach a little past the pictures they sit on.
        const float margin = 12;
        subject = kiln::Rect(subject.minX() - margin, subject.minY() - margin, subject.size.width + 2 * margin,
                             subject.size.height + 2 * margin);
    }
    if (m_pSkGirl && m_pSkGirl->getSkGirlAni()) {
        kiln::SkeletonAnimation* ani = m_pSkGirl->getSkGirlAni();
        kiln::Rect girl = ani->getNodeToWorldTransform().applyToRect(ani->getSkeletonBoundingBox());
        // Her face and collar (she stands on her chin): below it she runs off the bottom of every screen.
        float chin = m_pSkGirl->getParent() ? m_pSkGirl->getParent()->convertToWorldSpace(m_pSkGirl->getPosition()).y
                                            : m_pSkGirl->getPositionY();
        float collar = chin - kGirlCollarBelowChin;
        if (girl.maxY() > collar) add(kiln::Rect(girl.minX(), collar, girl.size.width, girl.maxY() - collar));
    }
    return any ? subject : kiln::Rect();
}

void JiesuanWin::btnCameraCallBack() {
    // Locked until the flash is over, so a second tap cannot open the share window twice and no
    // other button can leave the screen in between.
    setBtnEnable(false);
    stopCameraAction();
    if (!m_pFlashLayer) return;
    m_pFlashLayer->stopAllActions();
    m_pFlashLayer->setVisible(true);
    // An earlier flash faded the layer to 0, so it needs its full white back before it can fade
    // again.
    m_pFlashLayer->setOpacity(255);
    m_pFlashLayer->runAction(kiln::Sequence::create(
        {kiln::FadeOut::create(0.3f), kiln::DelayTime::create(0.1f), kiln::CallFunc::create([this] {
             WindowsManager::getInstance()->showWindow(EWINDOW_SHARE);
             setBtnEnable(true);
         })}));
}

void JiesuanWin::btnReturnCallBack() { scenes().showPreScene(); }

void JiesuanWin::btnNextCallBack() {
    if (m_pBtnNext) m_pBtnNext->setTouchEnabled(false);
    Player::getInstance()->clearAllDecInfo();
    scenes().showNextScene();
}

void JiesuanWin::btnEatCallBack() { scenes().showScene(SCENE_EAT); }

void JiesuanWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key != kiln::KeyCode::Back) return;
    backKeyReturn([this] { scenes().showPreScene(); }, false);
}
