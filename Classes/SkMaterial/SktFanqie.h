#pragma once
// The ingredient actor of a tomato: stands on the desk and answers no skeleton events.
#include "SkMaterial/SktMaterialBase.h"

class SktFanqie : public SktMaterialBase {
public:
    // Autoreleased, or null when the kind has no row or its skeleton cannot be read.
    static SktFanqie* create();
    bool init();
    bool initSkAni() override;
};
