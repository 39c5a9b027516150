/*
 * Builds the water actor and passes its skeleton events to answerPourEvent, which runs the pouring
 * sound only once.
 */
#include "SkMaterial/SktWater.h"

#include "SoundManager/SoundManage.h"

SktWater* SktWater::create() { return createMaterialKind<SktWater>(); }

bool SktWater::init() {
    return initInfo(ESKMATERIAL_TYPE_WATER) && initSkAni();
}

bool SktWater::initSkAni() { return createSkAniFromInfo(true); }

void SktWater::skAniEventListener(int, const SkAniEvent& event) {
    answerPourEvent(event, [this] { playEffectSoundByID(SOUND_POURINGWATER); });
}
