#include "ui_fixture.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "kiln/base/log.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/platform/file_utils.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/renderer.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"

namespace kiln::uitest {

namespace {

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Renderer* renderer = nullptr;

    Context() {
        // Singletons used in the destructor must outlive this one.
        Director::instance();
        AutoreleasePool::instance();
        TextureCache::instance();
        SpriteFrameCache::instance();
        ShaderCache::instance();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "ui tests: SDL_Init failed: %s\n", SDL_GetError());
            std::abort();
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window = SDL_CreateWindow("ui tests", 0, 0, 128, 128, SDL_WINDOW_OPENGL);
        gl = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!gl) {
            std::fprintf(stderr, "ui tests: no GLES2 context: %s\n", SDL_GetError());
            std::abort();
        }
        renderer = new Renderer();
    }
    ~Context() {
        TextureCache::instance().removeAllTextures();
        SpriteFrameCache::instance().removeAllSpriteFrames();
        delete renderer;
        // The window, context and SDL stay until the process ends: closing them
        // unloads the GL driver before the leak checker runs, and the driver's
        // one-off allocations would then show up as leaks of an unknown module.
    }
};

Context& context() {
    static Context c;
    return c;
}

std::string sourceDir() {
    if (const char* env = std::getenv("BRINDLEBAKE_SOURCE")) return env;
    std::string here = __FILE__;  // <source>/tests/kiln/ui/ui_fixture.cpp
    for (int i = 0; i < 4; ++i) here = here.substr(0, here.find_last_of('/'));
    return here;
}

}  // namespace

std::string fixturesDir() { return sourceDir() + "/tests/kiln/ui/fixtures"; }

Image* renderToImage(Node* node, int w, int h, Color4F clear) {
    RenderTexture* rt = RenderTexture::create(w, h);
    if (!rt) return nullptr;
    rt->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    rt->drawNode(node);
    rt->end();
    return rt->createImage(true);
}

Color4B at(const Image* image, int x, int yUp) { return image->getPixel(x, image->getHeight() - 1 - yUp); }

::testing::AssertionResult near(Color4B a, Color4B e, int tolerance) {
    auto off = [tolerance](int x, int y) { return x - y > tolerance || y - x > tolerance; };
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
        return ::testing::AssertionFailure() << "(" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ", "
                                             << int(a.a) << ") is not (" << int(e.r) << ", " << int(e.g) << ", "
                                             << int(e.b) << ", " << int(e.a) << ")";
    return ::testing::AssertionSuccess();
}

void UiTest::SetUp() {
    context();
    Director& d = Director::instance();
    d.reset();
    d.setFrameSize({640, 960});
    d.setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    d.useSteppedClock(1.0 / 60.0);
    context().renderer->attachToDirector();
    FileUtils::instance().setSearchPaths({fixturesDir(), sourceDir() + "/Resources"});
    setLogToStderr(false);
    setLogSink([this](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Warning) log_.push_back(line);
    });
    scene_ = Scene::create();
    d.runWithScene(scene_);
}

void UiTest::TearDown() {
    if (std::getenv("UI_TEST_SHOW_LOG"))
        for (const std::string& line : log_) std::fprintf(stderr, "  log: %s\n", line.c_str());
    setLogSink(nullptr);
    setLogToStderr(true);
    Director::instance().reset();
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeAllSpriteFrames();
}

void UiTest::stepFrames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
}

void UiTest::touchBegin(Vec2 p, int id) { Director::instance().getEventDispatcher().dispatchTouch(TouchPhase::Began, id, p); }
void UiTest::touchMove(Vec2 p, int id) { Director::instance().getEventDispatcher().dispatchTouch(TouchPhase::Moved, id, p); }
void UiTest::touchEnd(Vec2 p, int id) { Director::instance().getEventDispatcher().dispatchTouch(TouchPhase::Ended, id, p); }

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
    for (const std::string& line : log_) {
        bool all = true;
        for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

void EventTrace::attach(Widget* w) {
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
