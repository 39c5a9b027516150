/*
 * Sets up the egg actor from its table row, then its skeleton, and plays SOUND_KICKEGG on
 * animation events named "sound".
 */
#include "SkMaterial/SktEgg.h"

#include "SoundManager/SoundManage.h"

SktEgg* SktEgg::create() { return createMaterialKind<SktEgg>(); }

bool SktEgg::init() {
    return initInfo(ESKMATERIAL_TYPE_EGG) && initSkAni();
}

bool SktEgg::initSkAni() { return createSkAniFromInfo(true); }

void SktEgg::skAniEventListener(int, const SkAniEvent& event) {
    if (event.name == "sound") playEffectSoundByID(SOUND_KICKEGG);
}
