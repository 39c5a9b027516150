// The windows before the cooking: logo, the two loading windows and the
// title. Their timings, what the title's buttons do, the back key doing
// nothing there, and how they stretch to taller or wider screens.
#include <algorithm>
#include <string>

#include "Scene/LoginScene.h"
#include "Scene/LogoScene.h"
#include "Scene/MainScene.h"
#include "Scene/SceneManager.h"
#include "SoundManager/SoundManage.h"
#include "Windows/LoadingWin.h"
#include "Windows/LogoWin.h"
#include "Windows/MainWin.h"
#include "Windows/SecondLoadingWin.h"
#include "Windows/WindowSkeletons.h"
#include "Windows/WindowsManager.h"
#include "kiln/audio/audio_engine.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/particles/particle_system.h"
#include "kiln/platform/host_recording.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

// Looks at direct children only, in their order, and gives null when none is a T. A null node also
// gives null, so calls can be nested: with no LogoScene running, the search for a LogoWin inside
// it fails quietly and the test's ASSERT reports it.
template <class T>
T* firstChildOf(kiln::Node* node) {
    if (!node) return nullptr;
    for (kiln::Node* child : node->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

// The helpers look the scene and the title up afresh on each call, because the tests run across
// scene changes and a kept pointer could belong to a scene that has gone.
class StartWindowsTest : public game_test::GameTest {
protected:
    static kiln::Scene* running() { return kiln::Director::instance().getRunningScene(); }
    static int curScene() { return SceneManager::getInstance()->getCurScene(); }
    // Counts the visible dots among the three; a dot that is missing counts as hidden instead of
    // crashing the test.
    static int dotsShown(LoadingWin* win) {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += win->getImgDot(i) && win->getImgDot(i)->isVisible() ? 1 : 0;
        return n;
    }
    // Null when the window the manager has under this id is not a MainWin, so tests can assert on
    // the result.
    MainWin* title() { return dynamic_cast<MainWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_MAIN)); }
    MainWin* startTitle() {
        startScene(SCENE_MAIN);
        return title();
    }
};

// Walks the whole opening in one run. The logo fades in from almost 0 to 255 by 1.5 s and is
// fading out again at 2.8 s; the back key is pressed on the logo and on the loading window and
// must not shorten either.
TEST_F(StartWindowsTest, LogoThenLoadingThenTitleThreeSecondsEach) {
    kiln::Director::instance().runWithScene(LogoScene::createScene());
    step();
    LogoWin* logo = firstChildOf<LogoWin>(firstChildOf<LogoScene>(running()));
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getImgLogo(), nullptr);
    EXPECT_FLOAT_EQ(logo->getImgLogo()->getScale(), 0.6f);
    EXPECT_EQ(logo->getImgLogo()->getPosition(), Vec2(320, 480));
    EXPECT_LT(logo->getImgLogo()->getOpacity(), 10);
    advance(1.5);
    EXPECT_EQ(logo->getImgLogo()->getOpacity(), 255);
    pressBack();  // nothing listens on the logo
    // 1.5 + 1.3 = 2.8 s, just short of the change. The next 0.2 s brings it to 3 s, and by then
    // the loading scene must be running.
    advance(1.3);
    EXPECT_NE(firstChildOf<LogoScene>(running()), nullptr) << "the logo left before 3 s";
    EXPECT_LT(logo->getImgLogo()->getOpacity(), 100);

    advance(0.2);
    ASSERT_NE(firstChildOf<LoginScene>(running()), nullptr) << "no loading scene after 3 s";
    LoadingWin* loading = dynamic_cast<LoadingWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_LOADING));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getParent(), firstChildOf<LoginScene>(running()));
    ASSERT_FALSE(playedMusic().empty());
    EXPECT_EQ(playedMusic().back(), "Sound/android/music_loading.ogg");

    pressBack();
    // 2.75 s is checked first and then 3 s. The manager still reports -1 while loading, so the
    // title is the first scene it names in this run.
    advance(2.75);
    EXPECT_EQ(curScene(), -1) << "the title came before 3 s of loading";
    advance(0.25);
    EXPECT_EQ(curScene(), SCENE_MAIN);
    // The scene id is already the title's; one more frame is given before MainScene is looked for
    // as the running scene.
    step();
    EXPECT_NE(firstChildOf<MainScene>(running()), nullptr);
    EXPECT_NE(title(), nullptr);
    EXPECT_EQ(playedMusic().back(), "Sound/android/music_main.ogg");
}

TEST_F(StartWindowsTest, LoadingDotsFillUpInTurn) {
    startEmptyScene();
    WindowsManager::getInstance()->showWindow(EWINDOW_LOADING);
    auto* loading = dynamic_cast<LoadingWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_LOADING));
    ASSERT_NE(loading, nullptr);
    step();
    // Sampled in the middle of each 0.2 s step, twice round the 0.8 s cycle.
    const int expected[] = {0, 1, 2, 3, 0, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
        // The first wait is half a step, so samples fall at 0.1, 0.3, 0.5 and 0.7 s, away from the
        // moments when a dot changes. At 0.9 s the 0.8 s cycle has started over and no dot shows.
        advance(i == 0 ? 0.1 : 0.2);
        EXPECT_EQ(dotsShown(loading), expected[i]) << "at " << 0.1 + 0.2 * i << " s";
    }
}

TEST_F(StartWindowsTest, TheLoadingBarFillsOverTheThreeSeconds) {
    for (int id : {EWINDOW_LOADING, EWINDOW_SECOND_LOADING}) {
        SCOPED_TRACE(id);
        startEmptyScene();
        WindowsManager::getInstance()->showWindow(id);
        auto* loading = dynamic_cast<LoadingWin*>(WindowsManager::getInstance()->findWindow(id));
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(loading->getFillBar(), nullptr);
        ASSERT_TRUE(loading->getFillBar()->isVisibleInTree());
        step();
        EXPECT_LT(loading->getFillBar()->getPercent(), 5.0f) << "empty at first";
        advance(1.5);
        EXPECT_NEAR(loading->getFillBar()->getPercent(), 50.0f, 3.0f);
        advance(1.4);
        EXPECT_GT(loading->getFillBar()->getPercent(), 94.0f) << "nearly full as the window goes";
        WindowsManager::getInstance()->clearAllWindow();
        step();
    }
}

TEST_F(StartWindowsTest, SecondLoadingLooksTheSameAndLeadsToTheDesk) {
    startScene(SCENE_SECOND_LOADING);
    auto* second = dynamic_cast<SecondLoadingWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SECOND_LOADING));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(findWidget("Image_Bg", second), nullptr);
    EXPECT_NE(findWidget("Image_loading", second), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NE(second->getImgDot(i), nullptr);
    ASSERT_NE(second->getSkAni(), nullptr);
    EXPECT_EQ(windowSkeletonAnimation(second->getSkAni()), "animation");
    EXPECT_TRUE(windowSkeletonLoops(second->getSkAni()));
    // The animation has to hang under its placeholder panel, which gives it its place in the
    // layout.
    EXPECT_EQ(second->getSkAni()->getParent(), findWidget("Panel_anipos", second));
    EXPECT_EQ(playedMusic().back(), "Sound/android/music_loading.ogg");

    pressBack();
    advance(2.9);
    EXPECT_EQ(curScene(), SCENE_SECOND_LOADING);
    advance(0.15);
    EXPECT_EQ(curScene(), SCENE_GATE) << "the second loading window must lead to the fridge desk";
    // Exactly one line: the timer must ask for the next scene once, not again on a later frame.
    EXPECT_EQ(countLogged("SceneManager::showScene nType == 2"), 1);
}

TEST_F(StartWindowsTest, LoadingMusicWaitsForTheSwitch) {
    // Set before the window is shown, since showing it is what would start the music.
    setSoundSwitch(false);
    startEmptyScene();
    WindowsManager::getInstance()->showWindow(EWINDOW_LOADING);
    step();
    EXPECT_TRUE(playedMusic().empty());
}

TEST_F(StartWindowsTest, TitleStartLeadsOnAfterSixTenths) {
    MainWin* win = startTitle();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->getPanelStart(), nullptr);
    EXPECT_EQ(windowSkeletonAnimation(win->getSkStart()), "animation");
    ASSERT_TRUE(kiln::AudioEngine::instance().isMusicPlaying());

    // Taken before the first tap, so the second lands on the same spot whatever the button does
    // meanwhile.
    Vec2 start = centreOf(win->getPanelStart());
    tap(start);
    tap(start);  // a second quick tap starts nothing more
    EXPECT_FALSE(kiln::AudioEngine::instance().isMusicPlaying()) << "start stops the title music";
    EXPECT_NE(firstChildOf<kiln::ParticleSystem>(win->getPanelStart()), nullptr) << "no burst on the button";
    // 0.5 s is still the title, 0.5 + 0.1 = 0.6 s is the next scene. The burst and the silence
    // above come at once, without this delay.
    advance(0.5);
    EXPECT_EQ(curScene(), SCENE_MAIN) << "left the title before 0.6 s";
    advance(0.1);
    EXPECT_EQ(curScene(), SCENE_SECOND_LOADING);
    // A change started by the second tap would be due by now, so a count of 1 shows that the tap
    // was ignored and not merely late.
    advance(0.5);
    EXPECT_EQ(countLogged("SceneManager::showScene nType == 1"), 1);
}

TEST_F(StartWindowsTest, TitleSoundSwitch) {
    MainWin* win = startTitle();
    ASSERT_NE(win, nullptr);
    // The rest depends on starting with sound on, so these are asserts: the test stops here if the
    // switch begins the other way.
    ASSERT_TRUE(win->getBtnSoundOn()->isVisible());
    ASSERT_FALSE(win->getBtnSoundOff()->isVisible());
    ASSERT_TRUE(kiln::AudioEngine::instance().isMusicPlaying());

    tap(centreOf(win->getBtnSoundOn()));
    EXPECT_FALSE(SoundManage::getInstance()->isSoundOn());
    EXPECT_FALSE(kiln::AudioEngine::instance().isMusicPlaying()) << "the title music plays on with sound off";
    EXPECT_TRUE(win->getBtnSoundOff()->isVisible());
    EXPECT_FALSE(win->getBtnSoundOn()->isVisible());

    // Forgets the music from opening the title, so that the single entry below is the one the off
    // button starts again.
    clearSounds();
    tap(centreOf(win->getBtnSoundOff()));
    EXPECT_TRUE(SoundManage::getInstance()->isSoundOn());
    ASSERT_EQ(playedMusic().size(), 1u);
    EXPECT_EQ(playedMusic()[0], "Sound/android/music_main.ogg");
    EXPECT_TRUE(win->getBtnSoundOn()->isVisible());
}

TEST_F(StartWindowsTest, TitleWithSoundOffStartsSilentWithTheOffButton) {
    // The switch has to be set before the title is built, because the window picks its button and
    // its sounds as it opens.
    setSoundSwitch(false);
    MainWin* win = startTitle();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->getBtnSoundOff()->isVisible());
    EXPECT_FALSE(win->getBtnSoundOn()->isVisible());
    EXPECT_TRUE(playedMusic().empty());
    EXPECT_TRUE(playedEffects().empty()) << "the logo sound played with sound off";
}

TEST_F(StartWindowsTest, TitleLogoPopsUpThenIdles) {
    // Cleared before the title starts, so that the logo sound found below belongs to this window.
    clearSounds();
    MainWin* win = startTitle();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->getAniLogo(), nullptr);
    EXPECT_EQ(windowSkeletonAnimation(win->getAniLogo()), "dg_chuxian");
    EXPECT_FALSE(windowSkeletonLoops(win->getAniLogo()));
    bool logoSound = false;
    // Searches all the effects, so the test does not depend on the logo sound being the first or
    // the only one.
    for (const std::string& path : playedEffects()) logoSound |= path == "Sound/android/sound_logo.ogg";
    EXPECT_TRUE(logoSound);
    // Long enough for the one-shot entrance to end; the idle animation that takes over must loop,
    // or the logo would freeze.
    advance(1.2);
    EXPECT_EQ(windowSkeletonAnimation(win->getAniLogo()), "dg_daiji");
    EXPECT_TRUE(windowSkeletonLoops(win->getAniLogo()));
    EXPECT_EQ(windowSkeletonAnimation(win->getAniTovrelin()), "animation");
}

TEST_F(StartWindowsTest, TitleBackKeyDoesNothing) {
    MainWin* win = startTitle();
    ASSERT_NE(win, nullptr);
    pressBack();
    pressBack();
    // Longer than the 0.6 s the start button needs to leave, so a delayed scene change set off by
    // the key would show.
    advance(0.7);
    EXPECT_EQ(curScene(), SCENE_MAIN);
    EXPECT_EQ(title(), win);
    // Two log lines prove that both presses reached the window and were ignored there, rather than
    // lost on the way.
    EXPECT_EQ(countLogged("MainWin::onKeyReleased 1"), 2);
}

TEST_F(StartWindowsTest, IconSlotStaysHiddenWithAnEmptyFeed) {
    MainWin* win = startTitle();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->getImgIconAd(), nullptr);
    EXPECT_FALSE(win->getImgIconAd()->isVisible());
    // Checked again after a wait, so that a slot which shows itself only later is caught too.
    advance(1.5);
    EXPECT_FALSE(win->getImgIconAd()->isVisible());
    EXPECT_EQ(win->getIconAd(), nullptr);
    // Taps where the hidden slot lies. The wait after it covers the title's 0.6 s delay, so
    // neither a web page nor a scene change can slip by unseen.
    tap(centreOf(win->getImgIconAd()));
    advance(0.6);
    EXPECT_EQ(host().countOf("openUrl"), 0);
    EXPECT_EQ(curScene(), SCENE_MAIN);
}

// The pieces a fitted picture is drawn by: each at one scale for x and y, and
// the box they cover together, in design points.
kiln::Rect fittedPieces(kiln::Node* image) {
    kiln::Node* pieces = image ? image->getChildByName("scenery") : nullptr;
    EXPECT_NE(pieces, nullptr) << "not fitted";
    if (!pieces) return kiln::Rect();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (kiln::Node* piece : pieces->getChildren()) {
        EXPECT_FLOAT_EQ(piece->getScaleX(), piece->getScaleY()) << "a piece drawn stretched";
        const kiln::Size& s = piece->getContentSize();
        for (kiln::Vec2 corner : {kiln::Vec2(0, 0), kiln::Vec2(s.width, s.height)}) {
            kiln::Vec2 p = piece->convertToWorldSpace(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    return kiln::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Wider and taller screens: full-screen art is fitted to the design area
// without being stretched, and hand-placed widgets keep their place relative to it.
TEST_F(StartWindowsTest, FitsTheScreenWithoutStretching) {
    struct Size {
        float w, h;
    };
    for (Size screen : {Size{720, 1280}, Size{768, 1024}}) {
        SCOPED_TRACE(std::to_string(int(screen.w)) + "x" + std::to_string(int(screen.h)));
        applyDesignSize(screen.w, screen.h);
        kiln::Director::instance().setDesignResolutionSize(DEFAULT_W, DEFAULT_H, kiln::ResolutionPolicy::ShowAll);
        MainWin* win = startTitle();
        ASSERT_NE(win, nullptr);
        kiln::Node* bg = findWidget("bg", win);
        kiln::Rect area = fittedPieces(bg);
        EXPECT_NEAR(area.minX(), 0, 0.01);
        EXPECT_NEAR(area.minY(), 0, 0.01);
        EXPECT_NEAR(area.maxX(), DEFAULT_W, 0.01);
        EXPECT_NEAR(area.maxY(), DEFAULT_H, 0.01);
        kiln::Node* banner = findWidget("Image_lang", win);
        kiln::Rect box = banner->getBoundingBox();
        EXPECT_NEAR(box.minX(), 0, 0.01);
        EXPECT_NEAR(box.maxY(), DEFAULT_H, 0.01) << "the banner's top is not at the screen's top";
        kiln::Rect table = fittedPieces(findWidget("Image_zhuozi", win));
        EXPECT_NEAR(table.minY(), 0, 0.01);
        EXPECT_NEAR(table.maxY(), 330 * SCALE_H, 0.01) << "the table top is not under the chef";

        WindowsManager::getInstance()->clearAllWindow();
        startEmptyScene();
        WindowsManager::getInstance()->showWindow(EWINDOW_LOADING);
        kiln::Node* loadingBg = findWidget("Image_Bg");
        ASSERT_NE(loadingBg, nullptr);
        kiln::Rect loadingArea = fittedPieces(loadingBg);
        EXPECT_NEAR(loadingArea.maxX(), DEFAULT_W, 0.01);
        EXPECT_NEAR(loadingArea.maxY(), DEFAULT_H, 0.01);

        WindowsManager::getInstance()->showWindow(EWINDOW_MENU_CTRL);
        kiln::Node* bar = findWidget("Panel_Button");
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(DEFAULT_H - bar->getPositionY(), (960 - 892) * SCALE_H, 0.01)
            << "the menu bar drifted from the top";
        EXPECT_NEAR(bar->getPositionX(), 572, 0.01);
        WindowsManager::getInstance()->clearAllWindow();
    }
}

}  // namespace
