#pragma once
// The ingredient actor of candy: stands on the desk and answers no skeleton events.
#include "SkMaterial/SktMaterialBase.h"

class SktCandy : public SktMaterialBase {
public:
    // Autoreleased, or null when the kind has no row or its skeleton cannot be read.
    static SktCandy* create();
    bool init();
    bool initSkAni() override;
};
