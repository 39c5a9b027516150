/*
 * Builds the flour actor with a listening skeleton and answers its events itself instead of
 * through answerPourEvent.
 */
#include "SkMaterial/SktMianfen.h"

#include "SoundManager/SoundManage.h"

SktMianfen* SktMianfen::create() { return createMaterialKind<SktMianfen>(); }

bool SktMianfen::init() {
    return initInfo(ESKMATERIAL_TYPE_FLOUR) && initSkAni();
}

bool SktMianfen::initSkAni() { return createSkAniFromInfo(true); }

void SktMianfen::skAniEventListener(int, const SkAniEvent& event) {
    if (event.name == "effect") {
        playEffectAtBone(event.stringValue);
    } else if (event.name == "sound") {
        // The id carried by the event is ignored, and each such event plays.
        playEffectSoundByID(SOUND_DAOMIANFEN);
    }
}
