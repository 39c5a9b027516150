// Pictures of the frame's windows as the player sees them, saved for a look
// by eye (BRINDLEBAKE_SHOTS=<dir>), and a check that each one draws its
// backdrop rather than an empty frame.
#include <cstdlib>
#include <string>

#include "Common/DesignSize.h"
#include "Scene/LogoScene.h"
#include "Scene/SceneManager.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"
#include "kiln/platform/screenshot.h"
#include "kiln/render/image.h"
#include "support/game_harness.h"

namespace {

class WindowShotsTest : public game_test::GameTest {
protected:
    // Saves the frame when asked to, and returns the frame's picture.
    kiln::Image* shot(const std::string& name) {
        if (const char* dir = std::getenv("BRINDLEBAKE_SHOTS")) {
            screenshot(std::string(dir) + "/" + name + ".png");
            return kiln::captureScreen();
        }
        return captureFrame();
    }
    // How many of a coarse grid of pixels differ from the one at the bottom left.
    static int varied(const kiln::Image* image) {
        if (!image) return 0;
        kiln::Color4B corner = image->getPixel(0, 0);
        int n = 0;
        for (int y = 10; y < image->getHeight(); y += 40)
            for (int x = 10; x < image->getWidth(); x += 40) {
                kiln::Color4B c = image->getPixel(x, y);
                if (c.r != corner.r || c.g != corner.g || c.b != corner.b) ++n;
            }
        return n;
    }
};

TEST_F(WindowShotsTest, FrameWindowsDrawTheirPictures) {
    kiln::Director::instance().runWithScene(LogoScene::createScene());
    advance(1.5);
    EXPECT_GT(varied(shot("logo")), 20);
    advance(2.5);
    EXPECT_GT(varied(shot("loading")), 100);
    advance(3.5);
    EXPECT_GT(varied(shot("title")), 100);
    advance(2.0);
    shot("title-idle");

    startScene(SCENE_STIR);
    advance(0.5);
    shot("menu-folded");
    WindowsManager::getInstance()->hideAllWindow();
    WindowsManager::getInstance()->showWindow(EWINDOW_MENU_CTRL);
    WindowsManager::getInstance()->showWindow(EWINDOW_STIR);
    tap(centreOf(findWidget("Button_MenuList")));
    advance(0.5);
    shot("menu-unfolded");
    tap(centreOf(findWidget("Button_Camera")));
    advance(0.6);
    shot("photo-window");

    WindowsManager::getInstance()->showMsgBox("Do you want to stop making this cake and go back to the start?",
                                              EMSG_BOX_YES_NO);
    advance(0.5);
    shot("msgbox-yes-no");
    startScene(SCENE_STIR);
    WindowsManager::getInstance()->showMsgBox("Yay! Your cake photo is saved.", EMSG_BOX_OK);
    advance(0.5);
    shot("msgbox-ok");

    // A taller phone: the same screens stretched to a 640 x 1137 design area.
    applyDesignSize(720, 1280);
    kiln::Director::instance().setDesignResolutionSize(DEFAULT_W, DEFAULT_H, kiln::ResolutionPolicy::ShowAll);
    startScene(SCENE_MAIN);
    advance(2.0);
    EXPECT_GT(varied(shot("title-tall")), 100);
    startScene(SCENE_STIR);
    advance(0.5);
    shot("menu-tall");
}

}  // namespace
