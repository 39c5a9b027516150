#include "ui_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "kiln/events/event_dispatcher.h"
#include "kiln/gl_test_context.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/renderer.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"

namespace kiln::uitest {

namespace {

Renderer& renderer() {
    Renderer* shared = gltest::sharedRenderer("ui tests", 128, 128);
    // Without a renderer no test here can run, so the whole process stops instead of failing test
    // by test.
    if (!shared) std::abort();
    return *shared;
}

// An environment variable overrides the location. Otherwise four parts are cut from the path of
// this file: its name, ui, kiln and tests. Moving the file means changing that count.
std::string sourceDir() {
    if (const char* env = std::getenv("BRINDLEBAKE_SOURCE")) return env;
    std::string here = __FILE__;  // <source>/tests/kiln/ui/ui_fixture.cpp
    for (int i = 0; i < 4; ++i) here = here.substr(0, here.find_last_of('/'));
    return here;
}

}  // namespace

std::string fixturesDir() { return sourceDir() + "/tests/kiln/ui/fixtures"; }

Image* renderToImage(Node* node, int w, int h, Color4F clear) { return gltest::drawToImage(node, w, h, clear); }

Color4B at(const Image* image, int x, int yUp) { return gltest::pixelAt(image, x, yUp); }

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    return gltest::colorNear(actual, expected, tolerance);
}

void UiTest::SetUp() {
    renderer();
    Director& d = Director::instance();
    // Clears what an earlier test left behind, and therefore comes before the sizes, the clock and
    // the renderer are set.
    d.reset();
    d.setFrameSize({640, 960});
    d.setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    d.useSteppedClock(1.0 / 60.0);
    renderer().attachToDirector();
    // The fixtures come first in the list, ahead of the program's own resources.
    FileUtils::instance().setSearchPaths({fixturesDir(), sourceDir() + "/Resources"});
    // Each test starts with an empty log_, and capture begins before the scene exists.
    capture_.emplace(log_);
    scene_ = Scene::create();
    d.runWithScene(scene_);
}

void UiTest::TearDown() {
    if (std::getenv("UI_TEST_SHOW_LOG"))
        for (const std::string& line : log_) std::fprintf(stderr, "  log: %s\n", line.c_str());
    // Capture ends before the clean-up, so log_ gets no lines from it.
    capture_.reset();
    Director::instance().reset();
    AutoreleasePool::instance().drain();
    // The caches are shared by the whole process. A sprite frame registered by one test could
    // otherwise be found by name in the next.
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeAllSpriteFrames();
}

void UiTest::stepFrames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
}

void UiTest::touchBegin(Vec2 p, int id) { EventDispatcher::instance().dispatchTouch(TouchPhase::Began, id, p); }
void UiTest::touchMove(Vec2 p, int id) { EventDispatcher::instance().dispatchTouch(TouchPhase::Moved, id, p); }
void UiTest::touchEnd(Vec2 p, int id) { EventDispatcher::instance().dispatchTouch(TouchPhase::Ended, id, p); }

// Each move follows a stepped frame, so the gesture has a speed: 100 units in 10 steps is 10 per
// frame. The last move lands exactly on `to`, and the release follows without another frame.
void UiTest::drag(Vec2 from, Vec2 to, int steps, bool release) {
    touchBegin(from);
    for (int i = 1; i <= steps; ++i) {
        stepFrames(1);
        touchMove(Vec2::lerp(from, to, static_cast<float>(i) / steps));
    }
    if (release) touchEnd(to);
}

Widget* UiTest::addTouchWidget(Vec2 centre, Size size, Node* parent, int z) {
    Widget* w = Widget::create();
    w->setContentSize(size);
    w->setPosition(centre);
    w->setTouchEnabled(true);
    (parent ? parent : scene_)->addChild(w, z);
    return w;
}

bool UiTest::logged(const std::vector<std::string>& fragments) const {
    return kiln_test::anyLineHas(log_, fragments);
}

void EventTrace::attach(Widget* w) {
    // The listener holds a pointer to this trace, so the trace has to outlive the touches sent to
    // the widget.
    w->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        switch (type) {
            case Widget::TouchEventType::BEGAN: events += 'B'; break;
            case Widget::TouchEventType::MOVED: events += 'M'; break;
            case Widget::TouchEventType::ENDED: events += 'E'; break;
            case Widget::TouchEventType::CANCELED: events += 'C'; break;
        }
    });
}

}  // namespace kiln::uitest
