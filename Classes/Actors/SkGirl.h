#pragma once
// The girl who looks at the finished cake and eats it. An empty sprite that
// carries the skeleton "Ani/chidangao". The skeleton plays its own sounds
// ("sound" events with a sound number), tells the owner when the candle goes
// out ("chuimie") and when the blowing animation has finished.
//
// She shows nothing until her owner plays an animation; a blow plays once and
// then holds its last pose until another animation starts.
#include <functional>
#include <string>

#include "kiln/base/ref.h"
#include "kiln/render/sprite.h"

namespace kiln {
class SkeletonAnimation;
}

enum ESKGIRL_ANI_TYPE : int {
    ESKGIRL_ANI_EAT = 0,    // "chi", loops
    ESKGIRL_ANI_LAUGH = 1,  // "daxiao", loops
    ESKGIRL_ANI_BLOW = 2,   // "chuiqi", once
    ESKGIRL_ANI_DROOL = 3,  // "liukoushui", loops
};

class SkGirl : public kiln::Sprite {
public:
    static constexpr const char* kSkeletonFile = "Ani/chidangao.json";
    static constexpr const char* kAtlasFile = "Ani/chidangao.atlas";
    // The skeleton's animation name of a type ("" outside 0..3).
    static const char* getAniName(int type);

    // Autoreleased girl. Without her skeleton files she still exists (logged)
    // but shows nothing, and a blow is over in the next frame.
    static SkGirl* create();
    SkGirl() = default;
    ~SkGirl() override;
    virtual bool init();

    virtual kiln::SkeletonAnimation* getSkGirlAni() const;
    virtual void setSkGirlAni(kiln::SkeletonAnimation* ani);
    virtual ESKGIRL_ANI_TYPE getCurAniType() const { return m_eCurAniType; }
    virtual void setCurAniType(ESKGIRL_ANI_TYPE type) { m_eCurAniType = type; }
    // The skeleton as a plain node, and the animation on its track 0 ("" for none).
    kiln::Node* getSkGirlAniNode() const;
    std::string getCurAniName() const;

    // Plays one animation from the set-up pose (types above 3: logged, nothing changes).
    void playGirlAniByType(int type);
    // Stops the girl's actions and pauses the skeleton.
    void stopGirlAni();
    // Called when the blowing animation ends.
    void setSkGirlAniYawnCompleteListener(std::function<void()> listener) { m_funcYawnComplete = std::move(listener); }
    // Called when the candle goes out during the blow.
    void setSkGirlAniYawnEventListener(std::function<void()> listener) { m_funcYawnEvent = std::move(listener); }

private:
    bool initGirlAni();
    void finishBlowWithoutSkeleton();

    kiln::RefPtr<kiln::SkeletonAnimation> m_pSkGirlAni;
    ESKGIRL_ANI_TYPE m_eCurAniType = ESKGIRL_ANI_DROOL;
    std::function<void()> m_funcYawnComplete;
    std::function<void()> m_funcYawnEvent;
};
