// The eating screen with a hand-made cake (a 200 x 140 opaque picture): the
// blow, the count-in, bites, the count of what is left and the completion
// rule, the refresh, and the screen's answers to a cake with nothing opaque
// and to a missing girl.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "Actors/SkGirl.h"
#include "Component/GraphicsBoard.h"
#include "Component/OpaqueSamples.h"
#include "Scene/SceneManager.h"
#include "Windows/EatWin.h"
#include "Windows/WindowsManager.h"
#include "finish_fixture.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/spine/skeleton_animation.h"

namespace {

using kiln::Vec2;

// Where the test cake lies on the screen (its picture centred on "Image_Cake").
const kiln::Rect kCakeArea(220, 500, 200, 140);

// The count as the screen's rule gives it, worked out here from a whole read-back.
int countLeft(EatWin* win, const SampleBand& band) {
    kiln::RenderTexture* canvas = win->getGraphicsBoard()->render_texture();
    kiln::RefPtr<kiln::Image> image = canvas->createImage(true);
    int n = 0;
    for (int x = band.xFrom; x <= band.xTo; ++x)
        for (int y = band.yFrom; y <= band.yTo; ++y) n += image->getPixel(x - 1, y - 1).a != 0;
    return n;
}

class EatTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        finish_test::usePictures();
        Player::getInstance()->setSelectCakeName("Test/cake.png");
    }
    void TearDown() override {
        WindowsManager::getInstance()->clearAllWindow();
        step();
        finish_test::forgetPictures();
        kiln::SkeletonAnimation::purgeDataCache();
        GameTest::TearDown();
    }

    EatWin* open() {
        startScene(SCENE_EAT);
        auto* win = dynamic_cast<EatWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_EAT));
        EXPECT_NE(win, nullptr);
        return win;
    }
    std::string girlAni(EatWin* win) { return win->getSkGirl()->getCurAniName(); }
    int eatSounds() const {
        int n = 0;
        for (const std::string& e : playedEffects()) n += e.find("sound_eat.") != std::string::npos;
        return n;
    }
    // Taps the cake and waits for the blow and the count-in to end.
    void blowAndCountIn(EatWin* win) {
        tap(Vec2(320, 540));
        for (int i = 0; i < 600 && !(win->getStarted() && win->getPanelDrawSth()->isTouchEnabled()); ++i) step();
        ASSERT_TRUE(win->getPanelDrawSth()->isTouchEnabled()) << "the count-in ended";
    }

    finish_test::PlayerKeeper keep_;
};

TEST_F(EatTest, TapsBeforeTheBlowOnlyRestartItAndTapsDuringTheCountInAreIgnored) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(girlAni(win), "liukoushui");
    int whole = countLeft(win, EatWin::kWholeBand);
    EXPECT_EQ(whole, 200 * 140) << "the cake is stamped whole";
    for (int i = 0; i < 3; ++i) {
        tap(Vec2(300, 520));
        advance(0.2);
        EXPECT_EQ(girlAni(win), "chuiqi");
        EXPECT_FALSE(win->getStarted());
    }
    EXPECT_EQ(countLeft(win, EatWin::kWholeBand), whole);
    EXPECT_EQ(eatSounds(), 0);
    // The blow ends: the candle goes out and slides off, the count-in begins.
    kiln::Vec2 candleAt = win->getImgCandle()->getPosition();
    advance(1.5);
    ASSERT_TRUE(win->getStarted());
    EXPECT_FALSE(win->getPanelDrawSth()->isTouchEnabled());
    EXPECT_TRUE(win->getImgTips()->isVisible());
    EXPECT_FALSE(win->getBtnReturn()->isVisible());
    tap(Vec2(300, 520));
    EXPECT_EQ(win->getBites(), 0);
    EXPECT_EQ(countLeft(win, EatWin::kWholeBand), whole);
    advance(1.3);
    EXPECT_TRUE(win->getPanelDrawSth()->isTouchEnabled());
    EXPECT_FALSE(win->getImgTips()->isVisible());
    EXPECT_TRUE(win->getImgCandle()->getChildren().empty()) << "the flame is gone";
    EXPECT_FLOAT_EQ(win->getImgCandle()->getPositionX(), candleAt.x + 400);
    tap(Vec2(300, 520));
    EXPECT_EQ(win->getBites(), 1);
    EXPECT_EQ(eatSounds(), 1);
    EXPECT_EQ(girlAni(win), "chi");
    EXPECT_LT(countLeft(win, EatWin::kWholeBand), whole);
}

TEST_F(EatTest, TheCakeIsEatenAsSoonAsLessThanATenthOfItsBaselineIsLeft) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    blowAndCountIn(win);
    EXPECT_EQ(win->getTargetCount(), countLeft(win, EatWin::kBaselineBand) / 10) << "a tenth, truncated";
    EXPECT_EQ(win->getCurCount(), countLeft(win, EatWin::kWholeBand));
    bool wasEaten = false;
    for (float y = kCakeArea.maxY(); y >= kCakeArea.minY() - 10 && !wasEaten; y -= 25) {
        for (float x = kCakeArea.minX(); x <= kCakeArea.maxX() + 10 && !wasEaten; x += 35) {
            tap(Vec2(x, y));
            int left = countLeft(win, EatWin::kWholeBand);
            ASSERT_EQ(win->getCurCount(), left) << "the count after a bite at " << x << ", " << y;
            EXPECT_EQ(win->isEaten(), left < win->getTargetCount()) << left << " left";
            wasEaten = win->isEaten();
        }
    }
    ASSERT_TRUE(wasEaten);
    EXPECT_EQ(girlAni(win), "daxiao");
    EXPECT_TRUE(win->getBtnReturn()->isVisible());
    EXPECT_TRUE(findWidget("Button_Refresh")->isVisible());
    EXPECT_EQ(Player::getInstance()->getBitesTaken(), win->getBites());
    EXPECT_TRUE(Player::getInstance()->isChosen(ECAKE_CHOICE_BITES));
    // A bite on an empty spot still crunches, crumbles and counts.
    int sounds = eatSounds();
    tap(Vec2(40, 100));
    EXPECT_EQ(eatSounds(), sounds + 1);
    EXPECT_NE(win->getMLayout()->getChildByTag(EatWin::kCrumbsTag), nullptr);
    EXPECT_EQ(win->getCurCount(), countLeft(win, EatWin::kWholeBand));
}

TEST_F(EatTest, RandomBitesCountTheSameAsAWholeReadBack) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    blowAndCountIn(win);
    std::mt19937 random(13);
    std::uniform_real_distribution<float> x(-20, 660), y(-20, 980), onCake(0, 1);
    for (int i = 0; i < 40; ++i) {
        // Half the bites on the cake, the others anywhere, edges and corners included.
        Vec2 at = i % 2 ? Vec2(kCakeArea.minX() + onCake(random) * kCakeArea.size.width,
                               kCakeArea.minY() + onCake(random) * kCakeArea.size.height)
                        : Vec2(x(random), y(random));
        tap(at);
        ASSERT_EQ(win->getCurCount(), win->gettOpacityIsNotEqualZeroPointCount()) << "bite " << i;
    }
}

TEST_F(EatTest, RefreshGivesAWholeCakeAndABlowAndRefusesBitesUntilTheNextStart) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    kiln::Vec2 candleAt = win->getImgCandle()->getPosition();
    int whole = countLeft(win, EatWin::kWholeBand);
    blowAndCountIn(win);
    for (float y = kCakeArea.maxY(); y >= kCakeArea.minY() && !win->isEaten(); y -= 40)
        for (float x = kCakeArea.minX(); x <= kCakeArea.maxX() && !win->isEaten(); x += 40) tap(Vec2(x, y));
    ASSERT_TRUE(win->isEaten());
    int bites = win->getBites();

    tap(centreOf(findWidget("Button_Refresh")));
    EXPECT_EQ(countLeft(win, EatWin::kWholeBand), whole) << "the whole cake again";
    EXPECT_EQ(girlAni(win), "chuiqi");
    EXPECT_EQ(win->getImgCandle()->getPosition(), candleAt);
    EXPECT_FALSE(win->getImgCandle()->getChildren().empty()) << "a new flame";
    // A tap during this blow neither paints nor bites, and does not stop the blow.
    tap(Vec2(320, 540));
    EXPECT_EQ(win->getBites(), bites);
    EXPECT_EQ(countLeft(win, EatWin::kWholeBand), whole);
    EXPECT_EQ(girlAni(win), "chuiqi");
    // The blow ends, a new count-in measures the new cake, and bites take again.
    for (int i = 0; i < 600 && !win->getPanelDrawSth()->isTouchEnabled(); ++i) step();
    for (int i = 0; i < 600 && win->getBitesRefused(); ++i) step();
    ASSERT_FALSE(win->getBitesRefused());
    EXPECT_EQ(win->getTargetCount(), countLeft(win, EatWin::kBaselineBand) / 10);
    EXPECT_FALSE(win->isEaten());
    tap(Vec2(320, 540));
    EXPECT_EQ(win->getBites(), bites + 1);
    EXPECT_EQ(win->getCurCount(), countLeft(win, EatWin::kWholeBand));
}

TEST_F(EatTest, ACakeWithNothingOpaqueCountsAsEatenAtOnce) {
    Player::getInstance()->setSelectCakeName("Test/empty.png");
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    blowAndCountIn(win);
    step();
    EXPECT_EQ(win->getTargetCount(), 0);
    EXPECT_TRUE(win->isEaten());
    EXPECT_EQ(girlAni(win), "daxiao");
    EXPECT_TRUE(win->getBtnReturn()->isVisible());
    EXPECT_TRUE(findWidget("Button_Refresh")->isVisible());
    EXPECT_TRUE(logged("counts as eaten at once", kiln::LogLevel::Warning));
    pressBack();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
}

TEST_F(EatTest, WithoutTheGirlTheCandleIsStillBlownOutAndTheCakeEaten) {
    std::string dir = finish_test::pictureRoot() + "/nogirl";
    kiln::FileUtils::createDirectories(dir + "/Ani");
    std::ofstream(dir + "/Ani/chidangao.json") << "{ this is not a skeleton";
    kiln::FileUtils::instance().addSearchPath(dir, true);
    kiln::SkeletonAnimation::purgeDataCache();
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(logged("SkGirl: skeleton \"Ani/chidangao.json\"", kiln::LogLevel::Error));
    blowAndCountIn(win);
    for (float y = kCakeArea.maxY(); y >= kCakeArea.minY() && !win->isEaten(); y -= 40)
        for (float x = kCakeArea.minX(); x <= kCakeArea.maxX() && !win->isEaten(); x += 40) tap(Vec2(x, y));
    EXPECT_TRUE(win->isEaten());
}

TEST_F(EatTest, ReturnAndTheBackKeyGoBackToTheFinishedCake) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    tap(centreOf(findWidget("Button_Return")));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
    open();
    pressBack();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
}

}  // namespace
