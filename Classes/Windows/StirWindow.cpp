#include "Windows/StirWindow.h"

#include "Actors/SkCookingTools.h"
#include "Actors/SkHand.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/particles/particle_system.h"
#include "kiln/spine/skeleton_animation.h"

namespace {

const int kLayoutIndex = 6;
const int kHandZOrder = 10;
const int kDropZOrder = 5;
const int kSplashZOrder = 5;
// Counted from zero, so this is the fourth piece. It lands 3.4 s after the start: 1.0 + 3 * 0.5 s
// of delay, 0.2 s of fading in and 0.7 s of falling.
const int kFadeInPiece = 3;         // the falling piece after which the cut fruit shows in the bowl
const float kWallMargin = 40;       // a tool's tip stays this far inside the zone's sides
const char* const kBatterJson = "Ani/jiaoban.json";
const char* const kBatterAtlas = "Ani/jiaoban.atlas";
const char* const kSplashRight = "Particles/effect_shoudongjiaobanwusijian_r.plist";
const char* const kSplashLeft = "Particles/effect_shoudongjiaobanwusijian_l.plist";
const char* const kMixerSpray = "Particles/effect_jiaoban.plist";
// The timers are known by these keys alone: scheduling, the check for a running timer and
// unscheduling must all use the same string, or a timer would run on unnoticed.
const char* const kCutdownTime = "cutdownTime";
const char* const kCutDownIdleTime = "cutDownIdleTime";
const char* const kCheckTouchMove = "checkTouchMove";

const char* stepName(ESTIR_STEP step) {
    static const char* const kNames[] = {"intro", "waiting", "holding", "stirring", "left in the bowl", "going home",
                                         "complete"};
    return step >= ESTIR_STEP_INTRO && step <= ESTIR_STEP_COMPLETE ? kNames[step] : "?";
}

}  // namespace

StirWindow* StirWindow::create() { return createWindow<StirWindow>(); }

// The order matters: initUI finds the widgets and scales the places the tools start from,
// initTools and initSkHand read those places, and the drop animation needs the pieces gathered by
// initDropImgFruit. initUI returns nothing, so a failed layout shows up here as a null m_pLayout
// and fails the whole window.
bool StirWindow::init() {
    if (!WindowBase::init()) return false;
    initUI();
    if (!m_pLayout) return false;
    initSkeletonAni();
    initDropImgFruit();
    initTools();
    initSkHand();
    playDorpFruitAction();
    return true;
}

void StirWindow::initUI() {
    if (!loadLayout(kLayoutIndex)) return;
    stretchBackground("bg");
    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });

    m_pPanelCollision = findWidget("Panel_Collision");
    // Taken once, in the coordinates of the panel's parent, with the panel's position used as the
    // lower left corner. Moving or resizing the panel later would not change the zone. Without the
    // panel, isToolInBowl stays false and no stirring can start.
    if (m_pPanelCollision) m_rectCollision = kiln::Rect(m_pPanelCollision->getPosition(), m_pPanelCollision->getContentSize());
    m_pImgBowlBack = findWidget("Image_bowl_back");
    kiln::ui::Widget* fruit = findWidget("Image_Friut");
    m_pImgFruit = dynamic_cast<kiln::ui::ImageView*>(fruit);
    if (fruit && !m_pImgFruit)
        kiln::logWarning("Layout \"%s\": widget \"Image_Friut\" is not an Image; skipped", m_strLayoutPath.c_str());
    // Visible but fully transparent, so that the FadeIn in playFadeInDropFruit has something to
    // bring up.
    if (m_pImgFruit) {
        m_pImgFruit->setVisible(true);
        m_pImgFruit->setOpacity(0);
    }
    m_pImgStirSomething = findWidget("Image_StirSomething");
    m_pImgMixerPlace = findWidget("ani_item_jiaobanqi.png");
    m_pImgWhiskPlace = findWidget("ani_item_jiaobanshao.png");
    // These two images only mark where the tools live and are never shown themselves. Their
    // positions must be scaled before initTools copies them, since the tools keep the copy as
    // their home.
    for (kiln::ui::Widget* place : {m_pImgMixerPlace, m_pImgWhiskPlace}) {
        if (!place) continue;
        scaleDesignedPosition(place);
        place->setVisible(false);
    }
}

// The batter is optional: if the bowl or the skeleton is missing, m_pSkBatter stays null, and the
// methods that play, pause or resume it check for that, so stirring still counts down. As a child
// of the bowl it is placed in the bowl's own coordinates.
void StirWindow::initSkeletonAni() {
    if (!m_pImgBowlBack) return;
    m_pSkBatter = kiln::SkeletonAnimation::createWithJsonFile(kBatterJson, kBatterAtlas, 1.0f);
    if (!m_pSkBatter) {
        kiln::logError("StirWindow: skeleton \"%s\" with atlas \"%s\" cannot be read; the batter does not move",
                       kBatterJson, kBatterAtlas);
        return;
    }
    const kiln::Size& bowl = m_pImgBowlBack->getContentSize();
    m_pSkBatter->setPosition(bowl.width / 2 - 5, bowl.height / 2 + 40);
    m_pSkBatter->setVisible(false);  // the unstirred content shows until stirring starts
    m_pImgBowlBack->addChild(m_pSkBatter, 0);
}

kiln::Node* StirWindow::getBatterNode() const { return m_pSkBatter; }

// Only the panel's height is scaled, so its x stays as designed. The order of the panel's children
// becomes the order in which the pieces fall; children that are not images are passed over and do
// not take a place in that order.
void StirWindow::initDropImgFruit() {
    kiln::ui::Widget* panel = findWidget("Panel_Fruit");
    if (!panel) return;
    panel->setLocalZOrder(kDropZOrder);
    scaleDesignedPosition(panel, false, true);
    const std::string& drop = Player::getInstance()->getFruitInfo()->getFruitDropImgName();
    for (kiln::Node* child : panel->getChildren()) {
        auto* piece = dynamic_cast<kiln::ui::ImageView*>(child);
        if (!piece) continue;
        // With no drop image named for the fruit, the piece keeps the picture from the layout.
        if (!drop.empty()) piece->loadTexture(drop);
        piece->setVisible(false);
        m_vecDropFruits.push_back(piece);
    }
}

void StirWindow::initTools() {
    m_pStirrer = Stirrer::create();
    m_pAutoStirrer = AutoStirrer::create();
    // The start position and the remembered home are set to the same point on purpose: pickTool
    // compares the two to tell whether a tool has been left somewhere else. A tool whose place is
    // missing from the layout gets (0, 0) for both.
    auto place = [this](SkCookingTools* tool, kiln::ui::Widget* home, const char* what) {
        if (!tool) {
            kiln::logWarning("StirWindow: no %s to stir with", what);
            return;
        }
        m_pLayout->addChild(tool, kHomeZ);
        kiln::Vec2 at = home ? home->getPosition() : kiln::Vec2();
        tool->setPosition(at);
        tool->setInitPos(at);
        tool->playAniByType(ESKCOOKINGTOOL_ANI_STAND);
    };
    place(m_pStirrer, m_pImgWhiskPlace, "whisk");
    place(m_pAutoStirrer, m_pImgMixerPlace, "mixer");
    if (m_pAutoStirrer && m_pImgMixerPlace) m_pAutoStirrer->setTag(m_pImgMixerPlace->getTag());
}

void StirWindow::initSkHand() {
    m_pSkHand = SkHand::create();
    if (!m_pSkHand) return;
    m_pLayout->addChild(m_pSkHand, kHandZOrder);
    // At the whisk's handle: its tip is low by the counter, next to the back button.
    if (m_pImgWhiskPlace) m_pSkHand->setPosition(m_pImgWhiskPlace->getPosition() + kiln::Vec2(0, kWhiskHandleAbove));
    m_pSkHand->setVisible(false);
    m_pSkHand->playFadeIn(1, 1, kiln::CallFunc::create([] {}));
}

// Piece i waits 1.0 + 0.5 * i seconds, fades in for 0.2 s and falls for 0.7 s, so the five pieces
// land at 1.9, 2.4, 2.9, 3.4 and 3.9 s. The cut fruit starts to appear at 3.4 s and takes 0.5 s,
// which wakes the tools just as the fifth piece lands. Pieces beyond the fifth stay hidden.
void StirWindow::playDorpFruitAction() {
    for (size_t i = 0; i < m_vecDropFruits.size() && i < 5; ++i) {
        kiln::ui::ImageView* piece = m_vecDropFruits[i];
        piece->setVisible(true);
        piece->setOpacity(0);
        std::vector<kiln::FiniteTimeAction*> steps = {
            kiln::DelayTime::create(1.0f + 0.5f * static_cast<float>(i)), kiln::FadeIn::create(0.2f),
            kiln::Spawn::create({kiln::MoveBy::create(0.7f, kiln::Vec2(0, -300)), kiln::FadeOut::create(0.7f),
                                 kiln::ScaleTo::create(0.7f, 0.5f)}),
            kiln::CallFunc::create([] { SoundManage::getInstance()->playSound(SOUND_FRUITFALLIN); })};
        if (i == kFadeInPiece) steps.push_back(kiln::CallFunc::create([this] { playFadeInDropFruit(); }));
        piece->runAction(kiln::Sequence::create(steps));
    }
    if (m_vecDropFruits.size() <= static_cast<size_t>(kFadeInPiece)) {
        // Without that piece the bowl still fills, and the tools wake, when it would have landed.
        kiln::logWarning("StirWindow: \"Panel_Fruit\" has %d pieces (5 expected)", static_cast<int>(m_vecDropFruits.size()));
        // 1.0 + 0.5 * 3 + 0.9 = 3.4 s, the landing time of the absent piece. Changing the
        // durations in the loop above means changing the 0.9 here as well.
        runAction(kiln::Sequence::create({kiln::DelayTime::create(1.0f + 0.5f * kFadeInPiece + 0.9f),
                                          kiln::CallFunc::create([this] { playFadeInDropFruit(); })}));
    }
}

void StirWindow::playFadeInDropFruit() {
    auto ready = kiln::CallFunc::create([this] {
        kiln::logInfo("action end");
        addTouchListenerWithSelf();
    });
    if (!m_pImgFruit) {
        runAction(kiln::Sequence::create({kiln::DelayTime::create(0.5f), ready}));
        return;
    }
    m_pImgFruit->loadTexture(Player::getInstance()->getFruitInfo()->getFruitCutImgName());
    m_pImgFruit->runAction(kiln::Sequence::create({kiln::FadeIn::create(0.5f), ready}));
}

void StirWindow::addTouchListenerWithSelf() {
    if (m_eStep != ESTIR_STEP_INTRO) return;
    MaterialScreen::addOneTouchListener(this, m_pLayout);
    goToStep(ESTIR_STEP_WAITING);
}

void StirWindow::playReminderMoveTool() {
    if (!m_pSkHand || !m_pImgWhiskPlace || !m_pImgBowlBack) return;
    // The hand holds the whisk by its handle and carries it until its tip is in the bowl.
    kiln::Vec2 handle(0, kWhiskHandleAbove);
    m_pSkHand->playReminderMoveAniFromBeginToEnd(m_pImgWhiskPlace->getPosition() + handle,
                                                 m_pImgBowlBack->getPosition() + handle, -2, 0);
}

// ---------------------------------------------------------------- steps

void StirWindow::goToStep(ESTIR_STEP step) {
    kiln::logDebug("StirWindow: %s -> %s", stepName(m_eStep), stepName(step));
    m_eStep = step;
    switch (step) {
    case ESTIR_STEP_INTRO:
        break;
    case ESTIR_STEP_WAITING:
        for (SkCookingTools* tool : {static_cast<SkCookingTools*>(m_pStirrer), static_cast<SkCookingTools*>(m_pAutoStirrer)}) {
            if (!tool) continue;
            tool->setLocalZOrder(kHomeZ);
            // One still gliding home takes touches when it lands.
            if (tool->getNumberOfRunningActions() == 0) tool->setTouchEnable(true);
        }
        playReminderMoveTool();
        break;
    case ESTIR_STEP_HOLDING:
        // Out of the batter (or not yet in it): nothing stirs.
        pauseSkeletonAni();
        unschedule(kCheckTouchMove);
        stopStirSound();
        unschedule(kCutdownTime);
        break;
    case ESTIR_STEP_STIRRING:
        kiln::logDebug("StirWindow::checkCollisionAndMoveTool  m_bIsCollision");
        if (!m_bIsBatterStarted) {
            m_bIsBatterStarted = true;
            playSkeletonAni();
        }
        m_nStillFrames = 0;
        if (isWhisk(m_pCurTool)) scheduleEveryFrame(kCheckTouchMove, &StirWindow::checkTouchMove);
        resumSkeletonAni();
        playStirSound();
        scheduleEveryFrame(kCutdownTime, &StirWindow::cutdownTime);
        break;
    case ESTIR_STEP_LEFT_IN_BOWL:
        playReminderStirMaterial();
        unschedule(kCutdownTime);
        unschedule(kCheckTouchMove);
        scheduleEveryFrame(kCutDownIdleTime, &StirWindow::cutDownIdleTime);
        break;
    case ESTIR_STEP_GOING_HOME:
        // Home is never a place to stir from: no countdown, movement check or idle timer runs on.
        pauseSkeletonAni();
        stopStirSound();
        unschedule(kCutdownTime);
        unschedule(kCheckTouchMove);
        unschedule(kCutDownIdleTime);
        if (m_pCurTool) {
            kiln::logDebug("init pos x = %f, y = %f", m_pCurTool->getInitPos().x, m_pCurTool->getInitPos().y);
            m_pCurTool->setTouchEnable(false);
            m_pCurTool->moveToInitPos(kiln::CallFunc::create([this] { moveToolToInitPosEnd(); }));
        }
        break;
    case ESTIR_STEP_COMPLETE: {
        for (SkCookingTools* tool : {static_cast<SkCookingTools*>(m_pStirrer), static_cast<SkCookingTools*>(m_pAutoStirrer)})
            if (tool) tool->setTouchEnable(false);
        Player* player = Player::getInstance();
        player->setCookingToolName(isMixer(m_pCurTool) ? "mixer" : "whisk");
        player->markChosen(ECAKE_CHOICE_TOOL);
        m_pLayout->runAction(kiln::Sequence::create({kiln::DelayTime::create(0.5f), kiln::CallFunc::create([this] {
                                                         addPartOnMenuNext();
                                                         kiln::logDebug("playCompleteAction");
                                                     })}));
        break;
    }
    }
}

// ---------------------------------------------------------------- touches

bool StirWindow::isWhisk(const SkCookingTools* tool) const { return tool && tool == m_pStirrer; }
// With no tool picked yet, this and isWhisk are both false, so callers may pass a null m_pCurTool.
bool StirWindow::isMixer(const SkCookingTools* tool) const { return tool && tool == m_pAutoStirrer; }

SkCookingTools* StirWindow::pickTool(SkCookingTools* tool, SkCookingTools* other) {
    SoundManage::getInstance()->playSound(SOUND_BUTTON);
    m_pCurTool = tool;
    tool->setLocalZOrder(kHeldZ);
    if (other) other->setTouchEnable(false);
    tool->playAniByType(ESKCOOKINGTOOL_ANI_TAKE);
    // Whichever tool is picked up, a whisk's idle timer stops here and its
    // stay in the bowl is over: the timer would otherwise send the held tool home.
    unschedule(kCutDownIdleTime);
    m_fStirIdleTime = kIdleTime;
    goToStep(ESTIR_STEP_HOLDING);
    if (other && other->getPosition() != other->getInitPos() && other->getNumberOfRunningActions() == 0) {
        // A whisk left lying in the bowl makes room for the mixer. It waits untouchable
        // only while the mixer is still in the hand: had the mixer gone home
        // first, the whisk would stay locked until the mixer went home again.
        other->moveToInitPos(kiln::CallFunc::create([this, other] {
            other->setLocalZOrder(kHomeZ);
            bool otherHeld = m_pCurTool && m_pCurTool != other &&
                             (m_eStep == ESTIR_STEP_HOLDING || m_eStep == ESTIR_STEP_STIRRING);
            other->setTouchEnable(!otherHeld && m_eStep != ESTIR_STEP_COMPLETE);
        }));
    }
    return tool;
}

bool StirWindow::onTouchBegan(kiln::Touch* touch, kiln::Event*) {
    if (m_eStep != ESTIR_STEP_WAITING && m_eStep != ESTIR_STEP_LEFT_IN_BOWL) return false;
    kiln::Vec2 at = touch->getLocation();
    SkCookingTools* hit = nullptr;
    if (m_pStirrer && m_pStirrer->getAniNode() &&
        m_pStirrer->checkTouchInSkAni(m_pStirrer->getAniNode()->convertToNodeSpace(at))) {
        hit = pickTool(m_pStirrer, m_pAutoStirrer);
    } else if (m_pAutoStirrer && m_pAutoStirrer->getAniNode() &&
               m_pAutoStirrer->checkTouchInSkAni(m_pAutoStirrer->getAniNode()->convertToNodeSpace(at))) {
        hit = pickTool(m_pAutoStirrer, m_pStirrer);
    }
    // A touch that misses both tools still raises the tool last used and hides the hand.
    if (m_pCurTool) {
        m_pCurTool->setLocalZOrder(kPickedZ);
        m_lastToolPos = m_pCurTool->getPosition();
        if (m_pSkHand) m_pSkHand->stopReminderAniAndHide();
    }
    if (!hit) return false;
    m_grabOffset = m_pCurTool->getPosition() - m_pCurTool->getParent()->convertToNodeSpace(at);
    return true;
}

void StirWindow::onTouchMoved(kiln::Touch* touch, kiln::Event*) {
    if ((m_eStep != ESTIR_STEP_HOLDING && m_eStep != ESTIR_STEP_STIRRING) || !m_pCurTool) return;
    // The tool keeps to the place the finger took it by: where the bowl held it
    // back, it does not drift away from the finger.
    kiln::Vec2 wanted = m_pCurTool->getParent()->convertToNodeSpace(touch->getLocation()) + m_grabOffset;
    setSkToolPos(wanted - m_pCurTool->getPosition());
    checkCollisionAndMoveTool();
}

void StirWindow::setSkToolPos(kiln::Vec2 delta) {
    SkCookingTools* tool = m_pCurTool;
    const kiln::Rect& r = m_rectCollision;
    float x = tool->getPositionX() + delta.x;
    bool inBowl = getIsCollision();
    if (inBowl) {
        if (x >= r.maxX() - kWallMargin) {
            x = r.maxX() - kWallMargin;
            if (isWhisk(tool) && tool->getPositionX() != x) addManulaStirLeftPart();
        } else if (x <= r.minX() + kWallMargin) {
            x = r.minX() + kWallMargin;
            if (isWhisk(tool) && tool->getPositionX() != x) addManulaStirRightPart();
        }
    }
    float y = tool->getPositionY() + delta.y;
    if (inBowl && y <= r.minY()) y = r.minY();
    tool->setPosition(x, y);
}

bool StirWindow::isToolInBowl() const {
    if (!m_pCurTool || !m_pCurTool->getAniNode() || !m_pPanelCollision) return false;
    // The panel's position is relative to its parent, so the parent must convert it; converting
    // through the panel itself would count the offset twice.
    kiln::Vec2 corner = m_pPanelCollision->getParent()->convertToWorldSpace(m_pPanelCollision->getPosition());
    return m_pCurTool->checkIntersectsRectSkAni(m_pCurTool->getAniNode()->convertToNodeSpaceAR(corner), m_rectCollision);
}

void StirWindow::checkCollisionAndMoveTool() {
    if (isToolInBowl()) {
        m_pCurTool->setLocalZOrder(kInBowlZ);
        if (m_eStep != ESTIR_STEP_STIRRING) goToStep(ESTIR_STEP_STIRRING);
    } else {
        m_pCurTool->setLocalZOrder(kHeldZ);
        goToStep(ESTIR_STEP_HOLDING);
    }
}

void StirWindow::onTouchEnded(kiln::Touch*, kiln::Event*) {
    if ((m_eStep != ESTIR_STEP_HOLDING && m_eStep != ESTIR_STEP_STIRRING) || m_fStirTime == 0 || !m_pCurTool) return;
    pauseSkeletonAni();
    stopStirSound();
    bool inBowl = isToolInBowl();
    if (isMixer(m_pCurTool)) {
        moveToolToInitPos();  // the mixer never stays in the bowl
    } else if (inBowl) {
        goToStep(ESTIR_STEP_LEFT_IN_BOWL);
    } else {
        stopReminderStirMaterial();
        moveToolToInitPos();
    }
}

void StirWindow::onTouchCancelled(kiln::Touch* touch, kiln::Event* event) { onTouchEnded(touch, event); }

// ---------------------------------------------------------------- splashes, batter, sound

void StirWindow::addSplash(const char* file, int tag, kiln::Vec2 at) {
    if (!isWhisk(m_pCurTool) || !m_pImgBowlBack) return;
    kiln::ParticleSystem* splash = kiln::ParticleSystem::create(file);
    // Each touch of a wall adds a new splash; removing itself when finished keeps them from piling
    // up on the bowl.
    splash->setAutoRemoveOnFinish(true);
    m_pImgBowlBack->addChild(splash, kSplashZOrder, tag);
    splash->setPosition(at);
}

// Called at the right wall, and places its splash 80 points in from the bowl's right edge;
// addManulaStirRightPart mirrors it on the left.
void StirWindow::addManulaStirLeftPart() {
    if (!m_pImgBowlBack) return;
    const kiln::Size& bowl = m_pImgBowlBack->getContentSize();
    addSplash(kSplashRight, kSplashRightTag, kiln::Vec2(bowl.width - 80, bowl.height / 2 + 20));
}

void StirWindow::addManulaStirRightPart() {
    if (!m_pImgBowlBack) return;
    addSplash(kSplashLeft, kSplashLeftTag, kiln::Vec2(80, m_pImgBowlBack->getContentSize().height / 2 + 20));
}

// Swaps the unstirred content for the batter and plays the fruit's stirring animation once, not in
// a loop. Pausing and resuming then tie its progress to the stirring.
void StirWindow::playSkeletonAni() {
    if (m_pImgStirSomething) m_pImgStirSomething->setVisible(false);
    if (m_pImgFruit) m_pImgFruit->setVisible(false);
    if (!m_pSkBatter) return;
    m_pSkBatter->setVisible(true);
    const std::string& name = Player::getInstance()->getFruitInfo()->getFruitStirAniName();
    if (!m_pSkBatter->setAnimation(0, name, false))
        kiln::logWarning("StirWindow: \"%s\" has no animation \"%s\"; the batter stands still", kBatterJson, name.c_str());
}

void StirWindow::pauseSkeletonAni() {
    if (m_pSkBatter) m_pSkBatter->pause();
    removeStirPart();
}

void StirWindow::resumSkeletonAni() {
    if (m_pSkBatter) m_pSkBatter->resume();
    addStirPart();
}

// The spray is a child of the mixer, so it follows the drag. The tag lookup keeps a repeated
// resume from adding a second one.
void StirWindow::addStirPart() {
    if (!isMixer(m_pCurTool) || m_pCurTool->getChildByTag(kMixerSprayTag)) return;
    kiln::Vec2 root;
    m_pCurTool->getBonePosition("root", root);
    kiln::ParticleSystem* spray = kiln::ParticleSystem::create(kMixerSpray);
    m_pCurTool->addChild(spray, 2, kMixerSprayTag);
    spray->setPosition(root);
}

void StirWindow::removeStirPart() {
    if (isMixer(m_pCurTool)) m_pCurTool->removeChildByTag(kMixerSprayTag);
}

void StirWindow::playStirSound() {
    SoundManage::getInstance()->playSound(isMixer(m_pCurTool) ? SOUND_ZIDONGJIAOBAN : SOUND_HANDBEATERMIX, true, true);
}

void StirWindow::stopStirSound() { SoundManage::getInstance()->stopSound(); }

void StirWindow::playReminderStirMaterial() {
    if (m_pSkHand && m_pCurTool) m_pSkHand->playReminderRotatePoint(m_pCurTool->getPosition());
}

void StirWindow::stopReminderStirMaterial() {
    if (m_pSkHand) m_pSkHand->stopReminderAniAndHide();
}

// ---------------------------------------------------------------- timers

void StirWindow::scheduleEveryFrame(const std::string& key, void (StirWindow::*timer)(float)) {
    // The guard makes this harmless to call in each frame, as checkTouchMove does; an interval of
    // 0 means every frame.
    if (isScheduled(key)) return;
    schedule([this, timer](float dt) { (this->*timer)(dt); }, 0, key);
}

void StirWindow::checkTouchMove(float) {
    if (!m_pCurTool || m_eStep != ESTIR_STEP_STIRRING) return;
    if (m_pCurTool->getPosition() != m_lastToolPos) {
        m_nStillFrames = 0;
        resumSkeletonAni();
        scheduleEveryFrame(kCutdownTime, &StirWindow::cutdownTime);
    } else if (++m_nStillFrames >= kStillFramesBeforePause) {
        stopStirSound();
        pauseSkeletonAni();
        unschedule(kCutdownTime);
    }
    m_lastToolPos = m_pCurTool->getPosition();
}

void StirWindow::cutdownTime(float dt) {
    if (m_eStep != ESTIR_STEP_STIRRING) return;
    m_fStirTime -= dt;
    if (m_fStirTime > 0) return;
    m_fStirTime = 0;
    moveToolToInitPos();
}

void StirWindow::cutDownIdleTime(float dt) {
    if (m_eStep != ESTIR_STEP_LEFT_IN_BOWL) return;
    m_fStirIdleTime -= isMixer(m_pCurTool) ? 2 * dt : dt;
    if (m_fStirIdleTime > 0) return;
    m_fStirIdleTime = 0;
    moveToolToInitPos();
}

// ---------------------------------------------------------------- going home

void StirWindow::moveToolToInitPos() {
    if (m_pCurTool) goToStep(ESTIR_STEP_GOING_HOME);
}

void StirWindow::moveToolToInitPosEnd() {
    if (m_pCurTool)
        kiln::logDebug("move end init pos x = %f, y = %f", m_pCurTool->getInitPos().x, m_pCurTool->getInitPos().y);
    goToStep(m_fStirTime != 0 ? ESTIR_STEP_WAITING : ESTIR_STEP_COMPLETE);
}

// ---------------------------------------------------------------- buttons, back key, picture

void StirWindow::btnNextCallBack() { scenes().showNextScene(); }

void StirWindow::btnReturnCallBack() { scenes().showPreScene(); }

// Passing false lets the back key work even while the return button is hidden.
void StirWindow::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key == kiln::KeyCode::Back) backKeyToPreviousScene(false);
}

// Replaces the base handling, so only the return button is dealt with here. renderLayoutPicture
// calls it with false before drawing and with true afterwards.
void StirWindow::photoSetting(bool show) { m_photoReturn.photoSetting(m_pBtnReturn, show); }

kiln::RenderTexture* StirWindow::getPictureRender() { return renderLayoutPicture(); }
