#pragma once
// The image set of the chosen fruit.
#include <string>
#include <vector>

enum EFRUIT_TYPE : int {
    EFRUIT_NONE = 0,
    EFRUIT_PINEAPPLE = 1,
    EFRUIT_STRAWBERRY = 2,
    EFRUIT_DRAGON_FRUIT = 3,
    EFRUIT_AVOCADO = 4,
    EFRUIT_APPLE = 5,
    EFRUIT_GREEN_GRAPE = 6,
};

#define KEL_PROPERTY(type, name)                             \
public:                                                      \
    virtual type get##name() const { return m_##name; }      \
    virtual void set##name(const type& value) { m_##name = value; } \
                                                             \
protected:                                                   \
    type m_##name

class FruitInfo {
public:
    virtual ~FruitInfo() = default;
    // Sets the type and, for 1..6, every image and animation name of that fruit;
    // any other value changes only the type.
    void refreschFruitInfoByType(EFRUIT_TYPE type);
    // The pictures the fruit is shown by once cut: its pieces on the board
    // and its pieces in the batter.
    std::vector<std::string> cutPictures() const {
        return {getFruitLeftImgName(), getFruitMiddleImgName(), getFruitRightImgName(), getFruitCutImgName(),
                getFruitDropImgName()};
    }

    KEL_PROPERTY(EFRUIT_TYPE, FruitType) = EFRUIT_NONE;
    KEL_PROPERTY(std::string, FruitImgName);
    KEL_PROPERTY(std::string, FruitLeftImgName);
    KEL_PROPERTY(std::string, FruitMiddleImgName);
    KEL_PROPERTY(std::string, FruitRightImgName);
    KEL_PROPERTY(std::string, FruitCutImgName);
    KEL_PROPERTY(std::string, FruitDropImgName);
    KEL_PROPERTY(std::string, FruitStirAniName);
    KEL_PROPERTY(int, FruitAniID) = 0;
    KEL_PROPERTY(int, FruitAniIdleID) = 0;
};
