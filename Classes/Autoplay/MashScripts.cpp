#include "Autoplay/MashScripts.h"

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "Windows/MenuCtrl.h"
#include "Windows/ParentalGate.h"
#include "Windows/WindowsManager.h"
#include "kiln/base/lcg48.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/events/event_dispatcher.h"

namespace MashScripts {
namespace {

using StepState = Autoplayer::StepState;
using kiln::Vec2;

int g_nFrames = 0;
int g_nMashingScene = -100;
std::set<int> g_mashed;

// One finger event (or the back key) due on a frame of the gesture.
struct Event {
    int frame;
    enum Kind { Down, Move, Up, BackDown, BackUp } kind;
    Vec2 at;
};

std::vector<Event> makeGesture(kiln::Lcg48& random) {
    kiln::Director& director = kiln::Director::instance();
    kiln::Size size = director.getVisibleSize();
    Vec2 origin = director.getVisibleOrigin();
    auto point = [&] {
        // One draw a statement: the order of a call's arguments is the compiler's
        // (gcc and clang differ), and a seed must mash the same on every build.
        float y = static_cast<float>(random.next() % 1000) / 1000.0f * size.height;
        float x = static_cast<float>(random.next() % 1000) / 1000.0f * size.width;
        return origin + Vec2(x, y);
    };
    Vec2 a = point();
    switch (random.next() % 30) {
    case 0:  // the back key
        return {{0, Event::BackDown, a}, {1, Event::BackUp, a}};
    case 1: case 2: case 3: {  // a long press
        int hold = 40 + static_cast<int>(random.next() % 40);
        return {{0, Event::Down, a}, {hold, Event::Up, a}};
    }
    case 4: case 5: case 6: case 7:  // a double tap
        return {{0, Event::Down, a}, {2, Event::Up, a}, {8, Event::Down, a}, {10, Event::Up, a}};
    default:
        if (random.next() % 2) return {{0, Event::Down, a}, {2, Event::Up, a}};  // a tap
        {
            // A drag, sometimes slow and long, sometimes a quick flick.
            Vec2 b = point();
            int steps = 3 + static_cast<int>(random.next() % 30);
            std::vector<Event> drag = {{0, Event::Down, a}};
            for (int k = 1; k <= steps; ++k) drag.push_back({k, Event::Move, Vec2::lerp(a, b, static_cast<float>(k) / steps)});
            drag.push_back({steps + 1, Event::Up, b});
            return drag;
        }
    }
}

// A window the mashing may have opened over the screen.
bool popupOpen() {
    WindowsManager* windows = WindowsManager::getInstance();
    if (ParentalGate::current() || windows->findWindow(EWINDOW_SHARE) || windows->findWindow(EWINDOW_MORE_GAME))
        return true;
    return windows->findShownMsgBox() != nullptr;
}

}  // namespace

void setFramesPerScene(int frames) { g_nFrames = frames > 0 ? frames : 0; }
int framesPerScene() { return g_nFrames; }
bool isMashing(int scene) { return g_nFrames > 0 && g_nMashingScene == scene; }

void queueMash(Autoplayer& player, int scene) {
    g_nMashingScene = -100;  // a new scene: whatever was mashed before is over
    if (g_nFrames <= 0 || scene < 0 || !g_mashed.insert(scene).second) return;
    g_nMashingScene = scene;
    struct State {
        kiln::Lcg48 random;
        std::vector<Event> gesture;
        int frame = 0;
        int frames = 0;
        int touchId = 50000;
        bool fingerDown = false;
    };
    auto state = std::make_shared<State>();
    state->random.seed(player.seed() * 977 + scene * 131 + 7);
    std::printf("mashing scene %d for %d frames\n", scene, g_nFrames);
    player.queue({"mash the screen", [state](Autoplayer&) {
                      kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
                      State& s = *state;
                      if (s.gesture.empty()) {
                          // Time is up only between gestures: no finger is left down.
                          if (s.frames >= g_nFrames) return StepState::Done;
                          s.gesture = makeGesture(s.random);
                          s.frame = 0;
                          ++s.touchId;
                      }
                      for (auto it = s.gesture.begin(); it != s.gesture.end();) {
                          if (it->frame != s.frame) {
                              ++it;
                              continue;
                          }
                          switch (it->kind) {
                          case Event::Down:
                              events.dispatchTouch(kiln::TouchPhase::Began, s.touchId, it->at);
                              break;
                          case Event::Move: events.dispatchTouch(kiln::TouchPhase::Moved, s.touchId, it->at); break;
                          case Event::Up: events.dispatchTouch(kiln::TouchPhase::Ended, s.touchId, it->at); break;
                          case Event::BackDown: events.dispatchKey(kiln::KeyCode::Back, true); break;
                          case Event::BackUp: events.dispatchKey(kiln::KeyCode::Back, false); break;
                          }
                          it = s.gesture.erase(it);
                      }
                      ++s.frame;
                      ++s.frames;
                      return StepState::Waiting;
                  },
                  // Long enough for the frames and a last gesture; the step ends itself.
                  static_cast<double>(g_nFrames) / 60.0 + 10.0});
    player.queue({"close what the mashing opened", [frames = 0](Autoplayer&) mutable {
                      ++frames;
                      g_nMashingScene = -100;
                      if (WindowBase* menu = WindowsManager::getInstance()->findWindow(EWINDOW_MENU_CTRL)) {
                          auto* bar = dynamic_cast<MenuCtrl*>(menu);
                          if (bar && bar->isMenuListExpanded() && frames % 30 == 1 && bar->getBtnMenuList()) {
                              kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
                              Vec2 at = Autoplayer::centreOf(bar->getBtnMenuList());
                              events.dispatchTouch(kiln::TouchPhase::Began, 49999, at);
                              events.dispatchTouch(kiln::TouchPhase::Ended, 49999, at);
                              return StepState::Waiting;
                          }
                      }
                      if (!popupOpen()) return frames > 30 ? StepState::Done : StepState::Waiting;
                      if (frames % 20 == 1) {
                          kiln::EventDispatcher::instance().dispatchKey(kiln::KeyCode::Back, true);
                          kiln::EventDispatcher::instance().dispatchKey(kiln::KeyCode::Back, false);
                      }
                      return StepState::Waiting;
                  },
                  20.0});
}

}  // namespace MashScripts
