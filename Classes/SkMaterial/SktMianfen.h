#pragma once
// The ingredient actor of a bag of flour: dust at the "effect" bone; its "sound" events always play the flour sound.
#include "SkMaterial/SktMaterialBase.h"

class SktMianfen : public SktMaterialBase {
public:
    // Autoreleased, or null when the kind has no row or its skeleton cannot be read.
    static SktMianfen* create();
    bool init();
    bool initSkAni() override;

protected:
    void skAniEventListener(int trackIndex, const SkAniEvent& event) override;
};
