// The two screens with broken ingredient data: a missing row, a table that
// is not an array, a skeleton without its touch shape (for an ingredient
// with a spot and for one without). Nothing crashes, the
// failures are logged and the screen can still be left.
#include <gtest/gtest.h>

#include "Scene/SceneManager.h"
#include "SkMaterial/SktMaterialManager.h"
#include "Windows/DeskWin.h"
#include "Windows/SelectMaterial.h"
#include "Windows/WindowsManager.h"
#include "fixture_table.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

class BadInputTest : public game_test::GameTest {
protected:
    void TearDown() override {
        SktMaterialManager::getInstance()->clearAllMaterial();
        step();
        cooking_test::useTable("");
        GameTest::TearDown();
    }
};

TEST_F(BadInputTest, ADeskThatCanNeverBeFinishedCanStillBeLeftWithItsReturnButton) {
    struct Case {
        const char* table;
        const char* logLine;
        size_t actors;
    };
    const Case cases[] = {
        {"notarray", "Assert failed: m_pMaterialInfo must not be null!!!", 0},  // no ingredient at all
        {"nomilkshape", "has no bounding box \"001\" in slot \"001\"", 8},      // the milk can never be picked up
    };
    for (const Case& c : cases) {
        cooking_test::useTable(c.table);
        clearLog();
        startScene(SCENE_GATE);
        ASSERT_NE(WindowsManager::getInstance()->findWindow(EWINDOW_DESK), nullptr) << c.table;
        EXPECT_EQ(SktMaterialManager::getInstance()->getMaterials().size(), c.actors) << c.table;
        EXPECT_TRUE(logged(c.logLine)) << c.table;
        ASSERT_TRUE(findWidget("Button_Return")->isVisible()) << "shown at once: the desk can never be finished, "
                                                              << c.table;
        tap(centreOf(findWidget("Image_Gate_Close")));
        tap(centreOf(findWidget("Button_Return")));
        EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_MAIN) << c.table;
        SktMaterialManager::getInstance()->clearAllMaterial();
        step();
    }
}

TEST_F(BadInputTest, OnTheDeskAMissingRowOrTouchShapeLeavesOnlyThatIngredientOut) {
    cooking_test::useTable("good");  // candy has no row, the mushroom no touch shape
    startScene(SCENE_GATE);
    SktMaterialManager* manager = SktMaterialManager::getInstance();
    EXPECT_EQ(manager->getMaterials().size(), 7u);
    EXPECT_EQ(manager->findMaterial(ESKMATERIAL_TYPE_CANDY), nullptr);
    EXPECT_TRUE(findWidget("Button_Return")->isVisible()) << "the desk cannot know it will finish";
    SktMaterialBase* mushroom = manager->findMaterial(ESKMATERIAL_TYPE_MUSHROOM);
    ASSERT_NE(mushroom, nullptr);
    tap(centreOf(findWidget("Image_Gate_Close")));
    Vec2 at = mushroom->getPosition() + Vec2(0, 30);
    drag(at, at + Vec2(0, -300), 10);
    EXPECT_EQ(mushroom->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
    EXPECT_FLOAT_EQ(mushroom->getPositionY(), mushroom->getInitPos().y);
}

TEST_F(BadInputTest, APouringScreenWithoutItsFirstIngredientCanStillBeLeft) {
    cooking_test::useTable("noflour");
    startScene(SCENE_SELECT_MATERIAL);
    SelectMaterial* pouring =
        dynamic_cast<SelectMaterial*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_MATERIAL));
    ASSERT_NE(pouring, nullptr);
    EXPECT_EQ(SktMaterialManager::getInstance()->getMaterials().size(), 4u);
    EXPECT_EQ(pouring->getCurMaterialType(), ESKMATERIAL_TYPE_FLOUR);
    advance(3.0);
    ASSERT_TRUE(findWidget("Button_Return")->isVisible());
    tap(centreOf(findWidget("Button_Return")));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_GATE);
}

}  // namespace
