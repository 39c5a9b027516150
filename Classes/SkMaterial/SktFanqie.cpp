#include "SkMaterial/SktFanqie.h"

SktFanqie* SktFanqie::create() {
    auto* actor = new SktFanqie();
    if (!actor->init()) {
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

bool SktFanqie::init() {
    return initInfo(ESKMATERIAL_TYPE_TOMATO) && initSkAni();
}

bool SktFanqie::initSkAni() { return createSkAniFromInfo(false); }
