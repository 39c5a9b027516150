#include "SkMaterial/SktCandy.h"

SktCandy* SktCandy::create() {
    auto* actor = new SktCandy();
    if (!actor->init()) {
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

bool SktCandy::init() {
    return initInfo(ESKMATERIAL_TYPE_CANDY) && initSkAni();
}

bool SktCandy::initSkAni() { return createSkAniFromInfo(false); }
