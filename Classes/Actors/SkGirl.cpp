/*
 * Carries the girl's skeleton and turns its Spine events into sounds and two callbacks for her
 * owner, one during the blow and one at its end. The listeners are attached once, when the
 * skeleton is loaded, and look up the owner's callbacks each time they fire, so these can be set
 * or changed later. If the skeleton cannot be loaded, a blow still reports both callbacks through
 * a scheduled call, which keeps the owner's sequence moving.
 */
#include "Actors/SkGirl.h"

#include "SoundManager/SoundManage.h"
#include "kiln/base/log.h"
#include "kiln/spine/skeleton_animation.h"

namespace {

struct GirlAni {
    const char* name;
    bool loop;
};

// Row order must match ESKGIRL_ANI_TYPE, which is used as the index. The blow at index 2 must also
// keep the name in kBlowName, or its end is not reported.
const GirlAni kGirlAnis[] = {{"chi", true}, {"daxiao", true}, {"chuiqi", false}, {"liukoushui", true}};

const char* const kBlowName = "chuiqi";

}  // namespace

const char* SkGirl::getAniName(int type) { return type >= 0 && type <= ESKGIRL_ANI_DROOL ? kGirlAnis[type].name : ""; }

SkGirl* SkGirl::create() {
    auto* girl = new SkGirl();
    if (!girl->init()) {
        delete girl;
        return nullptr;
    }
    girl->autorelease();
    return girl;
}

SkGirl::~SkGirl() {
    if (!m_pSkGirlAni) return;
    // Both listeners capture this girl. Clearing them keeps a skeleton that is still referenced
    // elsewhere from calling into a destroyed object.
    m_pSkGirlAni->setCompleteListener(nullptr);
    m_pSkGirlAni->setEventListener(nullptr);
}

bool SkGirl::init() {
    // The result is ignored on purpose of the contract: init succeeds without a skeleton, so
    // create still returns a girl.
    initGirlAni();
    return true;
}

bool SkGirl::initGirlAni() {
    kiln::SkeletonAnimation* ani = kiln::SkeletonAnimation::createWithJsonFile(kSkeletonFile, kAtlasFile, 1.0f);
    if (!ani) {
        kiln::logError("SkGirl: skeleton \"%s\" with atlas \"%s\" cannot be read; the girl stays empty", kSkeletonFile,
                       kAtlasFile);
        return false;
    }
    setSkGirlAni(ani);
    addChild(ani, 1);
    ani->setEventListener([this](kiln::TrackEntry*, const kiln::SkeletonEvent& event) {
        if (event.getName() == "sound") {
            // The event's integer is used as the sound number as it stands, so the skeleton data
            // and RES_SOUND_ID must agree.
            SoundManage::getInstance()->playSound(static_cast<RES_SOUND_ID>(event.intValue));
        } else if (event.getName() == "chuimie") {
            if (m_funcYawnEvent) m_funcYawnEvent();
        }
    });
    ani->setCompleteListener([this](kiln::TrackEntry* entry) {
        if (!entry || entry->getTrackIndex() != 0 || !entry->getAnimation()) return;
        // Looping animations complete as well, at the end of each pass, so the name decides
        // whether this was the blow. An unset callback is skipped because calling an empty
        // std::function throws.
        if (entry->getAnimationName() == kBlowName && m_funcYawnComplete) m_funcYawnComplete();
    });
    return true;
}

kiln::SkeletonAnimation* SkGirl::getSkGirlAni() const { return m_pSkGirlAni.get(); }

void SkGirl::setSkGirlAni(kiln::SkeletonAnimation* ani) { m_pSkGirlAni = ani; }

kiln::Node* SkGirl::getSkGirlAniNode() const { return m_pSkGirlAni.get(); }

std::string SkGirl::getCurAniName() const {
    kiln::TrackEntry* entry = m_pSkGirlAni ? m_pSkGirlAni->getCurrent(0) : nullptr;
    return entry && entry->getAnimation() ? entry->getAnimationName() : std::string();
}

void SkGirl::playGirlAniByType(int type) {
    if (type > ESKGIRL_ANI_DROOL || type < 0) {
        kiln::logWarning("Girl::playGirlAniByType::eType over");
        return;
    }
    // Stored before the skeleton check, so getCurAniType reports the requested type even when
    // there is nothing to animate.
    m_eCurAniType = static_cast<ESKGIRL_ANI_TYPE>(type);
    if (!m_pSkGirlAni) {
        // Without a skeleton the blow is over at once (in the next frame), so her owner never waits for it.
        if (type == ESKGIRL_ANI_BLOW) scheduleOnce([this](float) { finishBlowWithoutSkeleton(); }, 0, "girl_blow");
        return;
    }
    // stopGirlAni may have left the skeleton paused, and a new animation would then stand still.
    m_pSkGirlAni->resume();
    m_pSkGirlAni->setToSetupPose();
    m_pSkGirlAni->setAnimation(0, kGirlAnis[type].name, kGirlAnis[type].loop);
}

void SkGirl::finishBlowWithoutSkeleton() {
    // Same order as in the real animation: the candle goes out first, then the blow ends.
    if (m_funcYawnEvent) m_funcYawnEvent();
    if (m_funcYawnComplete) m_funcYawnComplete();
}

void SkGirl::stopGirlAni() {
    stopAllActions();
    if (m_pSkGirlAni) m_pSkGirlAni->pause();
}
