#pragma once
// The pointing hand that every cooking screen uses to show what to do next:
// tap here, drag from here to there, rub in circles. It takes no touches and
// plays no sound; the screen decides when a hint is due and sets the matching
// completion flag once the player has done the thing, after which requests
// for that kind of hint are ignored.
//
// The hand is an empty sprite carrying the skeleton "Ani/shouzhi" as its only
// child. Fade-ins run on the skeleton and glides on the hand, so pausing the
// skeleton freezes a fade-in; the next animation request resumes it.
#include <string>

#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"
#include "kiln/render/sprite.h"

namespace kiln {
class FiniteTimeAction;
class SkeletonAnimation;
}  // namespace kiln

enum ESKHAND_ANI_TYPE {
    ESKHAND_ANI_CLICK = 0,       // "shou_dianji", loops
    ESKHAND_ANI_PRESS = 1,       // "shou_dianxiaqu": finger goes down (start of a drag)
    ESKHAND_ANI_LIFT = 2,        // "shou_taiqilai": finger lifts (end of a drag)
    ESKHAND_ANI_STAND = 3,       // "shou_stand"
    ESKHAND_ANI_POINT_DOWN = 4,  // "shou_xiangxiazhi"
    ESKHAND_ANI_CIRCLE = 5,      // "shou_huaquan", loops
};

class SkHand : public kiln::Sprite {
public:
    static constexpr const char* kSkeletonFile = "Ani/shouzhi.json";
    static constexpr const char* kAtlasFile = "Ani/shouzhi.atlas";
    static constexpr float kGlideSpeed = 400.0f;  // points per second
    static const char* getAniName(int type);

    // Autoreleased hand. Without its skeleton files the hand still exists
    // (logged) but shows nothing.
    static SkHand* create();
    SkHand();
    ~SkHand() override;
    virtual bool init();

    kiln::SkeletonAnimation* getSkHandAni() const;
    void setSkHandAni(kiln::SkeletonAnimation* ani);
    // The skeleton as a plain node, and the animation on its track 0 ("" for
    // none), for code that does not include kiln/spine.
    kiln::Node* getSkHandAniNode() const;
    std::string getCurAniName() const;

    bool getReminderClickComplete() const { return m_bReminderClickComplete; }
    void setReminderClickComplete(bool done) { m_bReminderClickComplete = done; }
    bool getReminderMoveComplete() const { return m_bReminderMoveComplete; }
    void setReminderMoveComplete(bool done) { m_bReminderMoveComplete = done; }
    bool getReminderRotateComplete() const { return m_bReminderRotateComplete; }
    void setReminderRotateComplete(bool done) { m_bReminderRotateComplete = done; }

    // Resumes the skeleton and sets the animation on track 0 (types above 5: logged, nothing changes).
    void playHandAniByType(int type);

    void playReminderClickAni(kiln::Vec2 pos);
    void playReminderClickAni();
    // Standing hand, invisible, fades in after `delay` over `fadeTime`, then taps.
    void playReminderClickAniWithFadeIn(kiln::Vec2 pos, float delay, float fadeTime);
    // Standing hand fades in after `delay` over `fadeTime`, then `callback` runs.
    void playFadeIn(float delay, float fadeTime, kiln::FiniteTimeAction* callback);
    void playFadeIn(float delay, float fadeTime, kiln::Vec2 pos, kiln::FiniteTimeAction* callback);
    void playReminderRotatePoint(kiln::Vec2 pos);

    // The drag hint: press at `begin`, glide to `end` at 400 points per
    // second, lift; `times` passes (-1 or 0: one pass that stays at the end,
    // -2 or lower: endless) with `delay` seconds between passes.
    void playReminderMoveAniFromBeginToEnd(kiln::Vec2 begin, kiln::Vec2 end, int times, float delay);
    void playReminderMoveAniFromBeginToEnd(kiln::Vec2 begin, kiln::Vec2 end);
    void playReminderMoveAniFromBeginToEnd();
    void playHandTouchBeginAni();
    void moveHandToEndPos();
    void playHandTouchEndAni();

    // Freezes the hand where it is (still visible).
    void stopHandAni();
    void stopReminderAniAndHide();
    void setReminderClickCompleteAndStopAni(bool done);
    void setReminderMoveCompleteAndStopAni(bool done);

    kiln::Vec2 getBeginPos() const { return m_beginPos; }
    kiln::Vec2 getEndPos() const { return m_endPos; }
    float getMoveTime() const { return m_fMoveTime; }
    float getRepeatDelay() const { return m_fRepeatDelay; }
    int getRepeatTimes() const { return m_nRepeatTimes; }

private:
    bool initHandAni();
    // The drag cycle: press done -> glide, lift done -> next pass, hide or stay.
    void onHandAniComplete(int trackIndex);
    void runFadeIn(float delay, float fadeTime, kiln::FiniteTimeAction* then);

    kiln::RefPtr<kiln::SkeletonAnimation> m_pSkHandAni;
    bool m_bReminderClickComplete = false;
    bool m_bReminderMoveComplete = false;
    bool m_bReminderRotateComplete = false;
    kiln::Vec2 m_beginPos;
    kiln::Vec2 m_endPos;
    float m_fMoveTime = 0;
    float m_fRepeatDelay = 0;
    int m_nRepeatTimes = -1;
};
