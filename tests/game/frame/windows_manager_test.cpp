// The window registry: creation from the catalogue, caching, showing and
// hiding, clearing, and the pictures for the photo.
#include <gtest/gtest.h>

#include <vector>

#include "Scene/SceneManager.h"
#include "Windows/SelectPanziWin.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/file_writer.h"
#include "support/game_harness.h"

namespace {

using game_test::GameTest;

// Checks the window registry against an empty running scene, which the fixture starts before each
// test. getWindow() makes a window from its id and caches it, findWindow() looks in the cache
// without making anything, and showWindow() puts the window on the running scene. Hiding keeps a
// window cached, while clearing drops it from both the cache and the scene. Later tests go through
// SceneManager to see how windows behave above a real screen, and the last ones follow the log
// file written when the registry is cleared.
class WindowsManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startEmptyScene();
    }
    WindowsManager* windows() { return WindowsManager::getInstance(); }
    kiln::Scene* scene() { return kiln::Director::instance().getRunningScene(); }
};

TEST_F(WindowsManagerTest, IdsWithoutAWindowGiveNull) {
    for (int id : {-1, 16, 17, 19, 100}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(windows()->getWindow(id), nullptr);
        EXPECT_EQ(windows()->findWindow(id), nullptr);
    }
    // The count comes after both calls have been made for five ids, so a refused id must not leave
    // even an empty entry in the cache.
    EXPECT_EQ(windows()->getCachedCount(), 0u);
}

TEST_F(WindowsManagerTest, AWindowIsMadeOnceUntilTheRegistryIsCleared) {
    WindowBase* more = windows()->getWindow(EWINDOW_MORE_GAME);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(windows()->getWindow(EWINDOW_MORE_GAME), more);
    EXPECT_EQ(more->getLocalZOrder(), 20);
    EXPECT_EQ(more->getTag(), EWINDOW_MORE_GAME);
    EXPECT_EQ(more->getWindowType(), EWINDOW_MORE_GAME);

    // The extra reference keeps the old window alive past the clearing. Without it the new window
    // could be given the same address, and the comparison of pointers below would fail for no good
    // reason.
    kiln::RefPtr<WindowBase> keep = more;
    windows()->clearAllWindow();
    WindowBase* fresh = windows()->getWindow(EWINDOW_MORE_GAME);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, keep.get());
}

TEST_F(WindowsManagerTest, CatalogueZOrders) {
    struct Case {
        int id;
        int z;
    };
    for (const Case& c : {Case{EWINDOW_CUT_FRUIT, 0}, Case{EWINDOW_EAT, 0}, Case{EWINDOW_SHARE, 11},
                          Case{EWINDOW_MORE_GAME, 20}}) {
        SCOPED_TRACE(c.id);
        // The windows are made here but never shown, so the z order has to be set when a window is
        // created and not when it joins the scene.
        WindowBase* window = windows()->getWindow(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getLocalZOrder(), c.z);
    }
    EXPECT_STREQ(WindowsManager::getWindowClassName(EWINDOW_SELECT_MOJU), "SelectmojuWin");
    EXPECT_STREQ(WindowsManager::getWindowClassName(EWINDOW_MSG_BOX), "MessageBoxWin");
    EXPECT_STREQ(WindowsManager::getWindowClassName(16), "");
}

TEST_F(WindowsManagerTest, FindWindowNeverCreates) {
    // The menu bar's id does have a window, so null here means that it has not been made yet, not
    // that the id is unknown.
    EXPECT_EQ(windows()->findWindow(EWINDOW_MENU_CTRL), nullptr);
    EXPECT_EQ(windows()->getCachedCount(), 0u);
}

TEST_F(WindowsManagerTest, ShowingAShownWindowMakesItVisibleAndUpdatesIt) {
    windows()->showWindow(EWINDOW_CUT_FRUIT);
    WindowBase* cut = windows()->findWindow(EWINDOW_CUT_FRUIT);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getParent(), scene());
    // Taken after the first showing, this is the baseline: hiding and showing again must reuse the
    // same child and not add a second one.
    size_t children = scene()->getChildrenCount();

    windows()->hideWindow(EWINDOW_CUT_FRUIT);
    EXPECT_FALSE(cut->isVisible());
    windows()->showWindow(EWINDOW_CUT_FRUIT);
    EXPECT_TRUE(cut->isVisible());
    EXPECT_EQ(scene()->getChildrenCount(), children);

    windows()->hideAllWindow();
    EXPECT_FALSE(cut->isVisible());
}

TEST_F(WindowsManagerTest, HidingAWindowNotMadeYetMakesNothing) {
    windows()->hideWindow(EWINDOW_CUT_FRUIT);
    windows()->hideWindow(EWINDOW_MENU_CTRL);
    EXPECT_EQ(windows()->getCachedCount(), 0u);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // A window that is known but not made yet is passed over in silence. The warning is kept for
    // ids that have no window, as the test with ids 16 and 17 shows.
    EXPECT_FALSE(logged("must not be null"));
}

TEST_F(WindowsManagerTest, UpdateDataMakesNoWindow) {
    // One id has a window that is not made yet and the other has none at all; in both cases the
    // call has to pass without creating anything.
    windows()->updateData(EWINDOW_MENU_CTRL);
    windows()->updateData(16);
    EXPECT_EQ(windows()->getCachedCount(), 0u);
}

TEST_F(WindowsManagerTest, ShowingAnIdWithoutAWindowLogsAndGoesOn) {
    windows()->showWindow(16);
    windows()->hideWindow(17);
    // One warning comes from showing and one from hiding, and both calls return normally after it.
    EXPECT_EQ(countLogged("Assert failed: WindowBase must not be null!!!", kiln::LogLevel::Warning), 2);
    EXPECT_EQ(windows()->getCachedCount(), 0u);
}

// The screens fold the menu's list away around their animations; a menu bar
// not shown yet is made for that, but not put on screen.
TEST_F(WindowsManagerTest, TheMenuListCallsMakeTheMenuBarIfNeeded) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        // Clearing first makes each pass start without a menu bar; otherwise the second pass would
        // find the one made by the first and prove nothing.
        windows()->clearAllWindow();
        if (hide) windows()->hideMenuCtrlMenuList();
        else windows()->showMenuCtrlMenuList();
        WindowBase* menu = windows()->findWindow(EWINDOW_MENU_CTRL);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getParent(), nullptr);
        EXPECT_FALSE(logged("pMenuCtrl must be not null"));
    }
}

TEST_F(WindowsManagerTest, ClearWindowRemovesAtOnce) {
    windows()->showWindow(EWINDOW_SHARE);
    // The reference keeps the window alive once the registry and the scene have let go of it, so
    // its parent can still be read. No frame is stepped in between, which shows that the removal
    // is immediate.
    kiln::RefPtr<WindowBase> share = windows()->findWindow(EWINDOW_SHARE);
    ASSERT_TRUE(share);
    EXPECT_EQ(share->getParent(), scene());
    windows()->clearWindow(EWINDOW_SHARE);
    EXPECT_EQ(share->getParent(), nullptr);
    EXPECT_EQ(windows()->findWindow(EWINDOW_SHARE), nullptr);
    windows()->clearWindow(EWINDOW_SHARE);  // not cached: nothing happens
}

TEST_F(WindowsManagerTest, ThePhotoWindowClosesItselfByItsCross) {
    SceneManager::getInstance()->showScene(SCENE_STIR);
    windows()->showWindow(EWINDOW_SHARE);
    step();
    WindowBase* share = windows()->findWindow(EWINDOW_SHARE);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->getLocalZOrder(), 11);
    kiln::ui::Widget* cross = findWidget("Button_close", share);
    ASSERT_NE(cross, nullptr);
    tap(centreOf(cross));
    // The window is looked up 0.6 seconds after the tap, which leaves time for a close that does
    // not happen in the same frame.
    advance(0.6);
    EXPECT_EQ(windows()->findWindow(EWINDOW_SHARE), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_STIR) << "closing it leaves the screen below as it was";
    EXPECT_NE(windows()->findWindow(EWINDOW_STIR), nullptr);
}

// Both the screen and the photo window above it are up when the key is pressed. On a screen, back
// leads to the screen before it, so staying on the stirring screen shows that the key went no
// further than the photo window.
TEST_F(WindowsManagerTest, TheBackKeyClosesOnlyThePhotoWindow) {
    SceneManager::getInstance()->showScene(SCENE_STIR);
    step();
    windows()->showWindow(EWINDOW_SHARE);
    step();
    ASSERT_NE(windows()->findWindow(EWINDOW_SHARE), nullptr);
    pressBack();
    EXPECT_EQ(windows()->findWindow(EWINDOW_SHARE), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_STIR) << "the screen below heard the key too";
    EXPECT_NE(windows()->findWindow(EWINDOW_STIR), nullptr);
}

// The button's handler changes the scene, which drops the window that owns the button while the
// touch is still being handled. The window has to outlive that handler. After the tap the plate
// pointer may be stale, so the checks ask the managers instead.
TEST_F(WindowsManagerTest, ClearingAllFromInsideAWindowsButtonIsSafe) {
    SceneManager::getInstance()->showScene(SCENE_SELECT_SAUCER);
    step();
    auto* plate = dynamic_cast<SelectPanziWin*>(windows()->findWindow(EWINDOW_SELECT_PANZI));
    ASSERT_NE(plate, nullptr);
    // A plate under the cake brings the next button out.
    kiln::Node* spot = plate->getSaucerSpot();
    // The spot's position is given in its parent's coordinates, so the parent converts it to the
    // world point that the drag ends on.
    drag(centreOf(plate->getSaucers().at(0)), spot->getParent()->convertToWorldSpace(spot->getPosition()), 12);
    advance(1.2);
    // Stops the test here if the plate did not land, since a tap on a hidden button would say
    // nothing about clearing.
    ASSERT_TRUE(plate->getBtnNext()->isVisible());
    // The next button's handler clears the registry while its window is being touched.
    tap(centreOf(plate->getBtnNext()));
    step();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_DECORATIVE);
    EXPECT_EQ(windows()->findWindow(EWINDOW_SELECT_PANZI), nullptr);
}

// The windows are shown in the order 15, 7, 13, 5, so the order of the pictures cannot come from
// the order of showing. A window without a picture is skipped and leaves no empty entry, hence
// three pictures from four windows.
TEST_F(WindowsManagerTest, PicturesComeInIdOrderWithTheirWindowsZOrder) {
    // Cut fruit (5) and eat (13) give pictures, the mould choice (7) does not, the share window (15) does at z 11.
    for (int id : {EWINDOW_SHARE, EWINDOW_SELECT_MOJU, EWINDOW_EAT, EWINDOW_CUT_FRUIT}) windows()->showWindow(id);
    step();
    std::vector<kiln::RefPtr<kiln::RenderTexture>> pictures = windows()->getRenderTextures();
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0]->getLocalZOrder(), 0);
    EXPECT_EQ(pictures[1]->getLocalZOrder(), 0);
    EXPECT_EQ(pictures[2]->getLocalZOrder(), 11);
    for (auto& picture : pictures) {
        EXPECT_EQ(picture->getPixelsWide(), 640);
        EXPECT_EQ(picture->getPixelsHigh(), 960);
    }
}

TEST_F(WindowsManagerTest, TheTextureLogIsWrittenToTheDataDirectory) {
    std::string path = game_test::testDataDir() + "/log.txt";
    // Any older log is removed first, so finding the file afterwards proves that this call wrote
    // it.
    kiln::FileUtils::removeFile(path);
    windows()->saveLog();
    kiln::FileWriter::instance().flush();  // written off the frame
    EXPECT_TRUE(kiln::FileUtils::instance().isFileExist(path));
    EXPECT_TRUE(logged("save file path = " + path));
}

// The log is saved where the windows are cleared, not as each window dies.
TEST_F(WindowsManagerTest, TheTextureLogIsSavedWhenTheWindowsAreCleared) {
    std::string path = game_test::testDataDir() + "/log.txt";
    windows()->showWindow(EWINDOW_CUT_FRUIT);
    kiln::FileUtils::removeFile(path);
    windows()->clearAllWindow();
    kiln::FileWriter::instance().flush();
    EXPECT_TRUE(kiln::FileUtils::instance().isFileExist(path));
    // The file is removed again once clearing has written it. If the window's destruction in the
    // next two frames saved the log too, the file would come back, and the second flush makes sure
    // that such a write is finished before the check.
    kiln::FileUtils::removeFile(path);
    step(2);  // the window leaves the scene and is destroyed
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    kiln::FileWriter::instance().flush();
    EXPECT_FALSE(kiln::FileUtils::instance().isFileExist(path));
}

}  // namespace
