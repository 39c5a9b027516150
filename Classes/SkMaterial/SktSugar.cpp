#include "SkMaterial/SktSugar.h"

#include "SoundManager/SoundManage.h"
#include "kiln/actions/actions.h"

SktSugar* SktSugar::create() {
    auto* actor = new SktSugar();
    if (!actor->init()) {
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

bool SktSugar::init() {
    return initInfo(ESKMATERIAL_TYPE_SUGAR) && initSkAni();
}

bool SktSugar::initSkAni() { return createSkAniFromInfo(true); }

void SktSugar::skAniEventListener(int, const SkAniEvent& event) {
    if (event.name == "effect") {
        playEffectAtBone(event.stringValue);
        if (!isEffectSoundPlayed()) {
            // On the actor, so the spill sound is dropped if the sugar leaves the screen first.
            runAction(kiln::Sequence::create({kiln::DelayTime::create(0.5f),
                                              kiln::CallFunc::create([this] { playEffectSoundByID(SOUND_SPILLSUGER); })}));
            setEffectSoundPlayed(true);
        }
    } else if (event.name == "sound") {
        playEffectSoundByID(event.intValue);
    }
}
