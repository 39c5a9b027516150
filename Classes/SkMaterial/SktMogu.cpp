#include "SkMaterial/SktMogu.h"

SktMogu* SktMogu::create() {
    auto* actor = new SktMogu();
    if (!actor->init()) {
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

bool SktMogu::init() {
    return initInfo(ESKMATERIAL_TYPE_MUSHROOM) && initSkAni();
}

bool SktMogu::initSkAni() { return createSkAniFromInfo(false); }
