// The cake being made: start values, the fruit table with its two odd names,
// and the decoration list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Config/Player.h"

namespace {

// Exercises the one shared Player through its setters, the fruit table lookup, the decoration list
// and the text summary. The tests use no fixture and do not put the Player back, so what one sets
// is still there for a later one in the same process. The start-value test therefore needs a
// Player nobody has changed, and the summary test one with no choice marked yet. Tests in between
// first set the state they rely on.
TEST(Player, BeforeAnyChoiceTheFirstMouldPlateAndCandleAreDrawn) {
    Player* player = Player::getInstance();
    EXPECT_EQ(player->getSelectCakeMoldTag(), 301);
    EXPECT_EQ(player->getSelectCakeName(), "UI/dt_muju/moju_wancheng_1.png");
    EXPECT_EQ(player->getSelectCakeShadowName(), "UI/dt_muju/moju_wancheng_1_sd.png");
    EXPECT_EQ(player->getSelectCakePourName(), "UI/dt_muju/moju_1_dao.png");
    EXPECT_EQ(player->getSelectCakeMoldName(), "UI/dt_muju/moju_1.png");
    EXPECT_EQ(player->getSelectSaucerName(), "UI/dt_tuopan/tuopan_init.png");
    EXPECT_EQ(player->getSelectCandleTag(), 901);
    EXPECT_EQ(player->getSelectCandleName(), "UI/dt_zhuangshi/lazhu_01.png");
    EXPECT_EQ(player->getSelectBgName(), "UI/dt_chidangao/bg_06.jpg");
    EXPECT_TRUE(player->getVecDecInfo().empty());
}

// One expected row of the table. The cut and drop pictures are full paths because two of them
// cannot be built from the key; the other names are.
struct Fruit {
    int type;
    const char* key;
    const char* cut;
    const char* drop;
    int ani;
};

class FruitTableTest : public ::testing::TestWithParam<Fruit> {};

TEST_P(FruitTableTest, FillsEveryNameOfTheFruit) {
    const Fruit& f = GetParam();
    Player::getInstance()->refreshFruitInfoByIndex(f.type);
    FruitInfo* info = Player::getInstance()->getFruitInfo();
    // For key "caomei" the stem is "UI/dt_shuiguo/ani_shuiguo_caomei", and the suffixes _01 to _04
    // select the whole, left, middle and right pictures.
    std::string stem = std::string("UI/dt_shuiguo/ani_shuiguo_") + f.key;
    EXPECT_EQ(info->getFruitType(), f.type);
    EXPECT_EQ(info->getFruitImgName(), stem + "_01.png");
    EXPECT_EQ(info->getFruitLeftImgName(), stem + "_02.png");
    EXPECT_EQ(info->getFruitMiddleImgName(), stem + "_03.png");
    EXPECT_EQ(info->getFruitRightImgName(), stem + "_04.png");
    EXPECT_EQ(info->getFruitCutImgName(), f.cut);
    EXPECT_EQ(info->getFruitDropImgName(), f.drop);
    EXPECT_EQ(info->getFruitStirAniName(), f.key);
    EXPECT_EQ(info->getFruitAniID(), f.ani);
    // The idle animation sits nine above the fruit's own id, so 29 pairs with 38 and 28 with 37.
    EXPECT_EQ(info->getFruitAniIdleID(), f.ani + 9);
}

// Animation ids do not follow the fruit type: type 3 has 36 while type 4 has 33. Each row must
// state its own id, and a new fruit needs a row here.
INSTANTIATE_TEST_SUITE_P(
    Fruits, FruitTableTest,
    ::testing::Values(
        // The pineapple's cut picture has a space before ".png"; the grape's chunks are "tizi".
        Fruit{1, "boluo", "UI/dt_hunhejiaoban/hunhe_shuiguo_boluo .png", "UI/dt_hunhejiaoban/shuiguo_kuai_boluo.png", 29},
        Fruit{2, "caomei", "UI/dt_hunhejiaoban/hunhe_shuiguo_caomei.png", "UI/dt_hunhejiaoban/shuiguo_kuai_caomei.png",
              30},
        Fruit{3, "huolongguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_huolongguo.png",
              "UI/dt_hunhejiaoban/shuiguo_kuai_huolongguo.png", 36},
        Fruit{4, "niuyouguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_niuyouguo.png",
              "UI/dt_hunhejiaoban/shuiguo_kuai_niuyouguo.png", 33},
        Fruit{5, "pingguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_pingguo.png",
              "UI/dt_hunhejiaoban/shuiguo_kuai_pingguo.png", 34},
        Fruit{6, "qingti", "UI/dt_hunhejiaoban/hunhe_shuiguo_qingti.png", "UI/dt_hunhejiaoban/shuiguo_kuai_tizi.png",
              28}));

TEST(Player, AFruitOutsideTheTableChangesOnlyTheType) {
    Player* player = Player::getInstance();
    // Loading a known fruit first gives the leftover names and id a definite value to be compared
    // with below.
    player->refreshFruitInfoByIndex(EFRUIT_STRAWBERRY);
    // 0 and 7 lie just outside the valid types 1 to 6. After such a call the type no longer
    // matches the names, which still belong to the strawberry.
    for (int bad : {0, 7, -1}) {
        SCOPED_TRACE(bad);
        player->refreshFruitInfoByIndex(bad);
        FruitInfo* info = player->getFruitInfo();
        EXPECT_EQ(info->getFruitType(), bad);
        EXPECT_EQ(info->getFruitImgName(), "UI/dt_shuiguo/ani_shuiguo_caomei_01.png");
        EXPECT_EQ(info->getFruitDropImgName(), "UI/dt_hunhejiaoban/shuiguo_kuai_caomei.png");
        EXPECT_EQ(info->getFruitAniID(), 30);
    }
}

TEST(Player, TheDecorationListIsReplacedAsAWhole) {
    Player* player = Player::getInstance();
    Player::DecInfoList first;
    for (int i = 0; i < 3; ++i) {
        auto info = std::make_unique<DecorativeInfo>();
        info->setDecorativeType(EDECORATIVE_CREAM);
        info->setImgName("cream_" + std::to_string(i));
        info->setnOrder(i);
        // The list takes ownership, so info is null from here on and must be filled in before this
        // line.
        first.push_back(std::move(info));
    }
    player->updateDecInfo(std::move(first));
    ASSERT_EQ(player->getVecDecInfo().size(), 3u);
    EXPECT_EQ(player->getVecDecInfo()[2]->getImgName(), "cream_2");

    Player::DecInfoList second;
    auto fruit = std::make_unique<DecorativeInfo>();
    fruit->setDecorativeType(EDECORATIVE_FRUIT);
    fruit->setPos(kiln::Vec2(10, 20));
    fruit->setfScale(1.5f);
    fruit->setfRotate(-30);
    second.push_back(std::move(fruit));
    player->updateDecInfo(std::move(second));
    // One entry, not four: the three creams are dropped rather than added to.
    ASSERT_EQ(player->getVecDecInfo().size(), 1u);
    // This refers to a record owned by the player's list, so it must not be read once
    // updateDecInfo is called again.
    const DecorativeInfo& kept = *player->getVecDecInfo()[0];
    EXPECT_EQ(kept.getDecorativeType(), EDECORATIVE_FRUIT);
    EXPECT_EQ(kept.getPos().x, 10);
    EXPECT_EQ(kept.getfScale(), 1.5f);
    // The order was never set on this record, so it reads the default 0.
    EXPECT_EQ(kept.getnOrder(), 0);

    player->updateDecInfo({});
    EXPECT_TRUE(player->getVecDecInfo().empty());
    // Clearing a list that is already empty is allowed and leaves it empty.
    player->clearAllDecInfo();
    EXPECT_TRUE(player->getVecDecInfo().empty());
}

TEST(Player, ANewDecorationRecordIsEmpty) {
    DecorativeInfo info;
    EXPECT_EQ(info.getDecorativeType(), EDECORATIVE_NONE);
    EXPECT_EQ(info.getImgName(), "");
    EXPECT_EQ(info.getPos().x, 0);
    EXPECT_EQ(info.getPos().y, 0);
    // Scale starts at 0, not 1, so whoever fills a record has to set it explicitly.
    EXPECT_EQ(info.getfScale(), 0);
    EXPECT_EQ(info.getfRotate(), 0);
    EXPECT_EQ(info.getnColorTag(), 0);
}

}  // namespace

TEST(Player, TheCakeSummaryShowsOnlyWhatWasChosen) {
    Player* player = Player::getInstance();
    // Mould, plate and candle have start values, yet they show as "-": the summary goes by
    // markChosen, not by whether a value is present.
    EXPECT_EQ(player->describeCake(), "cake: fruit - tool - mould - plate - decorations - candle - bites -");
    player->refreshFruitInfoByIndex(EFRUIT_STRAWBERRY);
    player->markChosen(ECAKE_CHOICE_FRUIT);
    player->setSelectSaucerName("UI/dt_tuopan/tuopan_03.png");
    player->markChosen(ECAKE_CHOICE_PLATE);
    player->setBitesTaken(7);
    player->markChosen(ECAKE_CHOICE_BITES);
    // The plate is printed without folder and extension, so "UI/dt_tuopan/tuopan_03.png" becomes
    // "tuopan_03". The fruit appears under its table key, and parts never marked keep their dash.
    EXPECT_EQ(player->describeCake(), "cake: fruit caomei tool - mould - plate tuopan_03 decorations - candle - bites 7");
}
