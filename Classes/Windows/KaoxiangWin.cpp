#include "Windows/KaoxiangWin.h"

#include <string>

#include "Actors/SkHand.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "Windows/BakingNames.h"
#include "Windows/BakingScreen.h"
#include "Windows/MaterialScreen.h"
#include "Windows/WindowsManager.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/particles/particle_system.h"

namespace {

const int kHandZOrder = 10;
const int kDoneZOrder = 10;
const float kPourTilt = 45.0f;
const float kTiltTime = 0.5f;
// Also the length of the batter's fade-in, so the tin is full just as the pour ends.
const float kPourTime = 4.0f;
const float kStageTime = 2.0f;

const char* stepName(EOVEN_STEP step) {
    static const char* const kNames[] = {"pouring", "door shut", "door open", "going in", "baking", "done"};
    return step >= EOVEN_STEP_POURING && step <= EOVEN_STEP_DONE ? kNames[step] : "?";
}

}  // namespace

KaoxiangWin* KaoxiangWin::create() { return createWindow<KaoxiangWin>(); }

KaoxiangWin::~KaoxiangWin() { unscheduleUpdate(); }

bool KaoxiangWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    if (!m_pLayout) return false;
    initLoadingBar();
    // Sets off the whole chain one second after init(); until it has run, neither the door nor the
    // tin takes a touch.
    scheduleOnce([this](float dt) { playPourAni_dt(dt); }, 1.0f, "pour");
    return true;
}

void KaoxiangWin::initUI() {
    if (!loadLayout(EWINDOW_INDEX_KAOXIANG)) return;
    stretchBackground("bg");

    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });

    m_pImgShaohong = findWidget("Image_shaohong");
    if (m_pImgShaohong) m_pImgShaohong->setVisible(false);
    fitLikeBackground(m_pImgShaohong);

    m_pImgGlassClose = findWidget("Image_Glass_Close");
    MaterialScreen::listenTouch(m_pImgGlassClose, [this](kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
        imgGlassOpenCallBack(sender, type);
    });
    if (m_pImgGlassClose) {
        m_pImgGlassClose->setVisible(true);
        m_pImgGlassClose->setTouchEnabled(false);
    }
    fitLikeBackground(m_pImgGlassClose);

    m_pImgGlassOpen = findWidget("Image_Glass_Open");
    if (m_pImgGlassOpen) {
        m_pImgGlassOpen->setTouchEnabled(false);
        m_pImgGlassOpen->setVisible(false);
    }
    fitLikeBackground(m_pImgGlassOpen);

    Player* player = Player::getInstance();
    m_pImgCakeMold = BakingScreen::findImage(this, findWidget("Image_CakeMold"), "Image_CakeMold");
    if (m_pImgCakeMold) {
        m_pImgCakeMold->loadTexture(player->getSelectCakeMoldName());
        MaterialScreen::listenTouch(m_pImgCakeMold, [this](kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
            imgCakeMoldCallBack(sender, type);
        });
        m_pImgCakeMold->setTouchEnabled(false);
        // The tin and the bowl stand on the counter and the hint's ends lie on the tin
        // and the oven: kept on that furniture, which a tall phone moves up the screen.
        placeOnBackdrop(m_pImgCakeMold);
        m_posCakeMoldInit = m_pImgCakeMold->getPosition();
    }

    m_pImgBowl = findWidget("Image_Bowl");
    placeOnBackdrop(m_pImgBowl);

    m_pImgCake = BakingScreen::findImage(this, findWidget("Image_Cake"), "Image_Cake");
    if (m_pImgCake) {
        m_pImgCake->loadTexture(player->getSelectCakePourName());
        m_pImgCake->setVisible(true);
        m_pImgCake->setOpacity(0);
        if (m_pImgCakeMold) {
            const kiln::Size& size = m_pImgCakeMold->getContentSize();
            m_pImgCake->setPosition(size.width / 2, size.height / 2);
        }
    }

    if (kiln::ui::Widget* begin = findWidget("Image_Begin")) {
        begin->setVisible(false);
        placeOnBackdrop(begin);
        m_posHandBegin = begin->getPosition();
    }
    if (kiln::ui::Widget* end = findWidget("Image_End")) {
        end->setVisible(false);
        placeOnBackdrop(end);
        m_posHandEnd = end->getPosition();
    }
}

void KaoxiangWin::initLoadingBar() {
    m_pLoadingBarBack = findWidget("LoadingBarBack");
    scaleDesignedPosition(m_pLoadingBarBack);
    // A widget of another kind gives null here, which is why update() checks the bar before
    // filling it.
    m_pLoadingBar = dynamic_cast<kiln::ui::LoadingBar*>(findWidget("LoadingBar"));
    if (m_pLoadingBar) m_pLoadingBar->setPercent(0);
}

void KaoxiangWin::hideMenu() {
    // Only the next button goes, since moving on has to wait for the baked cake; the way back
    // stays open.
    if (m_pBtnReturn) m_pBtnReturn->setVisible(true);
    if (m_pBtnNext) m_pBtnNext->setVisible(false);
}

void KaoxiangWin::photoSetting(bool show) {
    // The next button is left alone: switching it on here with show true could reveal it before
    // the cake is baked.
    if (m_pBtnReturn) m_pBtnReturn->setVisible(show);
}

void KaoxiangWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key == kiln::KeyCode::Back) backKeyToPreviousScene();
}

void KaoxiangWin::btnReturnCallBack() { scenes().showPreScene(); }

void KaoxiangWin::btnNextCallBack() { scenes().showNextScene(); }

// ---------------------------------------------------------------- the pour

void KaoxiangWin::playPourAni_dt(float) { playPourAni(); }

void KaoxiangWin::playPourAni() {
    if (!m_pImgBowl) {
        // Nothing to pour with: the batter is simply there, and the door can be opened.
        kiln::logWarning("KaoxiangWin: no \"Image_Bowl\"; the batter is in the tin without a pour");
        if (m_pImgCake) m_pImgCake->setOpacity(255);
        onBowlGone();
        return;
    }
    // moveOutPourAni() brings the menu back once the bowl has slid away. The branch above returns
    // before this line, because without a bowl nothing would show the menu again.
    WindowsManager::getInstance()->hideMenuCtrlMenuList();
    // Tilting takes 0.5 s, pouring 4 s and righting 0.5 s, and the slide out another 0.5 s. With
    // the first second's wait, the door can be tapped about 6.5 s after init().
    m_pImgBowl->runAction(kiln::Sequence::create({
        kiln::RotateTo::create(kTiltTime, kPourTilt),
        kiln::CallFunc::create([this] { startPour(); }),
        kiln::DelayTime::create(kPourTime),
        kiln::RotateTo::create(kTiltTime, 0),
        kiln::CallFunc::create([this] {
            SoundManage::getInstance()->stopSound();
            moveOutPourAni();
        }),
    }));
}

void KaoxiangWin::startPour() {
    // Clears a stream left under the same tag, so two never pour at once.
    m_pImgBowl->removeChildByTag(kPourEffectTag);
    auto* stream = kiln::ParticleSystem::create(kPourEffectFile);
    // The stream is a child of the bowl and turns with it, so the opposite turn cancels the tilt:
    // 45 - 45 = 0, and the batter falls straight down.
    stream->setRotation(-kPourTilt);
    const kiln::Size& size = m_pImgBowl->getContentSize();
    stream->setPosition(size.width - 10, size.height / 2 + 80);
    m_pImgBowl->addChild(stream, 3, kPourEffectTag);
    SoundManage::getInstance()->playSound(SOUND_POURBATTER, true, true);
    if (m_pImgCake) m_pImgCake->runAction(kiln::FadeIn::create(kPourTime));
}

void KaoxiangWin::moveOutPourAni() {
    m_pImgBowl->runAction(kiln::Sequence::create({
        kiln::MoveBy::create(0.5f, kiln::Vec2(-300, 0)),
        kiln::CallFunc::create([this] {
            WindowsManager::getInstance()->showMenuCtrlMenuList();
            kiln::ui::Widget* bowl = m_pImgBowl;
            // Cleared before the removal, so nothing can reach the bowl through the member once it
            // may be gone; the local copy serves for the last call.
            m_pImgBowl = nullptr;
            bowl->removeFromParent();
            onBowlGone();
        }),
    }));
}

void KaoxiangWin::onBowlGone() { goToStep(EOVEN_STEP_DOOR_SHUT); }

// ---------------------------------------------------------------- steps

void KaoxiangWin::goToStep(EOVEN_STEP step) {
    kiln::logDebug("KaoxiangWin: %s -> %s", stepName(m_eStep), stepName(step));
    m_eStep = step;
    switch (step) {
    case EOVEN_STEP_POURING:
        break;
    case EOVEN_STEP_DOOR_SHUT:
        initSkHand();
        if (m_pImgGlassClose) m_pImgGlassClose->setTouchEnabled(true);
        break;
    case EOVEN_STEP_DOOR_OPEN:
        if (m_pImgGlassClose) m_pImgGlassClose->setVisible(false);
        if (m_pImgGlassOpen) m_pImgGlassOpen->setVisible(true);
        // The door is tapped once: a tap hint whose fade-in was still running must not come back later.
        if (m_pSkHand) m_pSkHand->setReminderClickComplete(true);
        playRemindMoveImgOvenWare();
        if (m_pImgCakeMold) m_pImgCakeMold->setTouchEnabled(true);
        break;
    case EOVEN_STEP_GOING_IN:
        moveCakeMoldToOven();
        break;
    case EOVEN_STEP_BAKING:
        startCakeMaking();
        break;
    case EOVEN_STEP_DONE:
        finishCakeMaking();
        break;
    }
}

// ---------------------------------------------------------------- the door and the hints

void KaoxiangWin::initSkHand() {
    // A hand already set through setSkHand() is kept as it is, neither added to the layout nor
    // placed; the hint starts for it all the same.
    if (!m_pSkHand) {
        m_pSkHand = SkHand::create();
        if (!m_pSkHand) return;
        m_pLayout->addChild(m_pSkHand, kHandZOrder);
        if (m_pImgGlassClose) m_pSkHand->setPosition(m_pImgGlassClose->getPosition());
        m_pSkHand->setVisible(false);
    }
    fadeInAndPlayRemindClickBtnOnOff();
}

void KaoxiangWin::fadeInAndPlayRemindClickBtnOnOff() {
    m_pSkHand->playFadeIn(0.1f, 0.1f, kiln::CallFunc::create([this] { playRemindClickBtnOnOff(); }));
}

void KaoxiangWin::playRemindClickBtnOnOff() {
    if (m_pSkHand && m_pImgGlassClose) m_pSkHand->playReminderClickAni(m_pImgGlassClose->getPosition());
}

void KaoxiangWin::playRemindMoveImgOvenWare() {
    if (!m_pSkHand) return;
    // One hand serves both hints, so the tap hint has to stop before the drag hint can play.
    m_pSkHand->stopHandAni();
    m_pSkHand->playReminderMoveAniFromBeginToEnd(m_posHandBegin, m_posHandEnd, -2, 0);
}

void KaoxiangWin::imgGlassOpenCallBack(kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
    if (type == kiln::ui::Widget::TouchEventType::BEGAN) {
        SoundManage::getInstance()->playSound(SOUND_KAOXIANGMEN);
    } else if (type == kiln::ui::Widget::TouchEventType::ENDED && m_eStep == EOVEN_STEP_DOOR_SHUT) {
        goToStep(EOVEN_STEP_DOOR_OPEN);
    }
}

// ---------------------------------------------------------------- into the oven

void KaoxiangWin::imgCakeMoldCallBack(kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
    // Once the tin is on its way in, the finger has no say any more.
    if (m_eStep != EOVEN_STEP_DOOR_OPEN) return;
    switch (type) {
        case kiln::ui::Widget::TouchEventType::BEGAN:
            // Caught again while sliding home: the finger has it now.
            m_pImgCakeMold->stopAllActions();
            if (m_pSkHand) m_pSkHand->stopHandAni();
            break;
        case kiln::ui::Widget::TouchEventType::MOVED: {
            kiln::Vec2 lift = m_pImgCakeMold->getTouchMovePosition() - m_pImgCakeMold->getTouchBeganPosition();
            m_pImgCakeMold->setPosition(m_posCakeMoldInit + lift);
            if (m_pImgCakeMold->getPositionY() - m_posCakeMoldInit.y >= kRiseIntoOven) goToStep(EOVEN_STEP_GOING_IN);
            break;
        }
        case kiln::ui::Widget::TouchEventType::ENDED:
        case kiln::ui::Widget::TouchEventType::CANCELED: moveCakeMoldToInitPos(); break;
    }
}

void KaoxiangWin::moveCakeMoldToInitPos() {
    // Time taken from distance keeps the speed the same: 300 points from home take 0.25 s. The
    // hint returns only after the slide, and a tin caught on the way drops the hint together with
    // the slide.
    float time = m_pImgCakeMold->getPosition().distance(m_posCakeMoldInit) / kGlideSpeed;
    m_pImgCakeMold->runAction(
        kiln::Sequence::create({kiln::MoveTo::create(time, m_posCakeMoldInit),
                                kiln::CallFunc::create([this] { playRemindMoveImgOvenWare(); })}));
}

void KaoxiangWin::moveCakeMoldToOven() {
    m_pImgCakeMold->setTouchEnabled(false);
    m_pImgCakeMold->stopAllActions();
    float time = m_pImgCakeMold->getPosition().distance(m_posHandEnd) / kGlideSpeed;
    m_pImgCakeMold->runAction(kiln::Sequence::create({
        kiln::Spawn::create({kiln::MoveTo::create(time, m_posHandEnd), kiln::ScaleTo::create(time, 0.4f)}),
        kiln::CallFunc::create([this] {
            if (m_pImgGlassClose) {
                m_pImgGlassClose->setVisible(true);
                m_pImgGlassClose->setTouchEnabled(false);
            }
            if (m_pImgGlassOpen) m_pImgGlassOpen->setVisible(false);
            if (m_pSkHand) {
                m_pSkHand->stopHandAni();
                m_pSkHand->setVisible(false);
            }
            goToStep(EOVEN_STEP_BAKING);
        }),
    }));
}

// ---------------------------------------------------------------- baking

void KaoxiangWin::startCakeMaking() {
    WindowsManager::getInstance()->hideMenuCtrlMenuList();
    SoundManage::getInstance()->playSound(SOUND_KAOXIANGWORKING, true, true);
    int tag = Player::getInstance()->getSelectCakeMoldTag();
    if (m_pLoadingBarBack) m_pLoadingBarBack->setVisible(true);
    scheduleUpdate();
    if (m_pImgShaohong) {
        m_pImgShaohong->setOpacity(0);
        m_pImgShaohong->setVisible(true);
        m_pImgShaohong->runAction(kiln::FadeIn::create(4.0f));
    }
    auto stage = [this, tag](int k) {
        return kiln::CallFunc::create([this, tag, k] {
            if (m_pImgCake) m_pImgCake->loadTexture(BakingNames::bakeStageName(tag, k));
        });
    };
    m_pImgCakeMold->runAction(kiln::Sequence::create({
        kiln::DelayTime::create(kStageTime),
        stage(2),
        kiln::DelayTime::create(kStageTime),
        stage(3),
        kiln::DelayTime::create(kStageTime),
        stage(4),
        kiln::DelayTime::create(kStageTime),
        kiln::CallFunc::create([this] { goToStep(EOVEN_STEP_DONE); }),
    }));
}

void KaoxiangWin::update(float dt) {
    m_dBakeElapsed += dt;
    m_fBakeTime = static_cast<float>(m_dBakeElapsed);
    // This frame still sets the bar below, so the last value can lie a little over the top: 3 s
    // gives 50 percent, 6.03 s gives 100.5.
    if (m_fBakeTime > m_fBakeTotalTime) unscheduleUpdate();
    if (m_pLoadingBar) m_pLoadingBar->setPercent(m_fBakeTime / m_fBakeTotalTime * 100.0f);
}

void KaoxiangWin::finishCakeMaking() {
    WindowsManager::getInstance()->showMenuCtrlMenuList();
    SoundManage::getInstance()->stopSound();
    if (m_pImgGlassClose) m_pImgGlassClose->setVisible(false);
    if (m_pImgGlassOpen) m_pImgGlassOpen->setVisible(true);
    if (m_pImgShaohong) m_pImgShaohong->setVisible(false);
    if (m_pLoadingBarBack) m_pLoadingBarBack->setVisible(false);
    // Out onto the counter where the tin stood, in front of the shut door (not
    // over it, where the middle of the screen would put it).
    m_pImgCakeMold->runAction(kiln::Sequence::create({
        kiln::Spawn::create({kiln::MoveTo::create(0.2f, m_posCakeMoldInit), kiln::ScaleTo::create(0.2f, 1.0f)}),
        kiln::CallFunc::create([this] {
            if (m_pImgGlassClose) m_pImgGlassClose->setVisible(true);
            if (m_pImgGlassOpen) m_pImgGlassOpen->setVisible(false);
            m_pImgCakeMold->setLocalZOrder(kDoneZOrder);
            BakingScreen::addBurst(m_pImgCakeMold, kBurstFile);
            addPartOnMenuNext();
        }),
    }));
}
