/*
 * Builds the milk actor and passes its skeleton events to answerPourEvent, with the pouring sound
 * as the one-time first effect.
 */
#include "SkMaterial/SktMilk.h"

#include "SoundManager/SoundManage.h"

SktMilk* SktMilk::create() { return createMaterialKind<SktMilk>(); }

bool SktMilk::init() {
    return initInfo(ESKMATERIAL_TYPE_MILK) && initSkAni();
}

bool SktMilk::initSkAni() { return createSkAniFromInfo(true); }

void SktMilk::skAniEventListener(int, const SkAniEvent& event) {
    answerPourEvent(event, [this] { playEffectSoundByID(SOUND_POURINGWATER); });
}
