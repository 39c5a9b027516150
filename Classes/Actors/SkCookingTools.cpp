/*
 * A shared base turns a Spine skeleton into a tool that can be touched, held and sent home, and
 * each concrete tool adds its own pair of skeleton files. Loading runs from create through init to
 * initSkAni, and a failed load makes create return null. Each animation change through
 * playAniByType also renews the touch polygon, which the hit tests then read. That polygon points
 * into the bounds object held beside it, so the two are replaced together. A glide home ends by
 * turning touches on again and playing the resting animation.
 */
#include "Actors/SkCookingTools.h"

#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/spine/skeleton_animation.h"
#include "kiln/spine/skeleton_bounds.h"

namespace {

struct ToolAni {
    const char* name;
    bool loop;
};

// Indexed directly by ESKCOOKINGTOOL_ANI_TYPE, so the order must match the enum: 0 gives "stand"
// once, 1 gives "naqi" looping. A new type needs a row here and a higher upper bound in getAniName
// and playAniByType.
const ToolAni kToolAnis[] = {{"stand", false}, {"naqi", true}};
const char* const kTouchSlot = "001";

template <class Tool>
Tool* createTool() {
    Tool* tool = new Tool();
    // A tool whose init fails has not been handed to the autorelease pool yet, so it is deleted
    // here directly.
    if (!tool->init()) {
        delete tool;
        return nullptr;
    }
    tool->autorelease();
    return tool;
}

}  // namespace

const char* SkCookingTools::getAniName(int type) {
    return type >= 0 && type <= ESKCOOKINGTOOL_ANI_TAKE ? kToolAnis[type].name : "";
}

SkCookingTools::SkCookingTools() = default;
SkCookingTools::~SkCookingTools() = default;

bool SkCookingTools::init() { return true; }

bool SkCookingTools::initSkAni(const char* skeletonFile, const char* atlasFile) {
    kiln::SkeletonAnimation* ani = kiln::SkeletonAnimation::createWithJsonFile(skeletonFile, atlasFile, 1.0f);
    if (!ani) {
        kiln::logError("Cooking tool: skeleton \"%s\" with atlas \"%s\" cannot be read; the tool is left out",
                       skeletonFile, atlasFile);
        return false;
    }
    // The reference must be stored before playAniByType, which does nothing while no skeleton is
    // set.
    setSkCookingToolAni(ani);
    addChild(ani, 1);
    // Besides starting the resting pose, this first play builds the touch polygon that the check
    // below looks at. A skeleton without the box still counts as loaded.
    playAniByType(ESKCOOKINGTOOL_ANI_STAND);
    if (!m_pSkTouchPoly)
        kiln::logWarning("Cooking tool: skeleton \"%s\" has no bounding box \"001\" in slot \"001\"; it cannot be touched",
                         skeletonFile);
    return true;
}

kiln::SkeletonAnimation* SkCookingTools::getSkCookingToolAni() const { return m_pSkCookingToolAni.get(); }

void SkCookingTools::setSkCookingToolAni(kiln::SkeletonAnimation* ani) {
    // The polygon and bounds were computed from the previous skeleton, so both are dropped. The
    // new one has no touch shape until playAniByType is next called with a valid type.
    m_pSkTouchPoly = nullptr;
    m_pSkBounds.reset();
    m_pSkCookingToolAni = ani;
}

kiln::Node* SkCookingTools::getAniNode() const { return m_pSkCookingToolAni.get(); }

const char* SkCookingTools::getCurAniName() const {
    if (!m_pSkCookingToolAni) return "";
    kiln::TrackEntry* entry = m_pSkCookingToolAni->getCurrent(0);
    return entry ? entry->getAnimationName().c_str() : "";
}

bool SkCookingTools::getBonePosition(const char* bone, kiln::Vec2& out) const {
    return m_pSkCookingToolAni && m_pSkCookingToolAni->getBonePosition(bone, out);
}

void SkCookingTools::playAniByType(int type) {
    if (!m_pSkCookingToolAni) return;
    m_pSkCookingToolAni->setToSetupPose();
    // The pose is already reset at this point. A type such as 2 leaves the touch polygon as the
    // last valid type made it.
    if (type < ESKCOOKINGTOOL_ANI_STAND || type > ESKCOOKINGTOOL_ANI_TAKE) return;
    m_pSkCookingToolAni->setAnimation(0, kToolAnis[type].name, kToolAnis[type].loop);
    updateSkSpPolygon();
}

// Takes the touch shape once per animation start; it does not follow the animation afterwards, so
// the looping "naqi" keeps the shape taken here. The caller must have checked that a skeleton is
// set.
void SkCookingTools::updateSkSpPolygon() {
    // Zero seconds pass, so the bounds are taken at the start of the animation just set.
    m_pSkCookingToolAni->update(0);
    auto bounds = std::make_unique<kiln::SkeletonBounds>();
    bounds->update(m_pSkCookingToolAni->getSkeleton(), true);
    m_pSkTouchPoly = nullptr;  // it pointed into the bounds being replaced
    m_pSkBounds = std::move(bounds);
    const auto* box =
        dynamic_cast<const kiln::BoundingBoxAttachment*>(m_pSkCookingToolAni->getAttachment(kTouchSlot, kTouchSlot));
    // A missing attachment, or one that is not a bounding box, leaves the cast null and the tool
    // without a touch shape.
    m_pSkTouchPoly = box ? m_pSkBounds->getPolygon(box) : nullptr;
}

bool SkCookingTools::checkTouchInSkAni(kiln::Vec2 point) const {
    return m_bTouchEnable && m_pSkTouchPoly && m_pSkTouchPoly->containsPoint(point);
}

bool SkCookingTools::checkIntersectsRectSkAni(kiln::Vec2 point, const kiln::Rect& rect) const {
    if (!m_pSkTouchPoly) return false;
    // With point (10, 20) and a 30 by 40 rectangle, the segment runs from (10, 20) to (40, 60).
    // Unlike checkTouchInSkAni, this ignores m_bTouchEnable.
    return m_pSkTouchPoly->intersectsSegment(point, point + kiln::Vec2(rect.size.width, rect.size.height));
}

bool SkCookingTools::getTouchPointInWorld(kiln::Vec2& out) const {
    if (!m_pSkTouchPoly || !m_pSkCookingToolAni || m_pSkTouchPoly->vertices.empty()) return false;
    kiln::Rect box = m_pSkTouchPoly->boundingRect();
    kiln::Vec2 centre(box.midX(), box.midY());
    // The middle of the bounding rectangle can lie outside a concave polygon, such as a U shape;
    // then no point is given and `out` stays unchanged.
    if (!m_pSkTouchPoly->containsPoint(centre)) return false;
    out = m_pSkCookingToolAni->convertToWorldSpace(centre);
    return true;
}

kiln::FiniteTimeAction* SkCookingTools::glideHome() {
    // The duration comes from the position at this moment, so build the action right before
    // running it: 600 points away gives 0.5 seconds. Touches are not switched off here, just
    // switched on at the end.
    float seconds = getPosition().distance(m_initPos) / kGlideSpeed;
    return kiln::Sequence::create({kiln::MoveTo::create(seconds, m_initPos), kiln::CallFunc::create([this] {
                                       m_bTouchEnable = true;
                                       playAniByType(ESKCOOKINGTOOL_ANI_STAND);
                                   })});
}

void SkCookingTools::moveToInitPos() { runAction(glideHome()); }

void SkCookingTools::moveToInitPos(kiln::FiniteTimeAction* callback) {
    if (!callback) {
        moveToInitPos();
        return;
    }
    runAction(kiln::Sequence::create({glideHome(), callback}));
}

Stirrer* Stirrer::create() { return createTool<Stirrer>(); }

bool Stirrer::init() { return SkCookingTools::init() && initSkStirrer(); }

AutoStirrer* AutoStirrer::create() { return createTool<AutoStirrer>(); }

bool AutoStirrer::init() { return SkCookingTools::init() && initSkAutoStirrer(); }
