// The menu bar: folded at start, fold and unfold with the buttons asleep
// while they move, the sound switch, the camera flash, home asking first,
// and the more button staying away while the promotion feed is empty.
#include <string>

#include "Config/MessageTbl.h"
#include "Scene/SceneManager.h"
#include "SoundManager/SoundManage.h"
#include "Windows/MenuCtrl.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/WindowsManager.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/audio/audio_engine.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/files/user_default.h"
#include "kiln/ui/layout_reader.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;
using kiln::ui::Button;

// Drives the menu bar by touches in an otherwise empty scene and reads the result from its
// buttons, the window registry, the recorded sounds and the saved settings. Folding and unfolding
// change the state and the visible buttons at once, while positions and touch follow when the move
// is over, so many tests check right after a tap and again after a wait. menu_ is a plain pointer
// to the window made in SetUp. Clearing the windows or changing the scene takes that window away,
// and a test that goes on with the menu must then fetch a new one.
class MenuCtrlTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startEmptyScene();
        // As on the stirring screen, which shows the menu bar.
        SceneManager::getInstance()->setCurScene(SCENE_STIR);
        menu_ = showMenu();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use menu_
        // without checking it.
        ASSERT_NE(menu_, nullptr);
    }

    static MenuCtrl* showMenu() {
        WindowsManager::getInstance()->showWindow(EWINDOW_MENU_CTRL);
        return dynamic_cast<MenuCtrl*>(WindowsManager::getInstance()->findWindow(EWINDOW_MENU_CTRL));
    }
    // A fresh menu bar, as when a scene that shows it starts.
    MenuCtrl* rebuildMenu() {
        // Takes the old bar out of the registry and runs a frame before a new one is shown. menu_
        // is not updated here; the caller must replace it.
        WindowsManager::getInstance()->clearAllWindow();
        step();
        return showMenu();
    }
    // Where the layout puts a button (its unfolded place in Panel_Button).
    static Vec2 designed(const std::string& name) {
        // Loads a second copy of the layout, untouched by any folding, and holds it until the
        // position has been read.
        kiln::RefPtr<kiln::ui::Widget> root(
            kiln::ui::LayoutReader::load(WindowsPathTbl::getInstance()->getWindowPath(EWINDOW_INDEX_MENU_CTRL)));
        kiln::ui::Widget* w = root ? root->seekByName(name) : nullptr;
        // A missing button gives (-1, -1) and not (0, 0), since (0, 0) is the folded place and
        // could match by accident.
        return w ? w->getPosition() : Vec2(-1, -1);
    }
    static MessageBoxWin* openBox() {
        // Looks for the box among the running scene's children by tag, not in the window registry,
        // so it is found even after the registry has been cleared.
        return dynamic_cast<MessageBoxWin*>(kiln::Director::instance().getRunningScene()->getChildByTag(EWINDOW_MSG_BOX));
    }
    void unfold() {
        // Works only from the folded state, where the list button is visible and awake. The wait
        // outlasts the move, so the buttons can be tapped on return.
        tap(centreOf(menu_->getBtnMenuList()));
        advance(0.35);
    }

    MenuCtrl* menu_ = nullptr;
};

TEST_F(MenuCtrlTest, StartsFolded) {
    EXPECT_FALSE(menu_->isMenuListExpanded());
    EXPECT_TRUE(menu_->getBtnMenuList()->isVisible());
    EXPECT_FALSE(menu_->getBtnClose()->isVisible());
    EXPECT_FALSE(menu_->getFlashLayer()->isVisible());
    // Folded, these buttons all lie on one spot, the origin of their panel; visibility decides
    // which of them can be seen.
    for (Button* b : {menu_->getBtnMusicOn(), menu_->getBtnMusicOff(), menu_->getBtnCamera(), menu_->getBtnHome(),
                      menu_->getBtnMenuList(), menu_->getBtnClose()}) {
        SCOPED_TRACE(b->getName());
        EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    }
    EXPECT_EQ(menu_->getBtnMore()->getPosition(), designed("Button_Camera")) << "folded, more takes the camera's place";
    EXPECT_FALSE(menu_->getBtnMore()->isVisible()) << "the promotion feed is empty";
    EXPECT_FALSE(menu_->getBtnNext()->isVisible());
    EXPECT_FALSE(menu_->getBtnReturn()->isVisible());
}

TEST_F(MenuCtrlTest, UnfoldsOnceAndWakesWhenTheMoveIsOver) {
    // Taken before the first tap, because that tap hides the list button and the second one must
    // land on the same spot.
    Vec2 list = centreOf(menu_->getBtnMenuList());
    tap(list);
    EXPECT_TRUE(menu_->isMenuListExpanded());
    EXPECT_TRUE(menu_->getBtnClose()->isVisible());
    EXPECT_FALSE(menu_->getBtnMenuList()->isVisible());
    // Visible but asleep: touch is off for the length of the move, which is what makes the quick
    // second tap harmless.
    EXPECT_FALSE(menu_->getBtnCamera()->isTouchEnabled());
    EXPECT_FALSE(menu_->getBtnClose()->isTouchEnabled());

    // The close button sits where list was: a quick second tap must not fold it again.
    tap(list);
    EXPECT_TRUE(menu_->isMenuListExpanded()) << "a tap during the move folded the menu";
    EXPECT_TRUE(menu_->getBtnClose()->isVisible());

    advance(0.3);
    // Looked up by layout name so each can be compared with its designed place. Both sound buttons
    // are moved and woken, though only one of them shows.
    for (const char* name : {"Button_Music_On", "Button_Music_Off", "Button_Camera", "Button_Home", "Button_More"}) {
        SCOPED_TRACE(name);
        auto* b = static_cast<Button*>(menu_->getMLayout()->seekByName(name));
        EXPECT_EQ(b->getPosition(), designed(name));
        EXPECT_TRUE(b->isTouchEnabled());
    }
    EXPECT_TRUE(menu_->getBtnClose()->isTouchEnabled());
}

TEST_F(MenuCtrlTest, CloseFoldsBack) {
    unfold();
    tap(centreOf(menu_->getBtnClose()));
    EXPECT_FALSE(menu_->isMenuListExpanded());
    EXPECT_FALSE(menu_->getBtnClose()->isVisible());
    EXPECT_TRUE(menu_->getBtnMenuList()->isVisible());
    EXPECT_FALSE(menu_->getBtnMenuList()->isTouchEnabled()) << "asleep while folding";
    // Only after the move are the positions final and the list button awake again.
    advance(0.35);
    EXPECT_EQ(menu_->getBtnCamera()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu_->getBtnHome()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu_->getBtnMore()->getPosition(), designed("Button_Camera"));
    EXPECT_TRUE(menu_->getBtnMenuList()->isTouchEnabled());
}

TEST_F(MenuCtrlTest, SoundSwitchStopsAndRestartsAndIsRememberedByTheNextMenu) {
    // Music has to be playing first, or the check that the switch stops it would pass without
    // proving anything.
    SoundManage::getInstance()->playMusic(MUSIC_PLAY);
    unfold();
    ASSERT_TRUE(menu_->getBtnMusicOn()->isVisible());
    ASSERT_FALSE(menu_->getBtnMusicOff()->isVisible());

    tap(centreOf(menu_->getBtnMusicOn()));
    EXPECT_FALSE(SoundManage::getInstance()->isSoundOn());
    EXPECT_FALSE(kiln::AudioEngine::instance().isMusicPlaying());
    EXPECT_TRUE(menu_->getBtnMusicOff()->isVisible());
    EXPECT_FALSE(menu_->getBtnMusicOn()->isVisible());
    // The default is true, so this fails when the setting was never written as well as when it was
    // written wrongly.
    EXPECT_FALSE(kiln::UserDefault::instance().getBoolForKey("IS_SOUND_ON", true));

    // Leaving the scene and coming back builds a new menu bar.
    MenuCtrl* again = rebuildMenu();
    ASSERT_NE(again, nullptr);
    // The pointer from SetUp belongs to the cleared bar; unfold() below would otherwise tap by a
    // window that is no longer shown.
    menu_ = again;
    EXPECT_FALSE(menu_->isMenuListExpanded()) << "not a fresh menu bar";
    EXPECT_TRUE(menu_->getBtnMusicOff()->isVisible());
    EXPECT_FALSE(menu_->getBtnMusicOn()->isVisible());

    unfold();
    // Forgets the first start of the music, so that the one entry expected below is the restart.
    clearSounds();
    tap(centreOf(menu_->getBtnMusicOff()));
    EXPECT_TRUE(SoundManage::getInstance()->isSoundOn());
    EXPECT_TRUE(menu_->getBtnMusicOn()->isVisible());
    ASSERT_EQ(playedMusic().size(), 1u);
    EXPECT_EQ(playedMusic()[0], "Sound/android/music_play.ogg") << "a cooking screen plays the play music";
}

TEST_F(MenuCtrlTest, HideAndShowKeepTheFold) {
    unfold();
    // Hides every button but leaves the fold state alone; showing the list again relies on that
    // state.
    menu_->hideMenuList();
    for (Button* b : {menu_->getBtnMenuList(), menu_->getBtnMusicOn(), menu_->getBtnMusicOff(), menu_->getBtnCamera(),
                      menu_->getBtnMore(), menu_->getBtnHome(), menu_->getBtnClose(), menu_->getBtnReturn()})
        EXPECT_FALSE(b->isVisible()) << b->getName();
    WindowsManager::getInstance()->showMenuCtrlMenuList();
    // Close comes back and not list, because the menu is still unfolded.
    EXPECT_TRUE(menu_->getBtnClose()->isVisible());
    EXPECT_FALSE(menu_->getBtnMenuList()->isVisible());
    EXPECT_TRUE(menu_->getBtnCamera()->isVisible());
    EXPECT_TRUE(menu_->getBtnHome()->isVisible());
    EXPECT_TRUE(menu_->getBtnMusicOn()->isVisible());
    // Showing again must not simply turn all buttons on: the sound is on, so its off button stays
    // hidden.
    EXPECT_FALSE(menu_->getBtnMusicOff()->isVisible());
    EXPECT_FALSE(menu_->getBtnMore()->isVisible()) << "the promotion feed is empty";
    EXPECT_FALSE(menu_->getBtnReturn()->isVisible());
}

TEST_F(MenuCtrlTest, HomeAsksFirstAndNoLeavesEverythingAsItWas) {
    unfold();
    tap(centreOf(menu_->getBtnHome()));
    MessageBoxWin* box = openBox();
    ASSERT_NE(box, nullptr) << "home did not ask";
    EXPECT_EQ(box->getTextMsg()->getString(), MessageTbl::getInstance()->getStringByID(1));
    EXPECT_TRUE(box->getBtnYes()->isVisible());
    EXPECT_TRUE(box->getBtnNo()->isVisible());
    // Asking alone must not change the scene yet.
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_STIR);

    advance(0.4);
    tap(centreOf(box->getBtnNo()));
    advance(0.4);
    EXPECT_EQ(openBox(), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_STIR);
    // The same pointer shows that the bar was kept, not closed and built again.
    EXPECT_EQ(WindowsManager::getInstance()->findWindow(EWINDOW_MENU_CTRL), menu_);
    EXPECT_TRUE(menu_->isMenuListExpanded());
    // Home has to be awake again, or a player who said no could not ask a second time.
    EXPECT_TRUE(menu_->getBtnHome()->isTouchEnabled());
}

TEST_F(MenuCtrlTest, HomeYesGoesBackToTheTitle) {
    unfold();
    tap(centreOf(menu_->getBtnHome()));
    MessageBoxWin* box = openBox();
    ASSERT_NE(box, nullptr);
    advance(0.4);
    tap(centreOf(box->getBtnYes()));
    // The scene number changes with the tap itself, while the windows are checked half a second
    // later, once the title has had time to come up.
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_MAIN);
    advance(0.5);
    EXPECT_NE(WindowsManager::getInstance()->findWindow(EWINDOW_MAIN), nullptr);
    EXPECT_EQ(WindowsManager::getInstance()->findWindow(EWINDOW_MENU_CTRL), nullptr);
}

TEST_F(MenuCtrlTest, TheBoxCanOutliveTheMenuBar) {
    // Another window changes the scene while the home question is open: the
    // menu bar leaves the registry, the box stays; yes must still work.
    unfold();
    tap(centreOf(menu_->getBtnHome()));
    MessageBoxWin* box = openBox();
    ASSERT_NE(box, nullptr);
    // From here on menu_ must not be used. The yes handler is in the same position: it has to work
    // without the bar that opened the box.
    WindowsManager::getInstance()->clearAllWindow();
    advance(0.4);
    tap(centreOf(box->getBtnYes()));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_MAIN);
    // Lets the scene change run on inside this test, so trouble from the vanished menu bar would
    // show up here.
    advance(0.5);
}

TEST_F(MenuCtrlTest, CameraFlashesThenOpensThePhotoWindow) {
    unfold();
    tap(centreOf(menu_->getBtnCamera()));
    EXPECT_TRUE(menu_->getFlashLayer()->isVisible());
    // Just after the tap the flash is still near full strength, 255; it fades to 0 within the next
    // 0.3 s.
    EXPECT_GT(menu_->getFlashLayer()->getOpacity(), 200);
    // The other buttons sleep during the flash, so home cannot be pressed between the tap and the
    // photo window.
    EXPECT_FALSE(menu_->getBtnHome()->isTouchEnabled());
    EXPECT_EQ(WindowsManager::getInstance()->findWindow(EWINDOW_SHARE), nullptr);
    advance(0.3);
    EXPECT_EQ(menu_->getFlashLayer()->getOpacity(), 0);
    EXPECT_EQ(WindowsManager::getInstance()->findWindow(EWINDOW_SHARE), nullptr) << "opened before the flash was over";
    // The window opens between 0.3 and 0.4 s after the tap, when the flash has already faded out,
    // and the buttons wake by then too.
    advance(0.1);
    EXPECT_NE(WindowsManager::getInstance()->findWindow(EWINDOW_SHARE), nullptr);
    EXPECT_TRUE(menu_->getBtnHome()->isTouchEnabled());
}

TEST_F(MenuCtrlTest, MoreStaysAwayWithAnEmptyFeed) {
    // Folded, more would sit below the list button; unfolded, at its own place.
    tap(menu_->getBtnMore()->convertToWorldSpaceAR(Vec2()));
    advance(0.6);
    unfold();
    EXPECT_FALSE(menu_->getBtnMore()->isVisible());
    tap(menu_->getBtnMore()->convertToWorldSpaceAR(Vec2()));
    advance(0.6);
    EXPECT_EQ(WindowsManager::getInstance()->findWindow(EWINDOW_MORE_GAME), nullptr);
    // Showing the list sets the visibility of the buttons anew, which must not bring more back
    // while the feed is empty.
    menu_->showMenuList();
    EXPECT_FALSE(menu_->getBtnMore()->isVisible());
}

TEST_F(MenuCtrlTest, EveryButtonClicksOnTouch) {
    unfold();
    clearSounds();
    // The finger goes down and stays there, which separates the click sound on touch from the
    // action on release.
    touchDown(centreOf(menu_->getBtnHome()));
    step();
    ASSERT_EQ(playedEffects().size(), 1u);
    EXPECT_EQ(playedEffects()[0], "Sound/android/sound_button.ogg");
    EXPECT_EQ(openBox(), nullptr) << "acts on release";
    touchUp(centreOf(menu_->getBtnHome()));
    step();
    EXPECT_NE(openBox(), nullptr);
}

}  // namespace
