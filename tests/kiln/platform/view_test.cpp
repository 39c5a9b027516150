// The headless view: a real GLES2 context on the offscreen driver, SDL input
// turned into one-touch events in design points, the back key, focus changes,
// resizing and screenshots.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/gl_test_context.h"
#include "kiln/platform/headless_view.h"
#include "kiln/platform/screenshot.h"
#include "kiln/render/gl.h"
#include "kiln/render/image.h"
#include "kiln/render/layer_color.h"
#include "kiln/render/renderer.h"

namespace kiln {
namespace {

// Half the 320 x 480 design size set in SetUp, so one frame pixel is two design points.
constexpr int kFrameW = 160, kFrameH = 240;

// One noted event. Only touch events give a real position in at; key and focus events pass an
// empty one.
struct Seen {
    std::string what;
    Vec2 at;
};

class ViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Director::instance();  // outlives the view
        view_ = createHeadlessView(kFrameW, kFrameH).release();
        ASSERT_NE(view_, nullptr);
        renderer_ = new Renderer();
        gltest::warmUpDriver(*renderer_);
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete view_;
        renderer_ = nullptr;
        view_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(view_, nullptr);
        Director& d = Director::instance();
        d.reset();
        d.setFrameSize(view_->getFrameSize());
        d.setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAll);
        d.setView(view_);
        renderer_->attachToDirector();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) { seen_.push_back({"began", t->getLocation()}); return true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { seen_.push_back({"moved", t->getLocation()}); };
        touches->onTouchEnded = [this](Touch* t, Event*) { seen_.push_back({"ended", t->getLocation()}); };
        touches->onTouchCancelled = [this](Touch* t, Event*) { seen_.push_back({"cancelled", t->getLocation()}); };
        kiln::EventDispatcher::instance().addEventListenerWithFixedPriority(touches, -1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, Event*) { if (k == KeyCode::Back) seen_.push_back({"back down", {}}); };
        keys->onKeyReleased = [this](KeyCode k, Event*) { if (k == KeyCode::Back) seen_.push_back({"back up", {}}); };
        kiln::EventDispatcher::instance().addEventListenerWithFixedPriority(keys, -1);
        view_->onBackground = [this] { seen_.push_back({"background", {}}); };
        view_->onForeground = [this] { seen_.push_back({"foreground", {}}); };
    }
    void TearDown() override {
        view_->onBackground = nullptr;
        view_->onForeground = nullptr;
        Director::instance().setView(nullptr);
        Director::instance().reset();
    }
    std::string names() const {
        std::string s;
        for (const Seen& e : seen_) s += (s.empty() ? "" : ", ") + e.what;
        return s;
    }

    // x and y are window pixels from the top left. which = 0 stands for an ordinary mouse; SDL
    // puts SDL_TOUCH_MOUSEID there for mouse events it makes from touches.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y pointing down.
    static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // SDL sets repeat to non-zero on the key-downs it sends while a key is held.
    static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    // data1 and data2 stay zero, so a size event made here does not carry the new size.
    static SDL_Event window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    static SdlView* view_;
    static Renderer* renderer_;
    std::vector<Seen> seen_;
};

SdlView* ViewTest::view_ = nullptr;
Renderer* ViewTest::renderer_ = nullptr;

TEST_F(ViewTest, HeadlessViewHasARealContextOfTheAskedSize) {
    EXPECT_TRUE(view_->isHeadless());
    EXPECT_TRUE(view_->isOpen());
    EXPECT_EQ(view_->getFrameSize(), Size(kFrameW, kFrameH));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("OpenGL ES"), std::string::npos) << version;
}

TEST_F(ViewTest, WithoutVsyncTheWholePresentIsTheFramesWork) {
    // The offscreen driver (like Xvfb) has no refresh to wait for: the swap
    // and the software driver's drawing in it belong to the frame's time.
    EXPECT_FALSE(view_->getContext().hasVsync());
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    view_->present();
    EXPECT_EQ(view_->lastVsyncWaitMs(), 0.0);
}

TEST_F(ViewTest, EveryClickAndTouchCountsOnceEvenTheClickThatFocusesTheWindow) {
    // SDL's own defaults would drop the click that brings the window to the
    // front (on X11 any click within a few milliseconds of the focus coming
    // back) and would double mouse and touch with synthetic events of the
    // other kind. A tap on a phone always counts, so a click here must too.
    struct Hint {
        const char* name;
        bool want;
    };
    // The default passed in is the opposite of the wanted value. A hint that was never set returns
    // that default and fails the check, so the view must have set it explicitly.
    for (const Hint& h : {Hint{SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, true}, Hint{SDL_HINT_TOUCH_MOUSE_EVENTS, false},
                          Hint{SDL_HINT_MOUSE_TOUCH_EVENTS, false}})
        EXPECT_EQ(SDL_GetHintBoolean(h.name, h.want ? SDL_FALSE : SDL_TRUE) == SDL_TRUE, h.want) << h.name;
}

TEST_F(ViewTest, MouseDragBecomesOneTouchInDesignPoints) {
    // Frame 160 x 240 shows the 320 x 480 design area at half size; y flips.
    for (const SDL_Event& e : {mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 80, 60), mouseMotion(100, 120),
                              mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT),
                              mouseButton(SDL_MOUSEBUTTONUP, 120, 240), mouseMotion(5, 5)})
        SDL_PushEvent(const_cast<SDL_Event*>(&e));
    // This test goes through SDL's queue, where the others call handleEvent directly. Motion
    // before the press and after the release gives nothing, and neither does the right button in
    // the middle of the drag.
    view_->pollEvents();
    ASSERT_EQ(names(), "began, moved, ended");
    // (80, 60) in the frame: x is 80 * 2 = 160, y is (240 - 60) * 2 = 360.
    EXPECT_EQ(seen_[0].at, Vec2(160, 360));
    EXPECT_EQ(seen_[1].at, Vec2(200, 240));
    EXPECT_EQ(seen_[2].at, Vec2(240, 0));
}

TEST_F(ViewTest, FingersMapFromNormalisedCoordinatesAndOnlyTheFirstCounts) {
    for (const SDL_Event& e : {finger(SDL_FINGERDOWN, 0.5f, 0.25f, 1), finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2),
                              finger(SDL_FINGERMOTION, 0.1f, 0.1f, 2), finger(SDL_FINGERMOTION, 0.25f, 0.5f, 1),
                              mouseButton(SDL_MOUSEBUTTONDOWN, 3, 3), finger(SDL_FINGERUP, 0.9f, 0.9f, 2),
                              finger(SDL_FINGERUP, 1.0f, 1.0f, 1)})
        view_->handleEvent(e);
    // Finger 2 and the mouse press come while finger 1 is down and leave no trace, not even when
    // finger 2 lifts first.
    ASSERT_EQ(names(), "began, moved, ended");
    // (0.5, 0.25) of the window: x is 0.5 * 320 = 160, y is (1 - 0.25) * 480 = 360.
    EXPECT_EQ(seen_[0].at, Vec2(160, 360));
    EXPECT_EQ(seen_[1].at, Vec2(80, 240));
    EXPECT_EQ(seen_[2].at, Vec2(320, 0));
}

TEST_F(ViewTest, LetterboxedDesignAreaMapsThroughTheViewport) {
    // 320 x 240 design on 160 x 240: half size, 60-pixel bars above and below.
    Director::instance().setDesignResolutionSize(320, 240, ResolutionPolicy::ShowAll);
    // Row 180 is 60 pixels above the bottom edge, exactly where the lower bar ends, so it maps to
    // y = 0. Row 60 is 180 up: (180 - 60) * 2 = 240, the top of the design area.
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 180));
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 160, 60));
    ASSERT_EQ(names(), "began, ended");
    EXPECT_EQ(seen_[0].at, Vec2(0, 0));
    EXPECT_EQ(seen_[1].at, Vec2(320, 240));
}

// The row with repeat set to 1 expects nothing: holding the key down must not count as pressing
// Back again.
TEST_F(ViewTest, EscapeAndBackspaceAreTheBackKey) {
    struct Case {
        SDL_Event event;
        const char* expected;
    };
    const Case cases[] = {
        {key(SDL_KEYDOWN, SDLK_ESCAPE), "back down"},
        {key(SDL_KEYUP, SDLK_ESCAPE), "back up"},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE), "back down"},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE, 1), ""},
        {key(SDL_KEYUP, SDLK_BACKSPACE), "back up"},
        {key(SDL_KEYDOWN, SDLK_a), ""},
        {key(SDL_KEYUP, SDLK_RETURN), ""},
    };
    for (const Case& c : cases) {
        seen_.clear();
        view_->handleEvent(c.event);
        EXPECT_EQ(names(), c.expected) << "key " << c.event.key.keysym.sym;
    }
}

TEST_F(ViewTest, MinimisingOrHidingSendsTheAppToTheBackgroundOnce) {
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    for (Uint8 e : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED,
                    SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_MAXIMIZED})
        view_->handleEvent(window(e));
    EXPECT_EQ(names(), "began, cancelled, background, foreground, background, foreground, background, foreground");
    EXPECT_FALSE(view_->isInBackground());
    seen_.clear();
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_EQ(names(), "") << "the cancelled touch does not end later";
}

TEST_F(ViewTest, LosingTheFocusKeepsTheGameRunningAndLetsGoOfAHeldTouch) {
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    view_->handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(view_->isInBackground());
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 20, 20));
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 20, 20));
    view_->handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(names(), "began, cancelled, began, ended") << "taps without the focus still count: the game is shown";
}

TEST_F(ViewTest, NothingThePlayerDoesInTheBackgroundReachesTheGame) {
    view_->handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    seen_.clear();
    const SDL_Event ignored[] = {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseMotion(20, 20),
                                 mouseButton(SDL_MOUSEBUTTONUP, 20, 20),   finger(SDL_FINGERDOWN, 0.5f, 0.5f),
                                 finger(SDL_FINGERMOTION, 0.6f, 0.5f),     finger(SDL_FINGERUP, 0.6f, 0.5f),
                                 key(SDL_KEYDOWN, SDLK_ESCAPE),           key(SDL_KEYUP, SDLK_ESCAPE)};
    for (const SDL_Event& e : ignored) view_->handleEvent(e);
    EXPECT_EQ(names(), "");
    view_->handleEvent(window(SDL_WINDOWEVENT_RESTORED));
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    view_->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_EQ(names(), "foreground, began, ended");
}

TEST_F(ViewTest, ResizeMovesTheFrameAndTheDesignAreaFollows) {
    // The game hears of each new size once (it picks its picture set and text resolution again).
    int resized = 0;
    view_->onResized = [&resized] { ++resized; };
    SDL_SetWindowSize(view_->getContext().getWindow(), 320, 240);
    view_->handleEvent(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    Director& d = Director::instance();
    EXPECT_EQ(d.getFrameSize(), Size(320, 240));
    EXPECT_EQ(d.getViewport(), Rect(80, 0, 160, 240)) << "show-all: bars left and right";
    EXPECT_EQ(resized, 1);
    view_->handleEvent(window(SDL_WINDOWEVENT_RESIZED));  // SDL tells of one change twice
    EXPECT_EQ(resized, 1);
    SDL_SetWindowSize(view_->getContext().getWindow(), kFrameW, kFrameH);
    view_->handleEvent(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(d.getFrameSize(), Size(kFrameW, kFrameH));
    EXPECT_EQ(resized, 2);
    view_->onResized = nullptr;
}

TEST_F(ViewTest, ClosingTheWindowEndsTheView) {
    // A second view is closed here, since closing view_ would leave the remaining tests with a
    // view that is no longer open.
    auto other = createHeadlessView(32, 32);
    ASSERT_NE(other, nullptr);
    other->handleEvent(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(other->isOpen());
    // Puts the Director's frame size and the current GL context back to the shared view, whatever
    // the second one changed.
    Director::instance().setFrameSize(view_->getFrameSize());
    view_->getContext().makeCurrent();
}

TEST_F(ViewTest, ScreenshotsHoldTheFrameJustDrawn) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kiln_view_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Scene* scene = Scene::create();
    LayerColor* lower = LayerColor::create(Color4B(255, 0, 0, 255), 320, 240);
    scene->addChild(lower);
    LayerColor* upper = LayerColor::create(Color4B(0, 0, 255, 255), 320, 240);
    upper->setPosition(0, 240);
    scene->addChild(upper);
    Director& d = Director::instance();
    d.runWithScene(scene);
    // The request only registers the path; the file is written during the next step, so it must
    // come before d.step().
    view_->requestScreenshot((dir / "first.png").string());
    d.step();  // draws, then presents: the screenshot is taken before the swap

    Image shot;
    ASSERT_TRUE(shot.initWithFile((dir / "first.png").string()));
    EXPECT_EQ(shot.getWidth(), kFrameW);
    EXPECT_EQ(shot.getHeight(), kFrameH);
    // Row 200 is 40 pixels above the bottom, which is 80 design points and inside the lower layer.
    // Row 40 is 200 pixels up, 400 points, inside the upper one.
    EXPECT_EQ(shot.getPixel(80, 200), Color4B(255, 0, 0, 255)) << "bottom half red (rows top-first)";
    EXPECT_EQ(shot.getPixel(80, 40), Color4B(0, 0, 255, 255));

    // Drawn again without presenting, because after a swap the back buffer need not hold the
    // picture any more and saveScreenshot is called directly here.
    renderer_->beginFrame();
    scene->visit(renderer_, AffineTransform::identity());
    renderer_->endFrame();
    ASSERT_TRUE(saveScreenshot((dir / "now.png").string()));
    Image now;
    ASSERT_TRUE(now.initWithFile((dir / "now.png").string()));
    EXPECT_EQ(now.getPixel(10, 230), Color4B(255, 0, 0, 255));

    // The folder is never made, so the file cannot be written and the return value has to say so.
    EXPECT_FALSE(saveScreenshot((dir / "no_such_dir" / "x.bmp").string()));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kiln
