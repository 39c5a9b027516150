// The numbered scenes: bounds, previous and next, which windows each scene
// shows, and windows of the scene being left leaving at the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Config/CandleTbl.h"
#include "Config/Player.h"
#include "Json/JsonReader.h"
#include "Windows/DecorNames.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneTable.h"
#include "Windows/BakingNames.h"
#include "SkMaterial/SktMaterialBase.h"
#include "SkMaterial/SktMaterialManager.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/texture_cache.h"
#include "kiln/spine/skeleton_animation.h"
#include "Scene/ScenePictures.h"
#include "Windows/EatWin.h"
#include "kiln/ui/widget.h"
#include "support/game_harness.h"

namespace {

using game_test::GameTest;

class SceneFlowTest : public GameTest {
protected:
    SceneManager* scenes() { return SceneManager::getInstance(); }
    WindowsManager* windows() { return WindowsManager::getInstance(); }

    // Ids of the windows that are children of the running scene, in child order.
    std::vector<int> windowsOnScreen() {
        std::vector<int> ids;
        for (kiln::Node* child : kiln::Director::instance().getRunningScene()->getChildren())
            if (auto* window = dynamic_cast<WindowBase*>(child)) ids.push_back(window->getWindowType());
        return ids;
    }
};

TEST_F(SceneFlowTest, EachSceneShowsItsCatalogueWindows) {
    struct Case {
        int scene;
        std::vector<int> windows;
        int pre, next;
    };
    const Case cases[] = {
        {SCENE_GATE, {EWINDOW_DESK, EWINDOW_MENU_CTRL}, 1, 3},
        {SCENE_SELECT_MATERIAL, {EWINDOW_SELECT_MATERIAL, EWINDOW_MENU_CTRL}, 2, 4},
        {SCENE_CUT_FRUIT, {EWINDOW_CUT_FRUIT}, 3, 5},
        {SCENE_STIR, {EWINDOW_STIR, EWINDOW_MENU_CTRL}, 4, 6},
        {SCENE_SELECT_CAKE_MOLD, {EWINDOW_SELECT_MOJU}, 5, 7},
        {SCENE_MAKE, {EWINDOW_KAOXIANG, EWINDOW_MENU_CTRL}, 6, 8},
        {SCENE_SELECT_SAUCER, {EWINDOW_SELECT_PANZI}, 7, 9},
        {SCENE_DECORATIVE, {EWINDOW_ZHUANGSHI}, 8, 10},
        {SCENE_SELECT_CANDLE, {EWINDOW_SELECT_CANDLE}, 9, 11},
        {SCENE_PHOTO, {EWINDOW_JIESUAN}, 10, SCENE_MAIN},  // next from the finished cake is the title
        {SCENE_EAT, {EWINDOW_EAT}, 11, -1},  // nothing after eating but its return
    };
    startEmptyScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        scenes()->showScene(c.scene);
        step();  // the previous scene's windows leave now
        EXPECT_EQ(scenes()->getCurScene(), c.scene);
        EXPECT_EQ(scenes()->getPreScene(), c.pre);
        EXPECT_EQ(scenes()->getNextScene(), c.next);
        EXPECT_EQ(windowsOnScreen(), c.windows);
        for (int id : c.windows) {
            WindowBase* window = windows()->findWindow(id);
            ASSERT_NE(window, nullptr) << id;
            EXPECT_EQ(window->getTag(), id);
            EXPECT_EQ(window->getWindowType(), id);
            EXPECT_EQ(window->getLocalZOrder(), id == EWINDOW_MENU_CTRL ? 10 : 0);
        }
        EXPECT_TRUE(logged("SceneManager::showScene nType == " + std::to_string(c.scene)));
    }
}

TEST_F(SceneFlowTest, OutOfRangeScenesChangeNothing) {
    startScene(SCENE_CUT_FRUIT);
    for (int bad : {-1, 13, 99, -7}) {
        SCOPED_TRACE(bad);
        scenes()->showScene(bad);
        EXPECT_EQ(scenes()->getCurScene(), SCENE_CUT_FRUIT);
        EXPECT_EQ(scenes()->getPreScene(), SCENE_SELECT_MATERIAL);
        EXPECT_EQ(scenes()->getNextScene(), SCENE_STIR);
        EXPECT_NE(windows()->findWindow(EWINDOW_CUT_FRUIT), nullptr);
    }
}

TEST_F(SceneFlowTest, PreviousOfTheTitleAndNextOfEatingDoNothing) {
    startScene(SCENE_EAT);
    WindowBase* eat = windows()->findWindow(EWINDOW_EAT);
    scenes()->showNextScene();
    EXPECT_EQ(scenes()->getCurScene(), SCENE_EAT);
    EXPECT_EQ(windows()->findWindow(EWINDOW_EAT), eat);

    startScene(SCENE_MAIN);
    scenes()->showPreScene();
    EXPECT_EQ(scenes()->getCurScene(), SCENE_MAIN);
    EXPECT_EQ(scenes()->getPreScene(), -1);
}

TEST_F(SceneFlowTest, NextFromTheFinishedCakeGoesToTheTitle) {
    startScene(SCENE_PHOTO);
    kiln::Scene* before = kiln::Director::instance().getRunningScene();
    scenes()->showNextScene();
    EXPECT_EQ(scenes()->getCurScene(), SCENE_MAIN);
    EXPECT_EQ(scenes()->getPreScene(), -1);
    EXPECT_EQ(scenes()->getNextScene(), SCENE_SECOND_LOADING);
    // A new title scene replaces the running one at the next frame.
    EXPECT_NE(kiln::Director::instance().getPendingScene(), nullptr);
    step();
    EXPECT_NE(kiln::Director::instance().getRunningScene(), before);
    EXPECT_EQ(windows()->findWindow(EWINDOW_JIESUAN), nullptr);
}

TEST_F(SceneFlowTest, WindowsOfTheOldSceneLeaveAtTheNextFrame) {
    startScene(SCENE_CUT_FRUIT);
    kiln::RefPtr<WindowBase> old = windows()->findWindow(EWINDOW_CUT_FRUIT);
    ASSERT_TRUE(old);
    kiln::Scene* scene = kiln::Director::instance().getRunningScene();

    scenes()->showNextScene();
    // For the rest of this frame both are in the scene; the registry forgot the old one at once.
    EXPECT_EQ(old->getParent(), scene);
    EXPECT_EQ(windows()->findWindow(EWINDOW_CUT_FRUIT), nullptr);
    ASSERT_NE(windows()->findWindow(EWINDOW_STIR), nullptr);
    EXPECT_EQ(windows()->findWindow(EWINDOW_STIR)->getParent(), scene);

    step();
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(windowsOnScreen(), (std::vector<int>{EWINDOW_STIR, EWINDOW_MENU_CTRL}));
}

TEST_F(SceneFlowTest, ComingBackBuildsAFreshWindow) {
    startScene(SCENE_SELECT_CAKE_MOLD);
    kiln::RefPtr<WindowBase> first = windows()->findWindow(EWINDOW_SELECT_MOJU);
    scenes()->showNextScene();
    step();
    scenes()->showPreScene();
    step();
    WindowBase* again = windows()->findWindow(EWINDOW_SELECT_MOJU);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first.get());
    EXPECT_EQ(scenes()->getCurScene(), SCENE_SELECT_CAKE_MOLD);
}

// The sequence leads from the desk to the finished cake one scene at a time.
TEST_F(SceneFlowTest, TheSequenceWalksFromTheDeskToThePhoto) {
    startScene(SCENE_GATE);
    std::vector<int> visited;
    for (int guard = 0; guard < 20 && scenes()->getCurScene() != SCENE_PHOTO; ++guard) {
        visited.push_back(scenes()->getCurScene());
        ASSERT_NE(windows()->findWindow(scenes()->getCurScene() + 1), nullptr);
        // Each screen has its own gestures (and tests); step past it.
        scenes()->showNextScene();
        step();
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(scenes()->getCurScene(), SCENE_PHOTO);

    tap(centreOf(findWidget("Button_Eat")));
    EXPECT_EQ(scenes()->getCurScene(), SCENE_EAT);
    // Eating goes back to the finished cake; the finished cake back to the candles.
    tap(centreOf(windows()->findWindow(EWINDOW_EAT)->getBtnReturn()));
    EXPECT_EQ(scenes()->getCurScene(), SCENE_PHOTO);
    tap(centreOf(windows()->findWindow(EWINDOW_JIESUAN)->getBtnReturn()));
    EXPECT_EQ(scenes()->getCurScene(), SCENE_SELECT_CANDLE);
}

TEST_F(SceneFlowTest, OnlyLeavingTheDeskOrThePouringRemovesTheIngredients) {
    struct Case {
        int from, to;
        bool cleared;
    };
    const Case cases[] = {{SCENE_GATE, SCENE_SELECT_MATERIAL, true}, {SCENE_GATE, SCENE_MAIN, true},
                          {SCENE_SELECT_MATERIAL, SCENE_CUT_FRUIT, true}, {SCENE_SELECT_MATERIAL, SCENE_GATE, true},
                          {SCENE_CUT_FRUIT, SCENE_STIR, false}, {SCENE_MAIN, SCENE_SECOND_LOADING, false},
                          {SCENE_EAT, SCENE_PHOTO, false}};
    startEmptyScene();
    SktMaterialManager* materials = SktMaterialManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        materials->clearAllMaterial();
        kiln::RefPtr<SktMaterialBase> egg = materials->getMaterial(1);
        ASSERT_TRUE(egg);
        scenes()->setCurScene(c.from);
        scenes()->showScene(c.to);
        // The screen shown next may make ingredients of its own; the old one must be gone.
        bool kept = false;
        for (const auto& entry : materials->getMaterials()) kept = kept || entry.second.get() == egg.get();
        EXPECT_EQ(!kept, c.cleared);
        step();
    }
    materials->clearAllMaterial();
}

TEST_F(SceneFlowTest, ButtonsClickWhenTouchedAndActWhenReleased) {
    startScene(SCENE_STIR);
    WindowBase* stir = windows()->findWindow(EWINDOW_STIR);
    clearSounds();
    touchDown(centreOf(stir->getBtnReturn()));
    step();
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"Sound/android/sound_button.ogg"}));
    EXPECT_EQ(scenes()->getCurScene(), SCENE_STIR);
    // Sliding off the button and letting go does nothing.
    touchMove(kiln::Vec2(320, 600));
    touchUp(kiln::Vec2(320, 600));
    step();
    EXPECT_EQ(scenes()->getCurScene(), SCENE_STIR);
}

// Leaving a scene lets go of the textures only the cache still holds, and
// the next scene's pictures are decoded ahead while this one plays.
TEST_F(SceneFlowTest, LeavingASceneReleasesItsPicturesAndDecodesTheNextOnes) {
    kiln::TextureCache& cache = kiln::TextureCache::instance();
    cache.dropPreloaded();
    startScene(SCENE_GATE);
    const std::string deskBg = "UI/dt_bingxiang/bingxiang_bg.jpg";
    const std::string pouringBg = "UI/dt_daoliao/daoliao_bg.jpg";
    ASSERT_NE(cache.getTextureForKey(deskBg), nullptr);
    advance(0.2);
    EXPECT_GT(cache.getPreloadedCount(), 0u) << "the pouring screen's pictures are on their way";

    SceneManager::getInstance()->showScene(SCENE_SELECT_MATERIAL);
    EXPECT_NE(cache.getTextureForKey(pouringBg), nullptr);
    advance(0.2);
    EXPECT_EQ(cache.getTextureForKey(deskBg), nullptr) << "only the cache held the desk's background";
    EXPECT_NE(cache.getTextureForKey(pouringBg), nullptr) << "the screen shown still uses its own";
    EXPECT_NE(cache.getTextureForKey("UI/base/Button_Return.png"), nullptr) << "shared with the menu bar";
    cache.dropPreloaded();
}

// However long the frame after the switch is, the old windows have left before
// the textures are let go: a frame of 50 ms or more used to drop them while
// the old windows still held them, and they stayed until the next switch.
TEST_F(SceneFlowTest, TheOldScenesPicturesGoWhateverTheLengthOfTheNextFrame) {
    kiln::TextureCache& cache = kiln::TextureCache::instance();
    kiln::Director& director = kiln::Director::instance();
    const std::string deskBg = "UI/dt_bingxiang/bingxiang_bg.jpg";
    const std::string pouringBg = "UI/dt_daoliao/daoliao_bg.jpg";
    for (double frame : {1.0 / 60.0, 0.05, 0.1, 0.5}) {
        SCOPED_TRACE(frame);
        cache.dropPreloaded();
        startScene(SCENE_GATE);
        advance(0.2);
        ASSERT_NE(cache.getTextureForKey(deskBg), nullptr);

        scenes()->showScene(SCENE_SELECT_MATERIAL);
        director.useSteppedClock(frame);
        step();
        director.useSteppedClock(1.0 / 60.0);
        EXPECT_EQ(windows()->findWindow(EWINDOW_DESK), nullptr);
        EXPECT_EQ(cache.getTextureForKey(deskBg), nullptr) << "the desk's background, held by the cache alone";
        EXPECT_NE(cache.getTextureForKey(pouringBg), nullptr) << "the screen shown keeps its own";
        EXPECT_GT(cache.getPreloadedCount(), 0u) << "the next screen's pictures are decoded ahead";
    }
    cache.dropPreloaded();
}

TEST_F(SceneFlowTest, EveryScenesLayoutsNameTheirPictures) {
    for (int scene = SCENE_MAIN; scene <= SCENE_EAT; ++scene) {
        SCOPED_TRACE(scene);
        std::vector<int> ids = SceneTable::windowsOf(scene);
        ASSERT_FALSE(ids.empty());
    }
    std::vector<std::string> desk = ScenePictures::picturesOfLayout("UI/UI_DeskWin.json");
    ASSERT_FALSE(desk.empty());
    EXPECT_EQ(desk[0], "UI/dt_bingxiang/bingxiang_bg.jpg");
    EXPECT_TRUE(ScenePictures::picturesOfLayout("UI/none.json").empty());

    std::vector<std::string> actors = ScenePictures::actorPictures();
    EXPECT_NE(std::find(actors.begin(), actors.end(), "Ani/shouzhi.png"), actors.end()) << "the hint hand's page";
    for (const std::string& picture : actors) EXPECT_TRUE(kiln::FileUtils::instance().isFileExist(picture)) << picture;
}

// What is decoded ahead follows what has been chosen, and names only files
// that are there, for every mould and fruit.
TEST_F(SceneFlowTest, WhatIsDecodedAheadFollowsTheChoicesAndIsThere) {
    Player* player = Player::getInstance();
    for (int mould = 301; mould <= 305; ++mould) {
        SCOPED_TRACE(mould);
        player->setSelectCakeMoldTag(mould);
        player->setSelectCakeName(BakingNames::cakeName(mould));
        player->refreshFruitInfoByIndex(EFRUIT_PINEAPPLE + (mould - 301) % 6);
        std::vector<std::string> oven = ScenePictures::chosenPictures(SCENE_MAKE);
        EXPECT_NE(std::find(oven.begin(), oven.end(), BakingNames::bakeStageName(mould, 3)), oven.end());
        std::vector<std::string> stir = ScenePictures::chosenPictures(SCENE_STIR);
        EXPECT_NE(std::find(stir.begin(), stir.end(), player->getFruitInfo()->getFruitCutImgName()), stir.end());
        for (int scene = SCENE_MAIN; scene <= SCENE_EAT; ++scene)
            for (const std::string& picture : ScenePictures::picturesWhilePlaying(scene, scene + 1))
                EXPECT_TRUE(kiln::FileUtils::instance().isFileExist(picture)) << "scene " << scene << ": " << picture;
    }
    // The finished cake can go on to eating or back to the title: both are ahead,
    // eating's count-in, brush and crumbs too, which the screen chooses itself.
    std::vector<std::string> photo = ScenePictures::picturesWhilePlaying(SCENE_PHOTO, SCENE_MAIN);
    for (int next : {SCENE_EAT, SCENE_MAIN})
        for (const std::string& picture : ScenePictures::picturesOfWindow(SceneTable::windowsOf(next)[0]))
            EXPECT_NE(std::find(photo.begin(), photo.end(), picture), photo.end()) << picture;
    for (const char* picture : {EatWin::kReadyFile, EatWin::kGoFile, EatWin::kBrushFile, "Particles/dangao_zhazi.png"})
        EXPECT_NE(std::find(photo.begin(), photo.end(), picture), photo.end()) << picture;
}

// The pictures of the effects a scene starts (its bursts, the next button's
// star, the ingredients' flour and water) are decoded ahead of the scene and
// kept while it plays: none is read from its file when its effect first starts.
TEST_F(SceneFlowTest, TheEffectsPicturesOfAScreenAreDecodedAheadOfIt) {
    const std::string star = "Particles/xiayibu_star.png", burst = "Particles/qingzhu_xing.png";
    const std::string fireworks = "Particles/baokai_spark.png", flame = "Particles/lazhu_huo.png";
    struct Case {
        int scene;
        std::vector<std::string> pictures;
    };
    const Case cases[] = {
        {SCENE_MAIN, {fireworks}},
        {SCENE_GATE, {star}},
        {SCENE_SELECT_MATERIAL, {star, "Particles/fen_chen.png", "Particles/tang_li.png", "Particles/shui_di.png"}},
        {SCENE_CUT_FRUIT, {star, fireworks}},
        {SCENE_STIR, {star, "Particles/jiaoban_di.png"}},
        {SCENE_SELECT_CAKE_MOLD, {star, burst}},
        {SCENE_MAKE, {star, burst, "Particles/mianhu_di.png"}},
        {SCENE_SELECT_SAUCER, {star, burst}},
        {SCENE_DECORATIVE, {burst}},
        {SCENE_SELECT_CANDLE, {star}},
        {SCENE_PHOTO, {flame}},
        {SCENE_EAT, {flame, "Particles/dangao_zhazi.png"}},
    };
    auto has = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const SceneTable::Row* row = SceneTable::find(c.scene);
        ASSERT_NE(row, nullptr);
        // Ahead: while the scene before plays (the title's, during the loading screen).
        std::vector<std::string> ahead = row->previous >= 0
                                             ? ScenePictures::picturesWhilePlaying(row->previous, c.scene)
                                             : ScenePictures::particlePicturesOfScene(c.scene);
        std::vector<std::string> kept = ScenePictures::picturesWhilePlaying(c.scene, row->next);
        for (const std::string& picture : c.pictures) {
            EXPECT_TRUE(has(ahead, picture)) << picture << " is not decoded ahead";
            EXPECT_TRUE(has(kept, picture)) << picture << " is dropped when the scene is shown";
        }
    }
}

// The pieces and candles decoded ahead are what the decorating layout's items
// and the candle table offer, not a count written beside them.
TEST_F(SceneFlowTest, TheChoicesDecodedAheadAreTheLayoutsItemsAndTheCandleTable) {
    std::string dir = game_test::testDataDir() + "/choices";
    kiln::FileUtils::createDirectories(dir + "/UI");
    kiln::FileUtils::createDirectories(dir + "/Config");
    kiln::FileUtils::writeFileAtomically(dir + "/UI/UI_ZhuangshiWin.json",
                                         R"({"type": "Layout", "children": [{"type": "Image", "tag": 402},
                                             {"type": "Layout", "children": [{"type": "Image", "tag": 703}]},
                                             {"type": "Image", "tag": 12}]})");
    kiln::FileUtils::writeFileAtomically(dir + "/Config/Candle.json", R"([{"ID": 3, "Tag": 903, "PosX": 32, "PosY": 134}])");
    kiln::FileUtils::instance().setSearchPaths({dir, game_test::assetRoot()});
    JsonReader::getInstance()->purge(CandleTbl::kFileName);
    CandleTbl::getInstance()->loadTbl();
    Player::getInstance()->setSelectCakeMoldTag(302);

    std::vector<std::string> decorating = ScenePictures::chosenPictures(SCENE_DECORATIVE);
    std::vector<std::string> candles = ScenePictures::chosenPictures(SCENE_SELECT_CANDLE);
    kiln::FileUtils::instance().setSearchPaths({game_test::assetRoot()});
    JsonReader::getInstance()->purge(CandleTbl::kFileName);
    CandleTbl::getInstance()->loadTbl();

    auto has = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(has(decorating, DecorNames::creamBaseImage(2, 2))) << "cream base 2 of the chosen mould";
    EXPECT_TRUE(has(decorating, DecorNames::pieceImage(EDECORATIVE_ORNAMENT, 3)));
    EXPECT_FALSE(has(decorating, DecorNames::pieceImage(EDECORATIVE_CREAM, 1))) << "a cream the layout does not offer";
    EXPECT_FALSE(has(decorating, DecorNames::creamBaseImage(2, 1)));
    EXPECT_TRUE(has(candles, DecorNames::candleImage(3)));
    EXPECT_FALSE(has(candles, DecorNames::candleImage(2))) << "a candle the table does not list";
}

// The skeletons a screen builds were read on a worker while the screen before
// it played (the loading screen before the desk, the cutting board before the
// stirring bowl), not in the frame that builds it.
TEST_F(SceneFlowTest, TheSkeletonsOfTheNextScreenAreReadAheadOfIt) {
    auto skeletonsIn = [](kiln::Node* root) {
        std::vector<std::string> names;
        std::vector<kiln::Node*> todo = {root};
        while (!todo.empty()) {
            kiln::Node* node = todo.back();
            todo.pop_back();
            if (auto* ani = dynamic_cast<kiln::SkeletonAnimation*>(node)) names.push_back(ani->getSkeletonData().name);
            for (kiln::Node* child : node->getChildren()) todo.push_back(child);
        }
        return names;
    };
    for (int before : {SCENE_SECOND_LOADING, SCENE_CUT_FRUIT}) {
        SCOPED_TRACE(before);
        kiln::SkeletonAnimation::purgeDataCache();
        startScene(before);
        SceneManager::getInstance()->setNextScene(before + 1);
        advance(0.1);  // the scene's preloads start a little after it is shown
        step(kiln::SkeletonAnimation::kPreloadFrames);
        std::vector<std::string> ahead;
        for (const std::string& name : ScenePictures::skeletonsWhilePlaying(before, before + 1)) {
            EXPECT_TRUE(kiln::SkeletonAnimation::hasData(name + ".json", name + ".atlas")) << name;
            ahead.push_back(name + ".json");
        }
        EXPECT_EQ(std::find(ahead.begin(), ahead.end(), "Ani/Tovrelin.json"), ahead.end()) << "the title's are not";

        WindowsManager::getInstance()->clearAllWindow();
        SceneManager::getInstance()->showScene(before + 1);
        step();
        std::vector<std::string> built = skeletonsIn(kiln::Director::instance().getRunningScene());
        EXPECT_FALSE(built.empty());
        for (const std::string& name : built)
            EXPECT_NE(std::find(ahead.begin(), ahead.end(), name), ahead.end()) << name << " was read when built";
    }
}

}  // namespace
