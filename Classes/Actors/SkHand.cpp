#include "Actors/SkHand.h"

#include "Common/DesignSize.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/spine/skeleton_animation.h"

namespace {

struct HandAni {
    const char* name;
    bool loop;
};

// Row order must match ESKHAND_ANI_TYPE. The press and lift names are also compared in
// onHandAniComplete, and both must stay non-looping so that each pass reports its end once.
const HandAni kHandAnis[] = {
    {"shou_dianji", true},    {"shou_dianxiaqu", false},   {"shou_taiqilai", false},
    {"shou_stand", false},    {"shou_xiangxiazhi", false}, {"shou_huaquan", true},
};

}  // namespace

const char* SkHand::getAniName(int type) {
    return type >= 0 && type <= ESKHAND_ANI_CIRCLE ? kHandAnis[type].name : "";
}

SkHand* SkHand::create() {
    auto* hand = new SkHand();
    if (!hand->init()) {
        delete hand;
        return nullptr;
    }
    hand->autorelease();
    return hand;
}

SkHand::SkHand() = default;

SkHand::~SkHand() {
    // The listener captures this hand, so it is removed in case the skeleton is still referenced
    // elsewhere.
    if (m_pSkHandAni) m_pSkHandAni->setCompleteListener(nullptr);
}

bool SkHand::init() {
    // A failed load is not passed on, so create still returns a hand, one that shows nothing.
    initHandAni();
    return true;
}

bool SkHand::initHandAni() {
    kiln::SkeletonAnimation* ani = kiln::SkeletonAnimation::createWithJsonFile(kSkeletonFile, kAtlasFile, 1.0f);
    if (!ani) {
        kiln::logError("SkHand: skeleton \"%s\" with atlas \"%s\" cannot be read; the hint hand stays empty",
                       kSkeletonFile, kAtlasFile);
        return false;
    }
    setSkHandAni(ani);
    addChild(ani, 1);
    ani->setScale(SCALE_W);  // the width's scale only: a hand, not a stretched one
    ani->setCompleteListener([this](kiln::TrackEntry* entry) {
        if (entry) onHandAniComplete(entry->getTrackIndex());
    });
    return true;
}

kiln::SkeletonAnimation* SkHand::getSkHandAni() const { return m_pSkHandAni.get(); }

kiln::Node* SkHand::getSkHandAniNode() const { return m_pSkHandAni.get(); }

std::string SkHand::getCurAniName() const {
    kiln::TrackEntry* entry = m_pSkHandAni ? m_pSkHandAni->getCurrent(0) : nullptr;
    return entry && entry->getAnimation() ? entry->getAnimationName() : std::string();
}

void SkHand::setSkHandAni(kiln::SkeletonAnimation* ani) { m_pSkHandAni = ani; }

void SkHand::playHandAniByType(int type) {
    if (type > ESKHAND_ANI_CIRCLE || type < 0) {
        kiln::logWarning("Hand::playHandAniByType::eType over");
        return;
    }
    if (!m_pSkHandAni) return;
    // The stop methods pause the skeleton, so each new animation has to wake it. This also lets a
    // frozen fade-in carry on, since that action runs on the skeleton.
    m_pSkHandAni->resume();
    m_pSkHandAni->setAnimation(0, kHandAnis[type].name, kHandAnis[type].loop);
}

void SkHand::playReminderClickAni(kiln::Vec2 pos) {
    if (m_bReminderClickComplete) return;
    setVisible(true);
    setPosition(pos);
    playHandAniByType(ESKHAND_ANI_CLICK);
}

void SkHand::playReminderClickAni() {
    if (m_bReminderClickComplete) return;
    setVisible(true);
    playHandAniByType(ESKHAND_ANI_CLICK);
}

void SkHand::runFadeIn(float delay, float fadeTime, kiln::FiniteTimeAction* then) {
    setVisible(true);
    // The standing pose comes first because this call resumes the skeleton, and the fade below
    // runs on it.
    playHandAniByType(ESKHAND_ANI_STAND);
    if (!m_pSkHandAni) return;
    m_pSkHandAni->setOpacity(0);
    m_pSkHandAni->runAction(
        kiln::Sequence::create({kiln::DelayTime::create(delay), kiln::FadeIn::create(fadeTime), then}));
}

void SkHand::playReminderClickAniWithFadeIn(kiln::Vec2 pos, float delay, float fadeTime) {
    if (m_bReminderClickComplete) return;
    setPosition(pos);
    // playReminderClickAni tests the flag again when the fade ends, so a tap hint completed during
    // the fade does not start.
    runFadeIn(delay, fadeTime, kiln::CallFunc::create([this] { playReminderClickAni(); }));
}

void SkHand::playFadeIn(float delay, float fadeTime, kiln::FiniteTimeAction* callback) {
    if (m_bReminderClickComplete) return;
    runFadeIn(delay, fadeTime, callback);
}

void SkHand::playFadeIn(float delay, float fadeTime, kiln::Vec2 pos, kiln::FiniteTimeAction* callback) {
    if (m_bReminderClickComplete) return;
    setPosition(pos);
    playFadeIn(delay, fadeTime, callback);
}

void SkHand::playReminderRotatePoint(kiln::Vec2 pos) {
    if (m_bReminderRotateComplete) return;
    setVisible(true);
    setPosition(pos);
    playHandAniByType(ESKHAND_ANI_CIRCLE);
}

void SkHand::playReminderMoveAniFromBeginToEnd(kiln::Vec2 begin, kiln::Vec2 end, int times, float delay) {
    if (m_bReminderMoveComplete) return;
    // Count and delay are stored before the shorter overload starts the cycle. That overload
    // leaves them alone, so a later call without them uses whatever the last cycle left.
    m_nRepeatTimes = times;
    m_fRepeatDelay = delay;
    playReminderMoveAniFromBeginToEnd(begin, end);
}

void SkHand::playReminderMoveAniFromBeginToEnd(kiln::Vec2 begin, kiln::Vec2 end) {
    if (m_bReminderMoveComplete) return;
    m_beginPos = begin;
    m_endPos = end;
    // Fixed when the points are set, so every pass takes the same time: 200 points at 400 per
    // second give 0.5 seconds.
    m_fMoveTime = begin.distance(end) / kGlideSpeed;
    setVisible(true);
    playHandTouchBeginAni();
}

void SkHand::playReminderMoveAniFromBeginToEnd() {
    if (m_bReminderMoveComplete) return;
    setVisible(true);
    playHandTouchBeginAni();
}

void SkHand::playHandTouchBeginAni() {
    // Each pass jumps back to the start here. No completion flag is tested, so setting the flag
    // alone does not end a running cycle; setReminderMoveCompleteAndStopAni does.
    setPosition(m_beginPos);
    playHandAniByType(ESKHAND_ANI_PRESS);
}

void SkHand::moveHandToEndPos() {
    runAction(kiln::Sequence::create({kiln::MoveTo::create(m_fMoveTime, m_endPos),
                                      kiln::CallFunc::create([this] { playHandTouchEndAni(); })}));
}

void SkHand::playHandTouchEndAni() { playHandAniByType(ESKHAND_ANI_LIFT); }

// Advances the drag cycle. With a count of 2, the first press lowers it to 1 and the lift
// schedules another pass; the second press lowers it to 0 and the lift hides the hand.
void SkHand::onHandAniComplete(int trackIndex) {
    if (trackIndex != 0 || !m_pSkHandAni) return;
    kiln::TrackEntry* current = m_pSkHandAni->getCurrent(0);
    if (!current || !current->getAnimation()) return;
    const std::string& finished = current->getAnimationName();
    if (finished == kHandAnis[ESKHAND_ANI_PRESS].name) {
        // A count of -1 is left as it is. A count of 0 becomes -1 here, so that pass ends with the
        // hand still visible, while -2 goes to -3 and on down, never meeting either end value.
        if (m_nRepeatTimes != -1) --m_nRepeatTimes;
        moveHandToEndPos();
    } else if (finished == kHandAnis[ESKHAND_ANI_LIFT].name) {
        if (m_nRepeatTimes == -1) return;
        if (m_nRepeatTimes == 0) {
            setVisible(false);
            return;
        }
        runAction(kiln::Sequence::create({kiln::DelayTime::create(m_fRepeatDelay),
                                          kiln::CallFunc::create([this] { playHandTouchBeginAni(); })}));
    }
}

void SkHand::stopHandAni() {
    // Drops a running glide or a pending next pass, which are actions on the hand. A fade-in
    // belongs to the skeleton and is merely paused by the next step.
    stopAllActions();
    if (m_pSkHandAni) m_pSkHandAni->pause();
}

void SkHand::stopReminderAniAndHide() {
    if (m_pSkHandAni) m_pSkHandAni->pause();
    stopAllActions();
    setVisible(false);
}

void SkHand::setReminderClickCompleteAndStopAni(bool done) {
    // Passing false allows the hint again, yet still stops and hides whatever is showing now.
    m_bReminderClickComplete = done;
    stopReminderAniAndHide();
}

void SkHand::setReminderMoveCompleteAndStopAni(bool done) {
    m_bReminderMoveComplete = done;
    stopReminderAniAndHide();
}
