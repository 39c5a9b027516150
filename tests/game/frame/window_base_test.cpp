// The effects every window shares: the next button's sparkle, the button
// squash, the pop-in, the fireworks, the back key and the photo picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Config/MessageTbl.h"
#include "Scene/SceneManager.h"
#include "SoundManager/SoundManage.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/WindowsManager.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/particles/particle_system.h"
#include "kiln/render/image.h"
#include "kiln/render/render_texture.h"
#include "support/game_harness.h"

namespace {

using game_test::GameTest;

// A bare window: a layout with "bg", "Button_Next" and "Button_Return", made
// the way every screen makes it, and the shared effects opened up for tests.
class TestWin : public WindowBase {
public:
    static TestWin* create() { return createWindow<TestWin>(); }
    bool init() override {
        // The base class and the layout come first because the lookups below take their buttons
        // from that layout. If either step fails, init() returns false with nothing looked up or
        // bound.
        if (!WindowBase::init() || !loadLayout(EWINDOW_INDEX_CUT_FRUIT)) return false;
        stretchBackground();
        m_pBtnNext = findButton("Button_Next");
        m_pBtnReturn = findButton("Button_Return");
        // A tap on the button and an accepted back key add to the same counter, so a return is
        // counted whichever way it came.
        bindButton(m_pBtnReturn, [this] { ++returns; });
        return true;
    }
    // backKeyReturn() decides whether the callback runs, so the counter tells accepted presses
    // from ignored ones.
    void onKeyReleased(kiln::KeyCode key, kiln::Event*) override {
        if (key == kiln::KeyCode::Back) backKeyReturn([this] { ++returns; });
    }
    kiln::RenderTexture* getPictureRender() override { return renderLayoutPicture(); }
    int returns = 0;
};

class WindowBaseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startEmptyScene();
        window_ = TestWin::create();
        ASSERT_NE(window_, nullptr);
        // As the registry does for every window it makes.
        window_->setHost(WindowsManager::getInstance());
        kiln::Director::instance().getRunningScene()->addChild(window_);
        step();
        clearSounds();
    }
    int sweepPlays() {
        int n = 0;
        for (const std::string& path : playedEffects()) n += path == "Sound/android/sound_sweeplight.ogg";
        return n;
    }
    TestWin* window_ = nullptr;
};

// Two calls fall in the same frame and a third comes a frame later, so the check for an existing
// sparkle has to work both at once and after the scene has been updated. The child's tag is what
// identifies it.
TEST_F(WindowBaseTest, TheSparkleIsAddedOnceWithOneLoopingSound) {
    window_->getBtnNext()->setVisible(false);
    window_->addPartOnMenuNext();
    window_->addPartOnMenuNext();
    step();
    window_->addPartOnMenuNext();

    kiln::ui::Button* next = window_->getBtnNext();
    EXPECT_TRUE(next->isVisible()) << "the next button shows even if the screen had hidden it";
    int sparkles = 0;
    for (kiln::Node* child : next->getChildren()) sparkles += child->getTag() == WindowBase::kSparkleTag;
    EXPECT_EQ(sparkles, 1);
    EXPECT_EQ(sweepPlays(), 1);
    auto plays = audio()->callsOf(kiln::AudioCallKind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    // The loop's handle is the remembered one, which lets a later stopSound() end it.
    EXPECT_EQ(SoundManage::getInstance()->getCurEffectID(), static_cast<unsigned int>(plays[0].handle));

    auto* sparkle = dynamic_cast<kiln::ParticleSystem*>(next->getChildByTag(WindowBase::kSparkleTag));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getLocalZOrder(), 3);
}

// A lap of 1.6 seconds is 96 steps at 60 frames a second. The sparkle starts at (0, 53), is on the
// opposite side at (109, 53) after 48 frames and is back at the start after 96. Frame 108 is 12
// frames into the second lap and must match frame 12, which shows that the path repeats.
TEST_F(WindowBaseTest, TheSparkleCirclesTheButtonEveryOnePointSixSeconds) {
    window_->addPartOnMenuNext();
    kiln::Node* sparkle = window_->getBtnNext()->getChildByTag(WindowBase::kSparkleTag);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FLOAT_EQ(sparkle->getPositionX(), 0);
    EXPECT_FLOAT_EQ(sparkle->getPositionY(), 53);
    struct Stop {
        int frames;
        float x, y;
    };
    int done = 0;
    for (const Stop& s : {Stop{12, 17.5f, 88}, Stop{24, 54.5f, 106}, Stop{48, 109, 53}, Stop{96, 0, 53},
                          Stop{108, 17.5f, 88}}) {
        // The stops hold frame counts from the start, while step() moves on from the present, so
        // the difference is what gets stepped: 12, 12, 24, 48 and 12 frames.
        step(s.frames - done);
        done = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_NEAR(sparkle->getPositionX(), s.x, 3.0f);
        EXPECT_NEAR(sparkle->getPositionY(), s.y, 3.0f);
    }
}

// The sound manager remembers one effect handle. Starting the sparkle's loop over a remembered one
// would lose the older handle and leave that loop running, so the old one has to be stopped before
// the new one takes its place.
TEST_F(WindowBaseTest, ANewLoopStopsTheRememberedOneFirst) {
    SoundManage::getInstance()->playSound(SOUND_CUTFRUIT, true, true);
    int knife = static_cast<int>(SoundManage::getInstance()->getCurEffectID());
    window_->addPartOnMenuNext();
    auto stops = audio()->callsOf(kiln::AudioCallKind::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].handle, knife);
}

// The squash has three parts of 6 frames, or 0.1 seconds, each: wide and flat at 1.2 by 0.8, then
// narrow and tall at 0.8 by 1.2, then back to 1. The last part must land exactly on 1 and leave no
// action running, or repeated taps could slowly change the button's size.
TEST_F(WindowBaseTest, ButtonSquashTakesThreeTenthsOfASecond) {
    kiln::ui::Button* next = window_->getBtnNext();
    window_->ButtonAction(next);
    step(6);
    EXPECT_NEAR(next->getScaleX(), 1.2f, 0.02f);
    EXPECT_NEAR(next->getScaleY(), 0.8f, 0.02f);
    step(6);
    EXPECT_NEAR(next->getScaleX(), 0.8f, 0.02f);
    EXPECT_NEAR(next->getScaleY(), 1.2f, 0.02f);
    step(6);
    EXPECT_FLOAT_EQ(next->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.0f);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    window_->ButtonAction(nullptr);  // nothing
}

// The arguments are traced in frames: the 0.5 second delay is 30, growing to 1.2 takes 12,
// settling to 1.0 takes 6 and the 0.25 second hold is 15. The last step is 16 frames, one more
// than the hold, so the end call has surely run by then.
TEST_F(WindowBaseTest, PopInRunsItsCallsInOrder) {
    struct Case {
        bool withBefore;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.withBefore);
        kiln::Node* node = window_->getBtnReturn();
        // The pass before this one left the node at scale 1, so each pass sets its own small
        // starting scale.
        node->setScale(0.2f);
        std::vector<std::string> calls;
        // Without a first call this stays an empty std::function. Calling an empty one throws, so
        // the pop-in has to leave it out and still reach the end call.
        std::function<void()> before;
        if (c.withBefore) before = [&calls] { calls.push_back("before"); };
        window_->scaleInToNodeAction(0.5f, before, 0.2f, 0.1f, 0.25f, [&calls] { calls.push_back("end"); }, node);
        step(30);  // the delay
        EXPECT_EQ(calls.size(), c.withBefore ? 1u : 0u);
        EXPECT_NEAR(node->getScale(), 0.2f, 0.01f);
        step(12);
        EXPECT_NEAR(node->getScale(), 1.2f, 0.02f);
        step(6);
        EXPECT_NEAR(node->getScale(), 1.0f, 0.02f);
        EXPECT_EQ(calls.size(), c.withBefore ? 1u : 0u) << "the end call waits for the hold";
        step(16);
        EXPECT_EQ(calls, c.withBefore ? (std::vector<std::string>{"before", "end"}) : std::vector<std::string>{"end"});
    }
}

// Bursts are collected frame by frame over 300 frames, or 5 seconds, so one that leaves the layout
// before the end is still counted. The allowed range keeps 100 units clear of each edge of the 640
// by 960 window: x from 100 to 539 and y from 100 to 859.
TEST_F(WindowBaseTest, FireworksLandWellInsideTheWindow) {
    kiln::ui::Widget* layout = window_->getMLayout();
    ASSERT_NE(layout, nullptr);
    std::vector<kiln::Vec2> bursts;
    window_->playFireworksPartActionAndGoToNextScene();
    for (int frame = 0; frame < 60 * 5; ++frame) {
        step();
        for (kiln::Node* child : layout->getChildren()) {
            auto* burst = dynamic_cast<kiln::ParticleSystem*>(child);
            if (!burst || child->getUserData()) continue;
            // The user data serves as a mark, so a burst that lives for many frames is recorded
            // once, at the place where it was first seen.
            child->setUserData(child);  // counted
            EXPECT_EQ(child->getLocalZOrder(), 11);
            bursts.push_back(child->getPosition());
        }
    }
    ASSERT_EQ(bursts.size(), 4u);
    for (const kiln::Vec2& p : bursts) {
        EXPECT_GE(p.x, 100);
        EXPECT_LE(p.x, 539);
        EXPECT_GE(p.y, 100);
        EXPECT_LE(p.y, 859);
        EXPECT_EQ(p.x, std::floor(p.x));
    }
    int bangs = 0;
    for (const std::string& path : playedEffects()) bangs += path == "Sound/android/sound_firework.ogg";
    EXPECT_EQ(bangs, 4);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), -1) << "the fireworks do not change the scene";
}

TEST_F(WindowBaseTest, FireworksWithoutALayoutLogAndRunNothing) {
    auto* bare = kiln::makeAutoreleased<TestWin>();  // never initialised: no layout
    bare->playFireworksPartActionAndGoToNextScene();
    EXPECT_TRUE(logged("Assert failed: m_pLayout == null", kiln::LogLevel::Warning));
    // The warning alone is not enough: the call also has to return before it starts its sequence,
    // which would otherwise run with no layout to put the bursts on.
    EXPECT_EQ(bare->getNumberOfRunningActions(), 0u);
}

// The first accepted press uses up the window's single return. It clears the can-return flag and
// also turns off touch on the return button, so neither a second press nor a tap can go back
// again.
TEST_F(WindowBaseTest, TheBackKeyActsOnce) {
    pressBack();
    pressBack();
    EXPECT_EQ(window_->returns, 1);
    EXPECT_FALSE(window_->getCanReturn());
    EXPECT_FALSE(window_->getBtnReturn()->isTouchEnabled());
}

// A press while the button is hidden is ignored without using up the return. The flag stays set,
// so the same window still answers once the button is shown.
TEST_F(WindowBaseTest, TheBackKeyNeedsAVisibleReturnButton) {
    window_->getBtnReturn()->setVisible(false);
    pressBack();
    EXPECT_EQ(window_->returns, 0);
    EXPECT_TRUE(window_->getCanReturn());
    window_->getBtnReturn()->setVisible(true);
    pressBack();
    EXPECT_EQ(window_->returns, 1);
}

TEST_F(WindowBaseTest, TwoQuickBackPressesOnAScreenGoBackOneScreen) {
    startScene(SCENE_SELECT_CAKE_MOLD);
    kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
    // Both releases arrive before the screen they bring up has been drawn.
    for (int i = 0; i < 2; ++i) {
        events.dispatchKey(kiln::KeyCode::Back, true);
        events.dispatchKey(kiln::KeyCode::Back, false);
    }
    step();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_STIR);
}

TEST_F(WindowBaseTest, ThePictureLeavesOutTheButtons) {
    kiln::ui::Button* next = window_->getBtnNext();
    kiln::ui::Button* back = window_->getBtnReturn();
    // Both buttons are shown first, so that the picture has something to leave out and the
    // visibility checks after it have a state to restore.
    next->setVisible(true);
    back->setVisible(true);
    kiln::RefPtr<kiln::RenderTexture> picture = window_->getPictureRender();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(next->isVisible()) << "the buttons come back right after";
    EXPECT_TRUE(back->isVisible());

    // The background alone, for comparison.
    auto* bgOnly = kiln::RenderTexture::create(640, 960);
    ASSERT_NE(bgOnly, nullptr);
    bgOnly->beginWithClear(0, 0, 0, 0);
    bgOnly->drawNode(findWidget("bg", window_));
    bgOnly->end();
    // And the layout with its buttons.
    auto* withButtons = kiln::RenderTexture::create(640, 960);
    withButtons->beginWithClear(0, 0, 0, 0);
    withButtons->drawNode(window_->getMLayout());
    withButtons->end();

    kiln::Image* shot = picture->createImage(true);
    kiln::Image* plain = bgOnly->createImage(true);
    kiln::Image* full = withButtons->createImage(true);
    ASSERT_TRUE(shot && plain && full);
    auto at = [](kiln::Image* image, kiln::Vec2 p) {
        // Node coordinates count up from the bottom and image rows count down from the top, so y
        // is turned over: in an image 960 high, y 53 is row 906.
        return image->getPixel(static_cast<int>(p.x), image->getHeight() - 1 - static_cast<int>(p.y));
    };
    auto same = [](kiln::Color4B a, kiln::Color4B b) {
        // A difference of up to 2 in a colour channel counts as equal, which allows for rounding
        // between separate renders. Alpha is not compared.
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    for (kiln::ui::Button* button : {next, back}) {
        kiln::Vec2 c = centreOf(button);
        SCOPED_TRACE(button->getName());
        EXPECT_TRUE(same(at(shot, c), at(plain, c))) << "the picture shows the backdrop where the button is";
        // This gives the check above its meaning: if a button looked like the backdrop at its
        // centre, the picture would match even with the button drawn in.
        EXPECT_FALSE(same(at(full, c), at(plain, c))) << "the button itself covers the backdrop";
    }
}

// A window the registry made moves along the scenes through it; one made by
// hand has no sequence to move along, and says so instead of doing anything.
TEST_F(WindowBaseTest, OnlyAWindowWithAHostMovesAlongTheScenes) {
    startScene(SCENE_STIR);
    WindowBase* stir = WindowsManager::getInstance()->findWindow(EWINDOW_STIR);
    ASSERT_NE(stir, nullptr);
    EXPECT_EQ(&stir->host(), static_cast<WindowHost*>(WindowsManager::getInstance()));
    EXPECT_EQ(&stir->scenes(), static_cast<SceneNavigator*>(SceneManager::getInstance()));

    kiln::RefPtr<TestWin> loose = TestWin::create();
    loose->scenes().showNextScene();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_STIR);
    EXPECT_TRUE(logged("no scene sequence was given", kiln::LogLevel::Error));
    EXPECT_EQ(loose->host().showMsgBox("Hello", EMSG_BOX_OK), nullptr);
    EXPECT_TRUE(logged("without a host", kiln::LogLevel::Error));

    stir->scenes().showNextScene();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CAKE_MOLD);
}

TEST_F(WindowBaseTest, TheSavedPictureMessageIsAnOkBox) {
    window_->popupSavePictureSuccessMsgBox();
    // The box is looked up by tag among the scene's direct children: it belongs to the scene and
    // not to the window that asked for it.
    auto* box = dynamic_cast<MessageBoxWin*>(
        kiln::Director::instance().getRunningScene()->getChildByTag(EWINDOW_MSG_BOX));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 15);
    ASSERT_NE(box->getTextMsg(), nullptr);
    EXPECT_EQ(box->getTextMsg()->getString(), MessageTbl::getInstance()->getStringByID(2));
    EXPECT_TRUE(box->getBtnOk()->isVisible());
    // The other three buttons exist in the same box and are hidden, so OK is the one choice
    // offered.
    EXPECT_FALSE(box->getBtnYes()->isVisible());
    EXPECT_FALSE(box->getBtnNo()->isVisible());
    EXPECT_FALSE(box->getBtnClose()->isVisible());
}

}  // namespace
