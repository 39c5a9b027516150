#pragma once
// The ingredient actor of a jug of water: a stream at the "effect" bone; the pouring sound starts with its first "effect" event.
#include "SkMaterial/SktMaterialBase.h"

class SktWater : public SktMaterialBase {
public:
    // Autoreleased, or null when the kind has no row or its skeleton cannot be read.
    static SktWater* create();
    bool init();
    bool initSkAni() override;

protected:
    void skAniEventListener(int trackIndex, const SkAniEvent& event) override;
};
