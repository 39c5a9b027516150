#include "SkMaterial/SktSugar.h"

#include "SoundManager/SoundManage.h"
#include "kiln/actions/actions.h"

SktSugar* SktSugar::create() { return createMaterialKind<SktSugar>(); }

bool SktSugar::init() {
    return initInfo(ESKMATERIAL_TYPE_SUGAR) && initSkAni();
}

bool SktSugar::initSkAni() { return createSkAniFromInfo(true); }

void SktSugar::skAniEventListener(int, const SkAniEvent& event) {
    answerPourEvent(event, [this] {
        // On the actor, so the spill sound is dropped if the sugar leaves the screen first.
        runAction(kiln::Sequence::create(
            {kiln::DelayTime::create(0.5f), kiln::CallFunc::create([this] { playEffectSoundByID(SOUND_SPILLSUGER); })}));
    });
}
