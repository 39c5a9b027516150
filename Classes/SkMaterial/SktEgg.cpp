#include "SkMaterial/SktEgg.h"

#include "SoundManager/SoundManage.h"

SktEgg* SktEgg::create() {
    auto* actor = new SktEgg();
    if (!actor->init()) {
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

bool SktEgg::init() {
    return initInfo(ESKMATERIAL_TYPE_EGG) && initSkAni();
}

bool SktEgg::initSkAni() { return createSkAniFromInfo(true); }

void SktEgg::skAniEventListener(int, const SkAniEvent& event) {
    if (event.name == "sound") playEffectSoundByID(SOUND_KICKEGG);
}
