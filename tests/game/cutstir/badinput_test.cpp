// Both screens with broken assets: a missing skeleton, particle file or
// fruit picture, a layout without some of its widgets or with fewer fruit.
// Each problem is logged, nothing crashes, and the return button still leaves.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Actors/SkCookingTools.h"
#include "Config/ConfigManager.h"
#include "Config/Player.h"
#include "Json/JsonReader.h"
#include "Scene/SceneManager.h"
#include "Windows/CutFruit.h"
#include "Windows/StirWindow.h"
#include "Windows/WindowsManager.h"
#include "game/linked_assets.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/texture_cache.h"
#include "kiln/spine/skeleton_animation.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

// Plays the cut and stir screens on an altered copy of the assets and checks that each problem is
// logged and the screen can still be used or left. A test calls useAssets before startScene, so
// the screen is built from the altered folder; layoutWithout prepares a layout by pruning the
// shipped JSON with strip. The loaded-file caches are shared by the whole process, so they are
// emptied when the folder changes and again in TearDown, which also puts the search path back and
// reloads the config.
class CutStirBadInputTest : public game_test::GameTest {
protected:
    // The game's assets as a folder of links, with some files left out and others replaced.
    void useAssets(const std::set<std::string>& missing, const std::map<std::string, std::string>& replaced) {
        linked_assets::use("cutstir-assets", missing, replaced);
        // The caches are emptied after the switch; a skeleton or layout still held from the
        // shipped folder would hide the missing or broken file.
        forgetLoadedFiles();
    }

    void TearDown() override {
        // The windows go first, with a frame for them to be released, because the purge of
        // textures below takes unused ones only.
        WindowsManager::getInstance()->clearAllWindow();
        step();
        kiln::FileUtils::instance().setSearchPaths({game_test::assetRoot()});
        forgetLoadedFiles();
        // The config is read again only after the search path is back and the JSON cache is empty,
        // so it comes from the shipped assets.
        ConfigManager::getInstance()->loadConfig();
        GameTest::TearDown();
    }

    static void forgetLoadedFiles() {
        JsonReader::getInstance()->purgeAll();
        kiln::SkeletonAnimation::purgeDataCache();
        kiln::TextureCache::instance().removeUnusedTextures();
    }

    // The shipped layout without the named widgets (searched through children and pages).
    static std::string layoutWithout(const std::string& file, const std::set<std::string>& names) {
        // Read by its full path, not through the search path, so the text is the shipped one
        // whichever folder is in use.
        std::string text = kiln::FileUtils::instance().readText(game_test::assetRoot() + "/" + file);
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        strip(doc, names);
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        doc.Accept(writer);
        return out.GetString();
    }

    // Edits the document in place and expects objects all the way down, with text as the name. A
    // removed widget takes its whole subtree with it.
    static void strip(rapidjson::Value& widget, const std::set<std::string>& names) {
        for (const char* list : {"children", "pages"}) {
            if (!widget.HasMember(list)) continue;
            rapidjson::Value& items = widget[list];
            // The index moves on only when nothing was erased, because Erase shifts the later
            // items down. With two named widgets at 0 and 1, both are removed while i is 0.
            for (rapidjson::SizeType i = 0; i < items.Size();) {
                if (items[i].HasMember("name") && names.count(items[i]["name"].GetString())) {
                    items.Erase(items.Begin() + i);
                } else {
                    strip(items[i], names);
                    ++i;
                }
            }
        }
    }

    static CutFruit* cut() { return dynamic_cast<CutFruit*>(WindowsManager::getInstance()->findWindow(EWINDOW_CUT_FRUIT)); }
    static StirWindow* stir() { return dynamic_cast<StirWindow*>(WindowsManager::getInstance()->findWindow(EWINDOW_STIR)); }
};

TEST_F(CutStirBadInputTest, ACutFruitScreenWithoutItsKnifeOrSecondPageOrAPictureCanStillBeLeft) {
    useAssets({"UI/dt_shuiguo/ani_shuiguo_caomei_02.png"},
              {{"UI/UI_CutFruit.json", layoutWithout("UI/UI_CutFruit.json", {"Image_Knife", "Panel_Page_2", "Image_Line_Right"})}});
    // Cleared first, so the strawberry found in the player at the end can only have come from the
    // drag.
    Player::getInstance()->refreshFruitInfoByIndex(EFRUIT_NONE);
    startScene(SCENE_CUT_FRUIT);
    ASSERT_NE(cut(), nullptr);
    EXPECT_TRUE(logged("\"Image_Knife\" not found", kiln::LogLevel::Warning));
    // The second page took its fruits along, so three of the usual six are left.
    EXPECT_TRUE(logged("3 fruit pictures", kiln::LogLevel::Warning));
    advance(1.6);
    EXPECT_EQ(cut()->getPageCount(), 1);
    EXPECT_FALSE(findWidget("Button_Right")->isTouchEnabled()) << "no second page to turn to";
    kiln::ui::ImageView* berry = nullptr;
    // The kind is in the last two digits of the tag.
    for (kiln::ui::ImageView* f : cut()->getFruitImages())
        if (f->getTag() % 100 == EFRUIT_STRAWBERRY) berry = f;
    ASSERT_NE(berry, nullptr);
    drag(centreOf(berry), cut()->getDropZone().center(), 12);
    advance(1.2);
    // The choice is stored although the strawberry's left piece, the _02 picture, has no file.
    EXPECT_EQ(Player::getInstance()->getFruitInfo()->getFruitType(), EFRUIT_STRAWBERRY);
    EXPECT_TRUE(logged("ani_shuiguo_caomei_02.png", kiln::LogLevel::Warning)) << "the missing piece is named";
    tap(centreOf(findWidget("Button_Return")));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_MATERIAL);
}

TEST_F(CutStirBadInputTest, WithoutTheWhiskTheBatterOrTheSprayTheMixerStillStirsToTheEnd) {
    // Three kinds of damage at once: the whisk's skeleton is absent, the batter's JSON breaks off
    // inside an array, and the particle file ends inside an open dict.
    useAssets({"Ani/jiaobanqi.json"},
              {{"Ani/jiaoban.json", "[1, 2"},
               {"Particles/effect_jiaoban.plist", "<plist><dict><key>"},
               {"UI/UI_StirWindow.json", layoutWithout("UI/UI_StirWindow.json", {"Panel_Fruit", "Image_Friut"})}});
    Player::getInstance()->refreshFruitInfoByIndex(EFRUIT_APPLE);
    startScene(SCENE_STIR);
    ASSERT_NE(stir(), nullptr);
    EXPECT_EQ(stir()->getStirrer(), nullptr);
    EXPECT_TRUE(logged("Ani/jiaobanqi.json", kiln::LogLevel::Warning));
    EXPECT_TRUE(logged("Ani/jiaoban.json", kiln::LogLevel::Warning));
    EXPECT_TRUE(logged("\"Panel_Fruit\" not found", kiln::LogLevel::Warning));
    // The tools wake at 3.9 s, so this wait ends just after that.
    advance(4.0);
    ASSERT_TRUE(stir()->getIsTouchListening()) << "the tools wake even without falling fruit";
    SkCookingTools* mixer = stir()->getAutoStirrer();
    ASSERT_NE(mixer, nullptr);
    Vec2 finger;
    ASSERT_TRUE(mixer->getTouchPointInWorld(finger));
    touchDown(finger);
    step();
    const kiln::Rect& zone = stir()->getCollisionRect();
    for (int i = 0; i < 20; ++i) {
        // The finger holds the mixer away from its position point, so it is moved by the step
        // wanted for that point, not to the target itself. Each pass covers 30% of the remaining
        // way; after 20 passes less than 0.1% is left.
        finger = finger + (Vec2::lerp(mixer->getPosition(), Vec2(zone.midX(), zone.minY() + 10), 0.3f) - mixer->getPosition());
        touchMove(finger);
        step();
    }
    EXPECT_TRUE(stir()->getIsCollision());
    EXPECT_TRUE(logged("effect_jiaoban.plist", kiln::LogLevel::Warning));
    // Longer than the six seconds of stirring needed. The finger stays down without moving, which
    // is enough for the mixer.
    advance(7.0);
    touchUp(finger);
    step();
    EXPECT_TRUE(stir()->getIsComplete());
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
}

TEST_F(CutStirBadInputTest, AStirringScreenWithoutItsBowlOrZoneCanStillBeLeft) {
    // No file is left out here; only the layout is replaced.
    useAssets({}, {{"UI/UI_StirWindow.json",
                    layoutWithout("UI/UI_StirWindow.json",
                                  {"Panel_Collision", "Image_bowl_back", "ani_item_jiaobanqi.png", "ani_item_jiaobanshao.png"})}});
    startScene(SCENE_STIR);
    ASSERT_NE(stir(), nullptr);
    EXPECT_TRUE(logged("\"Panel_Collision\" not found", kiln::LogLevel::Warning));
    advance(4.0);
    // Dragging a tool about cannot stir, but nothing breaks.
    if (SkCookingTools* whisk = stir()->getStirrer()) {
        Vec2 at;
        if (whisk->getTouchPointInWorld(at)) drag(at, Vec2(320, 480), 10);
    }
    advance(1.0);
    pressBack();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_CUT_FRUIT);
}

}  // namespace
