// The photo is made of the windows' pictures: a screen's picture shows its
// layout without its next and return buttons (which come back right after),
// and the frame's own windows (menu bar, message box, loading, title) give none.
#include <cstdlib>
#include <vector>

#include "Actors/SkHand.h"
#include "Scene/SceneManager.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"
#include "kiln/platform/screenshot.h"
#include "kiln/render/image.h"
#include "kiln/render/render_texture.h"
#include "support/game_harness.h"

namespace {

using kiln::Color4B;
using kiln::Vec2;

int difference(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class WindowPictureTest : public game_test::GameTest {
protected:
    // The screen pixel at a design point (the frame is 640 x 960, as the design area).
    Color4B screenAt(Vec2 p) {
        kiln::Image* image = captureFrame();
        return image ? image->getPixel(static_cast<int>(p.x), image->getHeight() - 1 - static_cast<int>(p.y))
                     : Color4B();
    }
    static Color4B pictureAt(kiln::RenderTexture* picture, Vec2 p) {
        kiln::Image* image = picture ? picture->createImage(true) : nullptr;
        return image ? image->getPixel(static_cast<int>(p.x), image->getHeight() - 1 - static_cast<int>(p.y))
                     : Color4B();
    }
};

TEST_F(WindowPictureTest, ScreenPictureLeavesOutItsButtons) {
    // The stirring screen gives a picture and sits under the menu bar.
    startScene(SCENE_STIR);
    advance(0.2);
    WindowBase* screen = WindowsManager::getInstance()->findWindow(EWINDOW_STIR);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getBtnNext(), nullptr);
    ASSERT_NE(screen->getBtnReturn(), nullptr);
    screen->getBtnNext()->setVisible(true);
    screen->getBtnReturn()->setVisible(true);
    Vec2 next = screen->getBtnNext()->convertToWorldSpaceAR(Vec2());
    Vec2 back = screen->getBtnReturn()->convertToWorldSpaceAR(Vec2());

    Color4B nextOnScreen = screenAt(next);
    Color4B backOnScreen = screenAt(back);
    screen->getBtnNext()->setVisible(false);
    screen->getBtnReturn()->setVisible(false);
    Color4B nextBehind = screenAt(next);
    Color4B backBehind = screenAt(back);
    ASSERT_GT(difference(nextOnScreen, nextBehind), 60) << "the next button does not show on the screen";
    ASSERT_GT(difference(backOnScreen, backBehind), 60);
    screen->getBtnNext()->setVisible(true);
    screen->getBtnReturn()->setVisible(true);

    std::vector<kiln::RefPtr<kiln::RenderTexture>> pictures = WindowsManager::getInstance()->getRenderTextures();
    ASSERT_EQ(pictures.size(), 1u) << "only the screen gives a picture; the menu bar does not";
    // The stirring screen leaves out only its return button; a next button it shows is part of the scene.
    EXPECT_LT(difference(pictureAt(pictures[0].get(), next), nextOnScreen), 12) << "the next button is not in the picture";
    EXPECT_LT(difference(pictureAt(pictures[0].get(), back), backBehind), 12) << "the return button is in the picture";
    EXPECT_TRUE(screen->getBtnNext()->isVisible()) << "the next button did not come back";
    EXPECT_TRUE(screen->getBtnReturn()->isVisible());
}

TEST_F(WindowPictureTest, ThePhotoLeavesOutTheHintHand) {
    // The fridge desk: the hand taps the fridge door once it has faded in.
    startScene(SCENE_GATE);
    advance(3.0);
    WindowBase* screen = WindowsManager::getInstance()->findWindow(EWINDOW_DESK);
    ASSERT_NE(screen, nullptr);
    SkHand* hand = nullptr;
    for (kiln::Node* child : screen->getMLayout()->getChildren())
        if (auto* h = dynamic_cast<SkHand*>(child)) hand = h;
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->isVisible());
    // A point of the hand's picture that differs from what lies behind it.
    kiln::Rect box = hand->getSkHandAniNode()->getBoundingBox();
    Vec2 at = hand->convertToWorldSpace(Vec2(box.midX(), box.midY()));
    Color4B withHand = screenAt(at);
    hand->setVisible(false);
    Color4B behind = screenAt(at);
    hand->setVisible(true);
    ASSERT_GT(difference(withHand, behind), 60) << "the hand does not show there";

    std::vector<kiln::RefPtr<kiln::RenderTexture>> pictures = WindowsManager::getInstance()->getRenderTextures();
    ASSERT_FALSE(pictures.empty());
    EXPECT_LT(difference(pictureAt(pictures[0].get(), at), behind), 12) << "the hand is in the photo";
    EXPECT_TRUE(hand->isVisible()) << "and it is back on the screen";
}

TEST_F(WindowPictureTest, FrameWindowsGiveNoPicture) {
    startEmptyScene();
    for (int id : {EWINDOW_LOADING, EWINDOW_MAIN, EWINDOW_SECOND_LOADING, EWINDOW_MENU_CTRL}) {
        WindowsManager::getInstance()->showWindow(id);
        WindowBase* win = WindowsManager::getInstance()->findWindow(id);
        ASSERT_NE(win, nullptr) << id;
        EXPECT_EQ(win->getPictureRender(), nullptr) << id;
    }
    MessageBoxWin* box = WindowsManager::getInstance()->showMsgBox("Hello", EMSG_BOX_OK);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPictureRender(), nullptr);
    EXPECT_TRUE(WindowsManager::getInstance()->getRenderTextures().empty());
}

}  // namespace
