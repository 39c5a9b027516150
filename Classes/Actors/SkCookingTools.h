#pragma once
// The two stirring tools, the hand whisk (Stirrer) and the electric mixer
// (AutoStirrer): Spine actors that play "stand" (resting) or "naqi" (held),
// keep the touch shape of their skeleton's bounding box "001", can refuse
// touches, and glide back to their home point. Everything that makes the
// two behave differently (sounds, particles, timing) is the stirring
// screen's business; the tools differ only in their skeleton files.
//
// A tool is an empty sprite whose only child is its skeleton; the
// skeleton's origin is the tool's tip.
#include <memory>

#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"
#include "kiln/render/sprite.h"

namespace kiln {
class FiniteTimeAction;
class SkeletonAnimation;
class SkeletonBounds;
struct Polygon;
}  // namespace kiln

enum ESKCOOKINGTOOL_ANI_TYPE {
    ESKCOOKINGTOOL_ANI_STAND = 0,  // "stand", once: resting in its place
    ESKCOOKINGTOOL_ANI_TAKE = 1,   // "naqi", looping: held by the player
};

class SkCookingTools : public kiln::Sprite {
public:
    static constexpr float kGlideSpeed = 1200.0f;  // points per second
    static const char* getAniName(int type);

    SkCookingTools();
    ~SkCookingTools() override;
    virtual bool init();

    // `point` in the skeleton node's coordinates; false while touches are off or without a touch shape.
    virtual bool checkTouchInSkAni(kiln::Vec2 point) const;
    // Whether the touch shape's outline crosses the segment from `point` to
    // `point` + (rect width, rect height); `point` in the skeleton node's
    // coordinates (the rectangle's origin is not used).
    virtual bool checkIntersectsRectSkAni(kiln::Vec2 point, const kiln::Rect& rect) const;

    virtual kiln::SkeletonAnimation* getSkCookingToolAni() const;
    virtual void setSkCookingToolAni(kiln::SkeletonAnimation* ani);
    virtual const kiln::Polygon* getSkTouchPoly() const { return m_pSkTouchPoly; }
    virtual void setSkTouchPoly(const kiln::Polygon* poly) { m_pSkTouchPoly = poly; }
    virtual const kiln::Vec2& getInitPos() const { return m_initPos; }
    virtual void setInitPos(const kiln::Vec2& pos) { m_initPos = pos; }
    virtual bool getTouchEnable() const { return m_bTouchEnable; }
    virtual void setTouchEnable(bool on) { m_bTouchEnable = on; }
    // Resets the skeleton to its set-up pose; "stand" (once) for 0, "naqi"
    // (looping) for 1, then the touch shape of the new pose. Other types only reset the pose.
    virtual void playAniByType(int type);

    // The skeleton as a plain node, the name on its track 0 ("" for none), and
    // the bone's position in the skeleton's space (false without it).
    kiln::Node* getAniNode() const;
    const char* getCurAniName() const;
    bool getBonePosition(const char* bone, kiln::Vec2& out) const;
    // A point inside the touch shape in world (design) coordinates, for players
    // that grab the tool where it is; false without a touch shape.
    bool getTouchPointInWorld(kiln::Vec2& out) const;

    // Glides home at 1200 points per second, then takes touches again and
    // plays "stand"; the second form then runs `callback`.
    void moveToInitPos();
    void moveToInitPos(kiln::FiniteTimeAction* callback);

protected:
    // Builds the skeleton from the files at scale 1.0, adds it at z-order 1
    // and plays "stand". False (logged) when the files cannot be read.
    bool initSkAni(const char* skeletonFile, const char* atlasFile);

private:
    void updateSkSpPolygon();
    kiln::FiniteTimeAction* glideHome();

    kiln::RefPtr<kiln::SkeletonAnimation> m_pSkCookingToolAni;
    std::unique_ptr<kiln::SkeletonBounds> m_pSkBounds;
    const kiln::Polygon* m_pSkTouchPoly = nullptr;
    kiln::Vec2 m_initPos;
    bool m_bTouchEnable = true;
};

// The hand whisk ("Ani/jiaobanqi").
class Stirrer : public SkCookingTools {
public:
    static constexpr const char* kSkeletonFile = "Ani/jiaobanqi.json";
    static constexpr const char* kAtlasFile = "Ani/jiaobanqi.atlas";
    static Stirrer* create();
    bool init() override;

private:
    bool initSkStirrer() { return initSkAni(kSkeletonFile, kAtlasFile); }
};

// The electric mixer ("Ani/jiaobanqi_02"), whose bone "root" is where its spray comes out.
class AutoStirrer : public SkCookingTools {
public:
    static constexpr const char* kSkeletonFile = "Ani/jiaobanqi_02.json";
    static constexpr const char* kAtlasFile = "Ani/jiaobanqi_02.atlas";
    static AutoStirrer* create();
    bool init() override;

private:
    bool initSkAutoStirrer() { return initSkAni(kSkeletonFile, kAtlasFile); }
};
