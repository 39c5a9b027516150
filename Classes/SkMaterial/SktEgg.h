#pragma once
// The ingredient actor of an egg: no particles; its "sound" events always play the egg-crack sound.
#include "SkMaterial/SktMaterialBase.h"

class SktEgg : public SktMaterialBase {
public:
    // Autoreleased, or null when the kind has no row or its skeleton cannot be read.
    static SktEgg* create();
    bool init();
    bool initSkAni() override;

protected:
    void skAniEventListener(int trackIndex, const SkAniEvent& event) override;
};
