#pragma once
// What every ingredient actor shares: its row of the ingredient table, the
// choice of animation by index (with the take-up and put-down sounds), the
// touch shape taken from the skeleton's "001" bounding box, and the glide,
// put-down, bobbing and pouring sequences the screens run on it.
//
// The actor is an empty sprite whose only child is the ingredient skeleton.
// This header names the skeleton types without including kiln/spine, so the
// windows that include it may also include the touch headers.
#include <functional>
#include <memory>
#include <string>

#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"
#include "kiln/render/sprite.h"

namespace kiln {
class FiniteTimeAction;
class SkeletonAnimation;
class SkeletonBounds;
struct Polygon;
}  // namespace kiln

class SkMaterialInfo;

// The ingredient kind; also the tag of its actor and of the layout placeholders and spots for it.
enum ESKMATERIAL_TYPE {
    ESKMATERIAL_TYPE_NONE = 0,
    ESKMATERIAL_TYPE_EGG = 1,
    ESKMATERIAL_TYPE_SUGAR = 2,
    ESKMATERIAL_TYPE_MILK = 3,
    ESKMATERIAL_TYPE_FLOUR = 4,
    ESKMATERIAL_TYPE_WATER = 5,
    ESKMATERIAL_TYPE_CANDY = 6,
    ESKMATERIAL_TYPE_MUSHROOM = 7,
    ESKMATERIAL_TYPE_TOMATO = 8,
};

enum ESKMATERIAL_STATE {
    ESKMATERIAL_STATE_IDLE = 0,          // at home; may be picked up
    ESKMATERIAL_STATE_READY = 1,         // placed on its spot / standing on the bowl waiting for the tap
    ESKMATERIAL_STATE_HELD = 2,          // under the player's finger
    ESKMATERIAL_STATE_PUTTING_DOWN = 3,  // flying to its target after a hit
    ESKMATERIAL_STATE_POURING = 4,
};

// Index into the nine animation names of a row, in the order of the file's keys.
enum ESKMATERIAL_ANI_INDEX {
    ESKMATERIAL_ANI_IDLE = 0,
    ESKMATERIAL_ANI_TAKE_UP = 1,
    ESKMATERIAL_ANI_POUR = 2,
    ESKMATERIAL_ANI_REMIND_TAKE_UP = 3,
    ESKMATERIAL_ANI_REMIND_POUR = 4,
    ESKMATERIAL_ANI_REMIND_ON_BOWL = 5,
    ESKMATERIAL_ANI_EFFECT_TAKE_UP = 6,   // also plays the take-up sound
    ESKMATERIAL_ANI_EFFECT_PUT_DOWN = 7,  // also plays the put-down sound
    ESKMATERIAL_ANI_EFFECT_ON_BOWL = 8,
};

// A skeleton event as the ingredient kinds see it.
struct SkAniEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SktMaterialBase : public kiln::Sprite {
public:
    static constexpr float kGlideSpeed = 1200.0f;  // points per second
    static constexpr int kEffectParticleTag = 10010;

    SktMaterialBase();
    ~SktMaterialBase() override;

    // Looks the kind's row up, stores it and resets the state. False (logged
    // as "m_pMaterialInfo must not be null!!!") when the kind has no row.
    virtual bool initInfo(ESKMATERIAL_TYPE type);
    // Each kind builds its skeleton here; false when it cannot.
    virtual bool initSkAni() = 0;
    // Waits 0.1 s, pours (index 2, state 4), waits the kind's pour time, then runs `callback`.
    virtual void playAniByAniIndexWithPour(kiln::FiniteTimeAction* callback);

    virtual ESKMATERIAL_STATE getSkMaterialState() const { return m_eSkMaterialState; }
    virtual void setSkMaterialState(ESKMATERIAL_STATE state) { m_eSkMaterialState = state; }
    virtual ESKMATERIAL_TYPE getSkMaterialType() const { return m_eSkMaterialType; }
    virtual void setSkMaterialType(ESKMATERIAL_TYPE type) { m_eSkMaterialType = type; }
    virtual kiln::SkeletonAnimation* getAni() const;
    virtual void setAni(kiln::SkeletonAnimation* ani);
    // The skeleton as a plain node (for code that does not include kiln/spine).
    kiln::Node* getAniNode() const;
    virtual kiln::SkeletonBounds* getSkBounds() const { return m_pSkBounds.get(); }
    virtual void setSkBounds(std::unique_ptr<kiln::SkeletonBounds> bounds);
    virtual const kiln::Polygon* getSkTouchPoly() const { return m_pSkTouchPoly; }
    virtual void setSkTouchPoly(const kiln::Polygon* poly) { m_pSkTouchPoly = poly; }
    virtual const kiln::Vec2& getInitPos() const { return m_initPos; }
    virtual void setInitPos(const kiln::Vec2& pos) { m_initPos = pos; }
    virtual int getInitZOrder() const { return m_nInitZOrder; }
    virtual void setInitZOrder(int z) { m_nInitZOrder = z; }

    // Once, not looping, handle not kept.
    virtual void playEffectSoundByID(int soundId);

    SkMaterialInfo* getMaterialInfo() const { return m_pMaterialInfo; }
    const std::string& getCurAniName() const { return m_strCurAniName; }
    bool isEffectSoundPlayed() const { return m_bEffectSoundPlayed; }

    // Chooses the animation of the row for `index` on track 0 and rebuilds the
    // touch shape from its first frame; a "null" name keeps what plays.
    void playAniByAniIndex(int index, bool loop);
    void updateSkSpPolygon(const std::string& slotName, const std::string& attachmentName);
    // `point` in the skeleton node's coordinates.
    bool checkTouchInSkAni(kiln::Vec2 point) const;
    // A point inside the touch shape, in world (design) coordinates, for
    // players that touch the actor where it is; false without a touch shape.
    bool getTouchPointInWorld(kiln::Vec2& out) const;
    // Whether the touch shape's outline crosses the rectangle's rising
    // diagonal; `center` in the skeleton node's coordinates.
    bool checkIntersectsRectSkAni(kiln::Vec2 center, kiln::Size size) const;

    // Glide sequences at 1200 points per second; points in the parent's coordinates.
    void moveToInitPos();
    void moveToInitPos(kiln::FiniteTimeAction* callback);
    void moveToPosAndPutDown(kiln::Vec2 point, kiln::FiniteTimeAction* callback);
    void moveToPosAndPutDownWithEffect(kiln::Vec2 point, kiln::FiniteTimeAction* callback);
    // Bobs twice on the bowl; pourable (state 1) 1.2 s after the call.
    void playAniByAniIndexWithRemindPour();

    // Seconds from the pour animation's start to the pour callback for a kind.
    static float getPourTimeByType(ESKMATERIAL_TYPE type);

protected:
    // Builds the skeleton from the row's files, chooses the idle animation
    // and adds it at z-order 1; with `listen` the skeleton's events reach
    // skAniEventListener. False (logged) when the files cannot be read.
    bool createSkAniFromInfo(bool listen);
    // Called for each skeleton event of a listening kind.
    virtual void skAniEventListener(int trackIndex, const SkAniEvent& event);
    // Starts the kind's particle file at the "effect" bone, or moves the one already there.
    void playEffectAtBone(const std::string& particleFile);
    // How sugar, milk and water answer their events: "effect" starts or moves
    // the particle and, at the first one in the actor's life, runs
    // `firstEffect` (the kind's one-time pour sound); "sound" plays the sound
    // whose id the event carries. Other events are ignored.
    void answerPourEvent(const SkAniEvent& event, const std::function<void()>& firstEffect);
    void setEffectSoundPlayed(bool played) { m_bEffectSoundPlayed = played; }

private:
    float glideTimeTo(kiln::Vec2 target) const;

    SkMaterialInfo* m_pMaterialInfo = nullptr;
    std::string m_strCurAniName;
    bool m_bEffectSoundPlayed = false;
    ESKMATERIAL_STATE m_eSkMaterialState = ESKMATERIAL_STATE_IDLE;
    ESKMATERIAL_TYPE m_eSkMaterialType = ESKMATERIAL_TYPE_NONE;
    kiln::RefPtr<kiln::SkeletonAnimation> m_pAni;
    std::unique_ptr<kiln::SkeletonBounds> m_pSkBounds;
    const kiln::Polygon* m_pSkTouchPoly = nullptr;
    kiln::Vec2 m_initPos;
    int m_nInitZOrder = 0;
};

// The kinds' create(): new, init, autorelease; null (and freed) when init fails.
template <class Kind>
Kind* createMaterialKind() {
    Kind* actor = new Kind();
    if (!actor->init()) {
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}
