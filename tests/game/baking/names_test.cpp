// The picture names the mould, oven and plate screens derive from a tag.
#include <gtest/gtest.h>

#include "Windows/BakingNames.h"

namespace {

// Checks the naming rule one tag at a time: the tag's last two digits become a plain number, and
// each kind of picture puts its own text around it. Mould, pour, cake and shadow names use the
// number as it is, while bake stages and saucers put a fixed 0 in front. That 0 is not padding to
// two digits, so 312 gives 12 for the mould but 012 for the saucer.
TEST(BakingNames, EveryNameComesFromTheTagsLastTwoDigitsWithTheZerosOfItsKind) {
    struct Case {
        int tag;
        const char* mould;
        const char* pour;
        const char* cake;
        const char* shadow;
        const char* stage3;
        const char* saucer;
    };
    // 399 is the largest number two digits can give, 99, and 504 shows that the hundreds are
    // dropped whatever they are.
    const Case cases[] = {
        {301, "UI/dt_muju/moju_1.png", "UI/dt_muju/moju_1_dao.png", "UI/dt_muju/moju_wancheng_1.png",
         "UI/dt_muju/moju_wancheng_1_sd.png", "UI/dt_muju/moju_01_kao_03.png", "UI/dt_tuopan/tuopan_01.png"},
        {305, "UI/dt_muju/moju_5.png", "UI/dt_muju/moju_5_dao.png", "UI/dt_muju/moju_wancheng_5.png",
         "UI/dt_muju/moju_wancheng_5_sd.png", "UI/dt_muju/moju_05_kao_03.png", "UI/dt_tuopan/tuopan_05.png"},
        // a two-digit number keeps the kind's zero in front of it
        {312, "UI/dt_muju/moju_12.png", "UI/dt_muju/moju_12_dao.png", "UI/dt_muju/moju_wancheng_12.png",
         "UI/dt_muju/moju_wancheng_12_sd.png", "UI/dt_muju/moju_012_kao_03.png", "UI/dt_tuopan/tuopan_012.png"},
        // tags a hundred apart name the same pictures
        {401, "UI/dt_muju/moju_1.png", "UI/dt_muju/moju_1_dao.png", "UI/dt_muju/moju_wancheng_1.png",
         "UI/dt_muju/moju_wancheng_1_sd.png", "UI/dt_muju/moju_01_kao_03.png", "UI/dt_tuopan/tuopan_01.png"},
        {504, "UI/dt_muju/moju_4.png", "UI/dt_muju/moju_4_dao.png", "UI/dt_muju/moju_wancheng_4.png",
         "UI/dt_muju/moju_wancheng_4_sd.png", "UI/dt_muju/moju_04_kao_03.png", "UI/dt_tuopan/tuopan_04.png"},
        {399, "UI/dt_muju/moju_99.png", "UI/dt_muju/moju_99_dao.png", "UI/dt_muju/moju_wancheng_99.png",
         "UI/dt_muju/moju_wancheng_99_sd.png", "UI/dt_muju/moju_099_kao_03.png", "UI/dt_tuopan/tuopan_099.png"},
        // an untagged widget (-1) names picture 0, not "-1"
        {-1, "UI/dt_muju/moju_0.png", "UI/dt_muju/moju_0_dao.png", "UI/dt_muju/moju_wancheng_0.png",
         "UI/dt_muju/moju_wancheng_0_sd.png", "UI/dt_muju/moju_00_kao_03.png", "UI/dt_tuopan/tuopan_00.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(BakingNames::mouldName(c.tag), c.mould);
        EXPECT_EQ(BakingNames::pourName(c.tag), c.pour);
        EXPECT_EQ(BakingNames::cakeName(c.tag), c.cake);
        EXPECT_EQ(BakingNames::cakeShadowName(c.tag), c.shadow);
        // The stage has a fixed 0 of its own, so stage 3 ends in _kao_03.
        EXPECT_EQ(BakingNames::bakeStageName(c.tag, 3), c.stage3);
        EXPECT_EQ(BakingNames::saucerName(c.tag), c.saucer);
    }
    // The prefix already ends in the stage's 0, so a caller adds just the digit and the extension:
    // 301 gives UI/dt_muju/moju_01_kao_0, and adding 2.png completes stage 2.
    EXPECT_EQ(BakingNames::bakeStagePrefix(301) + "2.png", "UI/dt_muju/moju_01_kao_02.png");
}

}  // namespace
