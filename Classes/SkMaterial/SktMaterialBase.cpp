/*
 * Drives an ingredient actor from its table row: a kind calls initInfo, then initSkAni, and from
 * there animations are chosen by index. Choosing one that has a name also rebuilds the bounds and
 * touch polygon, which the hit tests read. The glide, bob and pour functions queue an action
 * sequence and return at once; animation and state change later, in its callbacks. Skeleton events
 * come back through skAniEventListener, where a pouring kind can use answerPourEvent.
 */
#include "SkMaterial/SktMaterialBase.h"

#include "Common/Kel_tpls/KelAssert.h"
#include "SkMaterial/SkMaterialInfo.h"
#include "SkMaterial/SkMaterialTbl.h"
#include "SoundManager/SoundManage.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/particles/particle_system.h"
#include "kiln/spine/skeleton_animation.h"
#include "kiln/spine/skeleton_bounds.h"

namespace {
// The name that means an index has no animation; also used when the actor has no row.
const char* const kNullAni = "null";
}

SktMaterialBase::SktMaterialBase() = default;

SktMaterialBase::~SktMaterialBase() {
    // The listener captures this, and the skeleton is reference counted, so another holder could
    // keep it alive after the actor. Clearing the listener keeps a late event from calling into a
    // destroyed object.
    if (m_pAni) m_pAni->setEventListener(nullptr);
}

bool SktMaterialBase::initInfo(ESKMATERIAL_TYPE type) {
    m_pMaterialInfo = SkMaterialTbl::getInstance()->getMaterialInfoByID(type);
    // Kind and state are set only once the row is found, so a failed lookup leaves both as they
    // were.
    if (!m_pMaterialInfo) {
        KEL_ASSERT(false, "m_pMaterialInfo must not be null!!!");
        kiln::logError("%s has no row for ingredient kind %d; the ingredient is left out", SkMaterialTbl::kFileName,
                       static_cast<int>(type));
        return false;
    }
    m_eSkMaterialType = type;
    m_eSkMaterialState = ESKMATERIAL_STATE_IDLE;
    return true;
}

kiln::SkeletonAnimation* SktMaterialBase::getAni() const { return m_pAni.get(); }

kiln::Node* SktMaterialBase::getAniNode() const { return m_pAni.get(); }

// Swaps the reference only. The bounds and touch polygon still describe the earlier skeleton until
// updateSkSpPolygon runs, and adding the new one to the node tree is left to the caller.
void SktMaterialBase::setAni(kiln::SkeletonAnimation* ani) { m_pAni = ani; }

void SktMaterialBase::setSkBounds(std::unique_ptr<kiln::SkeletonBounds> bounds) {
    m_pSkTouchPoly = nullptr;  // it pointed into the bounds being replaced
    m_pSkBounds = std::move(bounds);
}

void SktMaterialBase::playEffectSoundByID(int soundId) {
    if (soundId < 0 || soundId >= RES_SOUND_COUNT) {
        // The id comes from skeleton data; a bad one is the data's fault, not a reason to stop.
        kiln::logWarning("Ingredient %d: sound id %d is not one of the game's sounds", static_cast<int>(m_eSkMaterialType),
                         soundId);
        return;
    }
    SoundManage::getInstance()->playSound(static_cast<RES_SOUND_ID>(soundId), false, false);
}

bool SktMaterialBase::createSkAniFromInfo(bool listen) {
    if (!m_pMaterialInfo) return false;
    kiln::SkeletonAnimation* ani = kiln::SkeletonAnimation::createWithJsonFile(
        m_pMaterialInfo->getJsonName(), m_pMaterialInfo->getAtlasName(), 1.0f);
    if (!ani) {
        kiln::logError("Ingredient %d: skeleton \"%s\" with atlas \"%s\" cannot be read; the ingredient is left out",
                       m_pMaterialInfo->getID(), m_pMaterialInfo->getJsonName().c_str(),
                       m_pMaterialInfo->getAtlasName().c_str());
        return false;
    }
    // Stored first because playAniByAniIndex works on m_pAni and would otherwise skip the
    // animation and the touch shape.
    setAni(ani);
    playAniByAniIndex(ESKMATERIAL_ANI_IDLE, false);
    // An idle name of "null" also ends here, since playAniByAniIndex then returns before building
    // the polygon. The actor is still created.
    if (!m_pSkTouchPoly)
        kiln::logWarning("Ingredient %d: skeleton \"%s\" has no bounding box \"001\" in slot \"001\"; it cannot be touched",
                         m_pMaterialInfo->getID(), m_pMaterialInfo->getJsonName().c_str());
    if (listen) {
        ani->setEventListener([this](kiln::TrackEntry* entry, const kiln::SkeletonEvent& event) {
            SkAniEvent e;
            e.name = event.getName();
            e.intValue = event.intValue;
            e.floatValue = event.floatValue;
            e.stringValue = event.stringValue;
            skAniEventListener(entry ? entry->getTrackIndex() : 0, e);
        });
    }
    addChild(ani, 1);
    return true;
}

void SktMaterialBase::skAniEventListener(int, const SkAniEvent&) {}

void SktMaterialBase::playAniByAniIndex(int index, bool loop) {
    // Indices 0 to 8 are accepted; others change nothing, not even the current name.
    if (index < 0 || index > ESKMATERIAL_ANI_EFFECT_ON_BOWL) return;
    m_strCurAniName = kNullAni;
    if (m_pMaterialInfo) m_strCurAniName = m_pMaterialInfo->getAniNameByIndex(index);
    // The sounds come before the "null" check, so a row without these animations is still heard.
    if (index == ESKMATERIAL_ANI_EFFECT_TAKE_UP) playEffectSoundByID(SOUND_TAKEPROPS);
    if (index == ESKMATERIAL_ANI_EFFECT_PUT_DOWN) playEffectSoundByID(SOUND_PROPSPUTRIGHT);
    if (m_strCurAniName == kNullAni || !m_pAni) return;
    // Clears what the previous animation left on bones and slots that the new one does not set.
    m_pAni->setToSetupPose();
    m_pAni->setAnimation(0, m_strCurAniName, loop);
    updateSkSpPolygon("001", "001");
}

// The order matters: bounds are computed from the refreshed pose, setSkBounds drops the old
// polygon pointer, and only then is the new one set. The polygon belongs to m_pSkBounds, so a
// pointer to it is good only until the next rebuild.
void SktMaterialBase::updateSkSpPolygon(const std::string& slotName, const std::string& attachmentName) {
    if (!m_pAni) return;
    m_pAni->update(0);
    const kiln::Attachment* attachment = m_pAni->getAttachment(slotName, attachmentName);
    auto bounds = std::make_unique<kiln::SkeletonBounds>();
    bounds->update(m_pAni->getSkeleton(), true);
    setSkBounds(std::move(bounds));
    // A missing attachment, or one that is not a bounding box, gives null and leaves the actor
    // without a touch shape.
    const auto* box = dynamic_cast<const kiln::BoundingBoxAttachment*>(attachment);
    setSkTouchPoly(box ? m_pSkBounds->getPolygon(box) : nullptr);
}

bool SktMaterialBase::checkTouchInSkAni(kiln::Vec2 point) const {
    return m_pSkTouchPoly && m_pSkTouchPoly->containsPoint(point);
}

// Tries the mean of the vertices, then the centre of the bounding rectangle, because either can
// lie outside a concave shape. For an L with corners (0,0), (10,0), (10,2), (2,2), (2,10), (0,10)
// the mean is (4,4) and the centre (5,5), both outside, so the result is false and out is
// untouched.
bool SktMaterialBase::getTouchPointInWorld(kiln::Vec2& out) const {
    if (!m_pSkTouchPoly || !m_pAni || m_pSkTouchPoly->vertices.empty()) return false;
    kiln::Vec2 sum;
    for (const kiln::Vec2& v : m_pSkTouchPoly->vertices) sum = sum + v;
    kiln::Vec2 centroid(sum.x / m_pSkTouchPoly->vertices.size(), sum.y / m_pSkTouchPoly->vertices.size());
    kiln::Rect box = m_pSkTouchPoly->boundingRect();
    kiln::Vec2 boxCentre(box.midX(), box.midY());
    for (kiln::Vec2 candidate : {centroid, boxCentre}) {
        if (m_pSkTouchPoly->containsPoint(candidate)) {
            out = m_pAni->convertToWorldSpace(candidate);
            return true;
        }
    }
    return false;
}

bool SktMaterialBase::checkIntersectsRectSkAni(kiln::Vec2 center, kiln::Size size) const {
    if (!m_pSkTouchPoly) return false;
    kiln::Vec2 a(center.x - size.width / 2, center.y - size.height / 2);
    kiln::Vec2 b(center.x + size.width / 2, center.y + size.height / 2);
    return m_pSkTouchPoly->intersectsSegment(a, b);
}

// A distance of 600 points gives 600 / 1200 = 0.5 s. It is measured from the position at the time
// of the call, while the sequence is being built.
float SktMaterialBase::glideTimeTo(kiln::Vec2 target) const {
    return getPosition().distance(target) / kGlideSpeed;
}

// Leaves the state as it is; the overload with a callback also sets it to idle.
void SktMaterialBase::moveToInitPos() {
    runAction(kiln::Sequence::create({kiln::MoveTo::create(glideTimeTo(m_initPos), m_initPos),
                                      kiln::CallFunc::create([this] { playAniByAniIndex(ESKMATERIAL_ANI_IDLE, false); })}));
}

void SktMaterialBase::moveToInitPos(kiln::FiniteTimeAction* callback) {
    runAction(kiln::Sequence::create({kiln::MoveTo::create(glideTimeTo(m_initPos), m_initPos),
                                      kiln::CallFunc::create([this] {
                                          // Done before the callback, which therefore finds the
                                          // actor already idle.
                                          setSkMaterialState(ESKMATERIAL_STATE_IDLE);
                                          playAniByAniIndex(ESKMATERIAL_ANI_IDLE, false);
                                      }),
                                      callback}));
}

// Silent on arrival, unlike the variant below, whose index 7 adds the put-down sound. Neither
// changes the state.
void SktMaterialBase::moveToPosAndPutDown(kiln::Vec2 point, kiln::FiniteTimeAction* callback) {
    runAction(kiln::Sequence::create(
        {kiln::MoveTo::create(glideTimeTo(point), point),
         kiln::CallFunc::create([this] { playAniByAniIndex(ESKMATERIAL_ANI_EFFECT_ON_BOWL, false); }), callback}));
}

void SktMaterialBase::moveToPosAndPutDownWithEffect(kiln::Vec2 point, kiln::FiniteTimeAction* callback) {
    runAction(kiln::Sequence::create(
        {kiln::MoveTo::create(glideTimeTo(point), point),
         kiln::CallFunc::create([this] { playAniByAniIndex(ESKMATERIAL_ANI_EFFECT_PUT_DOWN, false); }), callback}));
}

// The bobs start 0.2 s and 0.7 s after the call, and the state stays as it was until the last wait
// is over.
void SktMaterialBase::playAniByAniIndexWithRemindPour() {
    auto bob = [this] { playAniByAniIndex(ESKMATERIAL_ANI_REMIND_ON_BOWL, false); };
    runAction(kiln::Sequence::create({kiln::DelayTime::create(0.2f), kiln::CallFunc::create(bob),
                                      kiln::DelayTime::create(0.5f), kiln::CallFunc::create(bob),
                                      kiln::DelayTime::create(0.5f),
                                      kiln::CallFunc::create([this] { setSkMaterialState(ESKMATERIAL_STATE_READY); })}));
}

float SktMaterialBase::getPourTimeByType(ESKMATERIAL_TYPE type) {
    switch (type) {
    case ESKMATERIAL_TYPE_EGG: return 1.0f;
    case ESKMATERIAL_TYPE_MILK:
    case ESKMATERIAL_TYPE_FLOUR: return 3.3f;
    default: return 3.0f;
    }
}

// The pour time is picked at the call, so the callback runs after 0.1 + 1.0 = 1.1 s for an egg,
// 3.4 s for milk or flour and 3.1 s for the rest.
void SktMaterialBase::playAniByAniIndexWithPour(kiln::FiniteTimeAction* callback) {
    runAction(kiln::Sequence::create({kiln::DelayTime::create(0.1f), kiln::CallFunc::create([this] {
                                          playAniByAniIndex(ESKMATERIAL_ANI_POUR, false);
                                          setSkMaterialState(ESKMATERIAL_STATE_POURING);
                                      }),
                                      kiln::DelayTime::create(getPourTimeByType(m_eSkMaterialType)), callback}));
}

void SktMaterialBase::playEffectAtBone(const std::string& particleFile) {
    if (!m_pAni) return;
    kiln::Vec2 at;
    if (!m_pAni->getBonePosition("effect", at)) {
        kiln::logWarning("Ingredient %d: skeleton has no \"effect\" bone; particle \"%s\" not shown",
                         static_cast<int>(m_eSkMaterialType), particleFile.c_str());
        return;
    }
    // The tag keeps it to one particle per skeleton: a repeated event only moves it, even if it
    // names another file.
    if (kiln::Node* existing = m_pAni->getChildByTag(kEffectParticleTag)) {
        existing->setPosition(at);
        return;
    }
    kiln::ParticleSystem* particle = kiln::ParticleSystem::create(particleFile);
    m_pAni->addChild(particle, 0, kEffectParticleTag);
    particle->setPosition(at);
}

void SktMaterialBase::answerPourEvent(const SkAniEvent& event, const std::function<void()>& firstEffect) {
    if (event.name == "effect") {
        playEffectAtBone(event.stringValue);
        // Independent of the particle: firstEffect runs even when the "effect" bone is missing.
        if (!m_bEffectSoundPlayed) {
            if (firstEffect) firstEffect();
            m_bEffectSoundPlayed = true;
        }
    } else if (event.name == "sound") {
        playEffectSoundByID(event.intValue);
    }
}
