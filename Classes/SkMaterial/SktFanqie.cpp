/*
 * Builds the tomato actor from its table row, with no skeleton event listener.
 */
#include "SkMaterial/SktFanqie.h"

SktFanqie* SktFanqie::create() { return createMaterialKind<SktFanqie>(); }

bool SktFanqie::init() {
    return initInfo(ESKMATERIAL_TYPE_TOMATO) && initSkAni();
}

bool SktFanqie::initSkAni() { return createSkAniFromInfo(false); }
