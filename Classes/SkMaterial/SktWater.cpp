#include "SkMaterial/SktWater.h"

#include "SoundManager/SoundManage.h"

SktWater* SktWater::create() {
    auto* actor = new SktWater();
    if (!actor->init()) {
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

bool SktWater::init() {
    return initInfo(ESKMATERIAL_TYPE_WATER) && initSkAni();
}

bool SktWater::initSkAni() { return createSkAniFromInfo(true); }

void SktWater::skAniEventListener(int, const SkAniEvent& event) {
    if (event.name == "effect") {
        playEffectAtBone(event.stringValue);
        if (!isEffectSoundPlayed()) {
            playEffectSoundByID(SOUND_POURINGWATER);
            setEffectSoundPlayed(true);
        }
    } else if (event.name == "sound") {
        playEffectSoundByID(event.intValue);
    }
}
