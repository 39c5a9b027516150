#pragma once
// The ingredient actor of a mushroom: stands on the desk and answers no skeleton events.
#include "SkMaterial/SktMaterialBase.h"

class SktMogu : public SktMaterialBase {
public:
    // Autoreleased, or null when the kind has no row or its skeleton cannot be read.
    static SktMogu* create();
    bool init();
    bool initSkAni() override;
};
