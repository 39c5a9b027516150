// Broken decorating content: a candle-panel child with a tag that is not a
// candle's, an item whose piece picture is missing, a mould the layout has no
// cake for, a cream base without its picture. Logged; nothing crashes and
// Player keeps what it had.
#include <gtest/gtest.h>

#include <string>

#include "Component/DecorativeManager.h"
#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "Windows/SelectCandleWin.h"
#include "Windows/WindowsManager.h"
#include "Windows/ZhuangshiWin.h"
#include "kiln/files/file_utils.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

// Breaks one piece of content at a time, either by editing a shipped layout or by giving Player a
// mould the layout does not cover, then drives the real screens by touch. useLayout() has to run
// before startScene(), so that the window is built from the edited copy. Each test looks for the
// logged message and then checks that Player and the remaining items still behave. TearDown()
// undoes the search path and the Player values, which outlive a single test.
class DecorBadInputTest : public game_test::GameTest {
protected:
    // The shipped layout with `from` replaced by `to`, put in front of the assets.
    void useLayout(const std::string& file, const std::string& from, const std::string& to) {
        // Read through the current search path, so a second call in one test would start from the
        // copy already edited.
        std::string text = kiln::FileUtils::instance().readText(file);
        ASSERT_FALSE(text.empty()) << file;
        size_t at = text.find(from);
        // A fatal failure here leaves only this helper; the calling test carries on after it.
        ASSERT_NE(at, std::string::npos) << from;
        // Only the first match is replaced, so the searched text should be specific enough to hit
        // the intended widget.
        text.replace(at, from.size(), to);
        std::string dir = game_test::testDataDir() + "/layout-" + std::to_string(++overrides_);
        kiln::FileUtils::createDirectories(dir + "/UI");
        kiln::FileUtils::writeFileAtomically(dir + "/" + file, text);
        // The edited folder comes first and wins for its one file; everything else is still found
        // in the asset root.
        kiln::FileUtils::instance().setSearchPaths({dir, game_test::assetRoot()});
    }
    void TearDown() override {
        DecorativeManager::getInstance()->clearAllDec();
        kiln::FileUtils::instance().setSearchPaths({game_test::assetRoot()});
        Player::getInstance()->setSelectCakeMoldTag(301);
        Player::getInstance()->setSelectCakeName("UI/dt_muju/moju_wancheng_1.png");
        GameTest::TearDown();
    }
    int overrides_ = 0;
};

TEST_F(DecorBadInputTest, AChildWithoutACandleTagCannotBeDragged) {
    useLayout("UI/UI_SelectCandleWin.json", "\"tag\": 908", "\"tag\": 850");
    // A known choice that differs from the dragged candle, so that the check at the end can show
    // it was left alone.
    Player::getInstance()->setSelectCandleTag(901);
    startScene(SCENE_SELECT_CANDLE);
    auto* win = dynamic_cast<SelectCandleWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_CANDLE));
    ASSERT_NE(win, nullptr);
    // Changing tag 908 to 850 takes one candle out of the list, which leaves seven.
    EXPECT_EQ(win->getCandles().size(), 7u);
    EXPECT_TRUE(logged("it cannot be dragged", kiln::LogLevel::Warning));
    kiln::ui::Widget* stranger = findWidget("Image_Candle_8");
    ASSERT_NE(stranger, nullptr);
    Vec2 home = stranger->getPosition();
    drag(centreOf(stranger), centreOf(win->getImgCandle()), 10);
    // Leaves time for a slide home, so the position is compared at rest.
    advance(1.2);
    EXPECT_EQ(stranger->getPosition(), home);
    EXPECT_EQ(Player::getInstance()->getSelectCandleTag(), 901);
    EXPECT_FALSE(win->getBtnNext()->isVisible());
}

TEST_F(DecorBadInputTest, AnItemWithoutItsPiecePictureMakesNoPiece) {
    // Only the tag changes, so the widget is still found as Image_Item_507. The picture number
    // follows the tag: 599 gives 99, hence dangaohua_099.png.
    useLayout("UI/UI_ZhuangshiWin.json", "\"tag\": 507", "\"tag\": 599");
    startScene(SCENE_DECORATIVE);
    auto* win = dynamic_cast<ZhuangshiWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_ZHUANGSHI));
    ASSERT_NE(win, nullptr);
    // The screen opens on the cream bases; one press brings up the list with the 5xx items.
    tap(centreOf(findWidget("Button_Next")));
    tap(centreOf(findWidget("Image_Item_507")));
    EXPECT_TRUE(logged("no piece picture \"UI/dt_zhuangshi/dangaohua_099.png\"", kiln::LogLevel::Error));
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 0u);
    tap(centreOf(findWidget("Image_Item_501")));
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 1u) << "the other items still work";
}

TEST_F(DecorBadInputTest, AMouldWithoutACakeInTheLayoutShowsPlayersCakeAndKeepsIt) {
    // Tag 309 stands for mould 9, which is where the 9 in Image_Cake_Shadow_9 and the 09 in
    // dangao_09_01.png come from. Player's cake name deliberately belongs to mould 1, so showing
    // or keeping it cannot be confused with a picture built from the tag.
    Player::getInstance()->setSelectCakeMoldTag(309);
    Player::getInstance()->setSelectCakeName("UI/dt_dangaopeizhuangshi/dangao_01_03.png");
    startScene(SCENE_DECORATIVE);
    auto* win = dynamic_cast<ZhuangshiWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_ZHUANGSHI));
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->getImgCake(), nullptr);
    EXPECT_TRUE(logged("no \"Image_Cake_Shadow_9\"", kiln::LogLevel::Error));
    EXPECT_TRUE(win->getImgCake()->hasTexture());
    // Mould 9 has no cream-base pictures: the cake stays as it is.
    tap(centreOf(findWidget("Image_Item_401")));
    EXPECT_TRUE(logged("no cream-base picture \"UI/dt_dangaopeizhuangshi/dangao_09_01.png\"", kiln::LogLevel::Error));
    EXPECT_EQ(Player::getInstance()->getSelectCakeName(), "UI/dt_dangaopeizhuangshi/dangao_01_03.png");
    // Pieces still go on it.
    tap(centreOf(findWidget("Button_Next")));
    tap(centreOf(findWidget("Image_Item_502")));
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 1u);
}

}  // namespace
