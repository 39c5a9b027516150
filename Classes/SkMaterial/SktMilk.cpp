#include "SkMaterial/SktMilk.h"

#include "SoundManager/SoundManage.h"

SktMilk* SktMilk::create() {
    auto* actor = new SktMilk();
    if (!actor->init()) {
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

bool SktMilk::init() {
    return initInfo(ESKMATERIAL_TYPE_MILK) && initSkAni();
}

bool SktMilk::initSkAni() { return createSkAniFromInfo(true); }

void SktMilk::skAniEventListener(int, const SkAniEvent& event) {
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
