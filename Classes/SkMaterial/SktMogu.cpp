/*
 * Builds the mushroom actor from its table row, with no skeleton event listener.
 */
#include "SkMaterial/SktMogu.h"

SktMogu* SktMogu::create() { return createMaterialKind<SktMogu>(); }

bool SktMogu::init() {
    return initInfo(ESKMATERIAL_TYPE_MUSHROOM) && initSkAni();
}

bool SktMogu::initSkAni() { return createSkAniFromInfo(false); }
