// A headless run from launch to the fridge desk: at every step of the way the
// registry holds exactly that step's windows, and those (and only those) are
// on screen; with files on the way missing or broken, each is named in a log
// line, its step is skipped and the run still gets to the desk.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Config/ConfigManager.h"
#include "Config/MessageTbl.h"
#include "Json/JsonReader.h"
#include "Scene/LoginScene.h"
#include "Scene/LogoScene.h"
#include "Scene/MainScene.h"
#include "Scene/SceneManager.h"
#include "Windows/LogoWin.h"
#include "Windows/MainWin.h"
#include "Windows/WindowsManager.h"
#include "game/linked_assets.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/files/file_utils.h"
#include "kiln/spine/skeleton_animation.h"
#include "support/game_harness.h"

namespace {

using game_test::GameTest;

// The logo window is not in the catalogue; it shows up here under this id.
constexpr int kLogo = -1;

class LaunchToDeskTest : public GameTest {
protected:
    // The window ids the registry holds, ascending.
    static std::vector<int> cached() {
        std::vector<int> ids;
        for (int id = 0; id <= EWINDOW_MORE_GAME; ++id)
            if (WindowsManager::getInstance()->findWindow(id)) ids.push_back(id);
        return ids;
    }

    // The windows drawn this frame, front-most last: every visible window in
    // the running scene's tree (not looking inside windows).
    static std::vector<int> onScreen() {
        std::vector<int> ids;
        collect(kiln::Director::instance().getRunningScene(), ids);
        return ids;
    }

    static void collect(kiln::Node* node, std::vector<int>& ids) {
        if (!node || !node->isVisible()) return;
        if (auto* window = dynamic_cast<WindowBase*>(node)) {
            ids.push_back(dynamic_cast<LogoWin*>(window) ? kLogo : static_cast<int>(window->getWindowType()));
            return;
        }
        for (kiln::Node* child : node->getChildren()) collect(child, ids);
    }

    template <class Layer>
    static bool runningSceneHolds() {
        kiln::Scene* scene = kiln::Director::instance().getRunningScene();
        if (!scene) return false;
        for (kiln::Node* child : scene->getChildren())
            if (dynamic_cast<Layer*>(child)) return true;
        return false;
    }

    static int curScene() { return SceneManager::getInstance()->getCurScene(); }

    // Runs until `seconds` of game time have passed since launch.
    void runTo(double seconds) {
        double now = kiln::Director::instance().getTotalTime() - launchedAt_;
        if (seconds > now) advance(seconds - now);
    }

    void launch() {
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        launchedAt_ = kiln::Director::instance().getTotalTime();
        step();
    }

    // Runs the whole way from launch to the desk, checking each step.
    void runLaunchToDesk();

    AppDelegate app_;
    double launchedAt_ = 0;
};

void LaunchToDeskTest::runLaunchToDesk() {
    launch();

    // Logo: the logo window alone, nothing in the registry.
    EXPECT_TRUE(runningSceneHolds<LogoScene>());
    EXPECT_EQ(onScreen(), std::vector<int>{kLogo});
    EXPECT_EQ(cached(), std::vector<int>{});
    runTo(2.8);
    EXPECT_TRUE(runningSceneHolds<LogoScene>()) << "the logo left early";

    // Loading: window 0 in the loading scene.
    runTo(3.2);
    EXPECT_TRUE(runningSceneHolds<LoginScene>());
    EXPECT_EQ(onScreen(), std::vector<int>{EWINDOW_LOADING});
    EXPECT_EQ(cached(), std::vector<int>{EWINDOW_LOADING});
    EXPECT_EQ(curScene(), -1);
    runTo(5.8);
    EXPECT_TRUE(runningSceneHolds<LoginScene>()) << "the loading window left early";

    // Title: scene 0, window 1 in a fresh title scene.
    runTo(6.4);
    EXPECT_EQ(curScene(), SCENE_MAIN);
    EXPECT_TRUE(runningSceneHolds<MainScene>());
    EXPECT_EQ(onScreen(), std::vector<int>{EWINDOW_MAIN});
    EXPECT_EQ(cached(), std::vector<int>{EWINDOW_MAIN});

    // The player taps start; the title stays until 0.6 s later.
    auto* title = dynamic_cast<MainWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_MAIN));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getPanelStart(), nullptr);
    runTo(7.0);
    tap(centreOf(title->getPanelStart()));
    advance(0.4);
    EXPECT_EQ(curScene(), SCENE_MAIN);
    EXPECT_EQ(onScreen(), std::vector<int>{EWINDOW_MAIN});

    // Second loading: scene 1, window 2 in the same title scene; the title window is gone.
    advance(0.3);
    EXPECT_EQ(curScene(), SCENE_SECOND_LOADING);
    EXPECT_TRUE(runningSceneHolds<MainScene>()) << "the cooking sequence runs inside the title scene";
    EXPECT_EQ(onScreen(), std::vector<int>{EWINDOW_SECOND_LOADING});
    EXPECT_EQ(cached(), std::vector<int>{EWINDOW_SECOND_LOADING});

    // Fridge desk: scene 2, the desk and the menu bar over it.
    advance(2.8);
    EXPECT_EQ(curScene(), SCENE_SECOND_LOADING) << "the second loading window left early";
    advance(0.4);
    EXPECT_EQ(curScene(), SCENE_GATE);
    EXPECT_EQ(onScreen(), (std::vector<int>{EWINDOW_DESK, EWINDOW_MENU_CTRL}));
    EXPECT_EQ(cached(), (std::vector<int>{EWINDOW_DESK, EWINDOW_MENU_CTRL}));
    EXPECT_EQ(SceneManager::getInstance()->getPreScene(), SCENE_SECOND_LOADING);
    EXPECT_EQ(SceneManager::getInstance()->getNextScene(), SCENE_SELECT_MATERIAL);

    // Each step was entered once.
    for (int scene : {0, 1, 2}) EXPECT_EQ(countLogged("SceneManager::showScene nType == " + std::to_string(scene)), 1);
}

TEST_F(LaunchToDeskTest, EachStepShowsItsOwnWindows) { runLaunchToDesk(); }

// The assets with some files left out and others replaced by junk: a folder
// of links to the real files, used as the only asset folder.
class BrokenAssetsTest : public LaunchToDeskTest {
protected:
    void useAssets(const std::set<std::string>& missing, const std::map<std::string, std::string>& junk) {
        linked_assets::use("broken-assets", missing, junk);
        forgetLoadedFiles();
    }

    void TearDown() override {
        kiln::FileUtils::instance().setSearchPaths({game_test::assetRoot()});
        forgetLoadedFiles();
        ConfigManager::getInstance()->loadConfig();
        LaunchToDeskTest::TearDown();
    }

    // Documents and skeletons read once and kept: read them again from the current assets.
    static void forgetLoadedFiles() {
        JsonReader::getInstance()->purgeAll();
        kiln::SkeletonAnimation::purgeDataCache();
    }
};

TEST_F(BrokenAssetsTest, EachBrokenFileIsNamedAndSkipped) {
    const std::set<std::string> missing = {
        "UI/base/Logo.png",                 // the logo picture
        "Ani/kaishianniu.json",             // the start button's skeleton (its panel still takes the tap)
        "Sound/android/music_main.ogg",     // the title music
    };
    const std::map<std::string, std::string> junk = {
        {"UI/UI_LoadingWin.json", "{\"type\": \"Panel\", "},       // both loading windows' layout
        {"Ani/Tovrelin.atlas", "\x01\x02 not an atlas\n"},           // the mascot
        {"Ani/dangao_logo.json", "[1, 2"},                               // the cake logo
        {"Particles/effect_baokai01.plist", "<plist><dict><key>"},      // the start burst
        {"Config/messageBox.json", "{\"MessageID\": 1}"},             // not an array
    };
    useAssets(missing, junk);

    runLaunchToDesk();

    for (const std::string& file : missing) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(logged(file, kiln::LogLevel::Warning));
    }
    for (const auto& entry : junk) {
        SCOPED_TRACE(entry.first);
        EXPECT_TRUE(logged(entry.first, kiln::LogLevel::Warning));
    }
    // One line for each of the two loading windows that use the broken layout,
    // not one more for every widget the windows then do not find in it.
    EXPECT_EQ(countLogged("UI/UI_LoadingWin.json", kiln::LogLevel::Warning), 2);
    EXPECT_EQ(MessageTbl::getInstance()->size(), 0u);
}

}  // namespace
