#pragma once
// The ingredient actor of a bag of sugar: grains at the "effect" bone; the spill sound follows its first "effect" event after 0.5 s.
#include "SkMaterial/SktMaterialBase.h"

class SktSugar : public SktMaterialBase {
public:
    // Autoreleased, or null when the kind has no row or its skeleton cannot be read.
    static SktSugar* create();
    bool init();
    bool initSkAni() override;

protected:
    void skAniEventListener(int trackIndex, const SkAniEvent& event) override;
};
