#include "Config/FruitInfo.h"

namespace {

struct FruitRow {
    const char* key;       // the fruit's key word
    const char* cutImg;    // mixed into the bowl
    const char* dropImg;   // chunks that drop into the bowl
    int aniID;
};

// Two names break their column's pattern and are used as they are: the
// pineapple's cut picture has a space before ".png" and the green grape's
// chunks are called "tizi".
const FruitRow kFruits[] = {
    {"boluo", "UI/dt_hunhejiaoban/hunhe_shuiguo_boluo .png", "UI/dt_hunhejiaoban/shuiguo_kuai_boluo.png", 29},
    {"caomei", "UI/dt_hunhejiaoban/hunhe_shuiguo_caomei.png", "UI/dt_hunhejiaoban/shuiguo_kuai_caomei.png", 30},
    {"huolongguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_huolongguo.png",
     "UI/dt_hunhejiaoban/shuiguo_kuai_huolongguo.png", 36},
    {"niuyouguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_niuyouguo.png", "UI/dt_hunhejiaoban/shuiguo_kuai_niuyouguo.png",
     33},
    {"pingguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_pingguo.png", "UI/dt_hunhejiaoban/shuiguo_kuai_pingguo.png", 34},
    {"qingti", "UI/dt_hunhejiaoban/hunhe_shuiguo_qingti.png", "UI/dt_hunhejiaoban/shuiguo_kuai_tizi.png", 28},
};

}  // namespace

void FruitInfo::refreschFruitInfoByType(EFRUIT_TYPE type) {
    m_FruitType = type;
    if (type < EFRUIT_PINEAPPLE || type > EFRUIT_GREEN_GRAPE) return;
    const FruitRow& row = kFruits[type - 1];
    std::string stem = std::string("UI/dt_shuiguo/ani_shuiguo_") + row.key;
    m_FruitImgName = stem + "_01.png";
    m_FruitLeftImgName = stem + "_02.png";
    m_FruitMiddleImgName = stem + "_03.png";
    m_FruitRightImgName = stem + "_04.png";
    m_FruitCutImgName = row.cutImg;
    m_FruitDropImgName = row.dropImg;
    m_FruitStirAniName = row.key;
    m_FruitAniID = row.aniID;
    m_FruitAniIdleID = row.aniID + 9;
}
