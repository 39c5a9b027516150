#include "kiln/platform/sdl_view.h"

#include "kiln/render/gl.h"

#include <SDL2/SDL.h>

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/events/pinch_gesture.h"
#include "kiln/platform/screenshot.h"

namespace kiln {

namespace {
enum { kBegan = 0, kMoved = 1, kEnded = 2 };
}

std::unique_ptr<SdlView> SdlView::create(const GlContextOptions& options) {
    std::unique_ptr<SdlView> view(new SdlView());
    // Mouse and touch each count once: no synthetic events of the other kind.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that brings the window to the front is a tap like any other
    // (SDL would drop it, on X11 any click within 10 ms of the focus coming back).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!view->context_.create(options)) return nullptr;
    view->headless_ = options.headless;
    // Director needs a size before the first event; later window events update it only when the
    // size really changes.
    Director::instance().setFrameSize(view->getFrameSize());
    return view;
}

SdlView::~SdlView() = default;

Size SdlView::getFrameSize() const {
    int w = 0, h = 0;
    context_.getDrawableSize(w, h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void SdlView::present() {
    if (!screenshotPath_.empty()) {
        saveScreenshot(screenshotPath_);
        screenshotPath_.clear();
    }
    if (!context_.hasVsync()) {
        vsyncWaitMs_ = 0;
        context_.swapBuffers();
        if (headless_) glFinish();
        return;
    }
    Uint64 start = SDL_GetPerformanceCounter();
    context_.swapBuffers();
    vsyncWaitMs_ = 1000.0 * double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

// Mouse positions come in window units, which differ from pixels on high-density screens. With an
// 800 wide window and a 1600 wide drawable, x = 100 becomes 200. Without a window, or with a zero
// size, the scale is 1.
Vec2 SdlView::windowToFramePixels(float x, float y) const {
    int ww = 0, wh = 0;
    if (context_.getWindow()) SDL_GetWindowSize(context_.getWindow(), &ww, &wh);
    Size frame = getFrameSize();
    float sx = ww > 0 ? frame.width / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? frame.height / static_cast<float>(wh) : 1.0f;
    return Vec2(x * sx, y * sy);
}

void SdlView::touch(int phase, Vec2 framePixel) {
    Director& director = Director::instance();
    Vec2 design = director.convertFrameToDesign(framePixel);
    TouchPhase p = phase == kBegan ? TouchPhase::Began : phase == kMoved ? TouchPhase::Moved : TouchPhase::Ended;
    EventDispatcher::instance().dispatchTouch(p, 0, design);
}

void SdlView::cancelHeldTouch() {
    if (mouseDown_ || fingerDown_) EventDispatcher::instance().cancelAllTouches();
    PinchGesture::instance().cancelAll();
    mouseDown_ = fingerDown_ = false;
}

void SdlView::goBackground() {
    if (background_) return;
    background_ = true;
    cancelHeldTouch();
    if (onBackground) onBackground();
}

void SdlView::goForeground() {
    if (!background_) return;
    background_ = false;
    if (onForeground) onForeground();
}

namespace {
bool isInput(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
        case SDL_KEYDOWN: case SDL_KEYUP: return true;
        default: return false;
    }
}
}  // namespace

void SdlView::handleEvent(const SDL_Event& e) {
    // The frame loop is stopped: a tap acted on now would move the game on
    // unseen, so nothing the player does counts until the window is back.
    if (background_ && isInput(e.type)) return;
    switch (e.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: open_ = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: {
                    Size frame = getFrameSize();
                    if (frame.width > 0 && frame.height > 0 && frame != Director::instance().getFrameSize()) {
                        Director::instance().setFrameSize(frame);
                        if (onResized) onResized();
                    }
                    break;
                }
                // Another window in front is not the background: the game goes on
                // (a held touch is let go, its release would land elsewhere).
                case SDL_WINDOWEVENT_FOCUS_LOST: cancelHeldTouch(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: goBackground(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: goForeground(); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || fingerDown_ || mouseDown_)
                break;
            mouseDown_ = true;
            touch(kBegan, windowToFramePixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
            touch(kMoved, windowToFramePixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_ || e.button.which == SDL_TOUCH_MOUSEID) break;
            mouseDown_ = false;
            touch(kEnded, windowToFramePixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Size frame = getFrameSize();
            Vec2 pixel(e.tfinger.x * frame.width, e.tfinger.y * frame.height);
            long long id = static_cast<long long>(e.tfinger.fingerId);
            // Every finger also goes to the pinch gesture (two fingers scale and turn).
            Vec2 design = Director::instance().convertFrameToDesign(pixel);
            if (e.type == SDL_FINGERDOWN) PinchGesture::instance().fingerDown(id, design);
            else if (e.type == SDL_FINGERUP) PinchGesture::instance().fingerUp(id);
            else PinchGesture::instance().fingerMove(id, design);
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_ || mouseDown_) break;  // one touch at a time
                fingerDown_ = true;
                finger_ = id;
                touch(kBegan, pixel);
            } else if (fingerDown_ && id == finger_) {
                if (e.type == SDL_FINGERUP) fingerDown_ = false;
                touch(e.type == SDL_FINGERUP ? kEnded : kMoved, pixel);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            float clicks = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            Vec2 at = Director::instance().convertFrameToDesign(
                windowToFramePixels(static_cast<float>(mx), static_cast<float>(my)));
            PinchGesture::instance().wheel(at, clicks);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode key = e.key.keysym.sym;
            if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK) break;
            if (e.type == SDL_KEYDOWN && e.key.repeat) break;
            EventDispatcher::instance().dispatchKey(KeyCode::Back, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND: goBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: goForeground(); break;
        default: break;
    }
}

}  // namespace kiln
