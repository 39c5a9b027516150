#pragma once
// The record of one decoration placed on the cake.
#include <string>

#include "Config/FruitInfo.h"
#include "kiln/base/geometry.h"

// The kind of decoration: a decorating item's tag / 100.
enum EDECORATIVE_TYPE : int {
    EDECORATIVE_NONE = 0,
    EDECORATIVE_CAKE_BASE = 4,
    EDECORATIVE_CREAM = 5,
    EDECORATIVE_FRUIT = 6,
    EDECORATIVE_ORNAMENT = 7,
};

class DecorativeInfo {
public:
    virtual ~DecorativeInfo() = default;

    KEL_PROPERTY(EDECORATIVE_TYPE, DecorativeType) = EDECORATIVE_NONE;
    KEL_PROPERTY(std::string, ImgName);
    KEL_PROPERTY(kiln::Vec2, Pos);
    KEL_PROPERTY(float, fScale) = 0;
    KEL_PROPERTY(float, fRotate) = 0;
    KEL_PROPERTY(int, nOrder) = 0;
    KEL_PROPERTY(int, nColorTag) = 0;
};
