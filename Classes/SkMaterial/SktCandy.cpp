/*
 * Sets up the candy actor: the table row first, then the skeleton made from it.
 */
#include "SkMaterial/SktCandy.h"

SktCandy* SktCandy::create() { return createMaterialKind<SktCandy>(); }

bool SktCandy::init() {
    return initInfo(ESKMATERIAL_TYPE_CANDY) && initSkAni();
}

bool SktCandy::initSkAni() { return createSkAniFromInfo(false); }
