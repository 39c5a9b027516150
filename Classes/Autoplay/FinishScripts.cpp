/*
 * Queues the last part of a run: a photo and on to eating, the eating itself, and the way on to a
 * new cake. Each step is a callback that answers Waiting until its condition holds, then Done, or
 * Failed when it cannot go on. The eating steps set the flag and the cake line kept here once the
 * window reports the cake eaten. The finished-cake steps read that flag while they are being
 * queued, so the second visit must be queued after the eating steps have run.
 */
#include "Autoplay/FinishScripts.h"

#include <functional>
#include <memory>
#include <vector>

#include "Autoplay/Autoplayer.h"
#include "Autoplay/PhotoScripts.h"
#include "Component/GraphicsBoard.h"
#include "Config/Player.h"
#include "Windows/EatWin.h"
#include "Windows/WindowsManager.h"

namespace FinishScripts {
namespace {

using StepState = Autoplayer::StepState;

// Bites this far apart (a bite clears a disc of radius 45) leave nothing between them.
constexpr float kBiteSpacing = 60.0f;
// The last row and column can end just under 60 before the area's far edges. With this margin that
// is less than 30 inside the picture's edge, so even a corner is within about 42.4 of a bite,
// under the radius of 45.
constexpr float kCakeMargin = 30.0f;
// Frames between bites: a quick but human pace.
constexpr int kFramesPerBite = 6;

// Goes from false to true once, in the last wait of queueEatingSteps, and stays true.
bool g_bEaten = false;
std::string g_strCakeLine;

// Null when the eating window is not open or is of another type, so each step looks it up again
// and checks it.
EatWin* eating() { return dynamic_cast<EatWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_EAT)); }

// The condition can only hold a step up, never fail it; the timeout is what ends a wait that does
// not come true.
Autoplayer::Step waitUntil(std::string what, std::function<bool()> done, double timeout = 15.0) {
    return {std::move(what), [done](Autoplayer&) { return done() ? StepState::Done : StepState::Waiting; }, timeout};
}

// Where to bite: a serpentine grid over the cake's picture and a margin
// round it (decorations may hang over its edge), then over the whole band
// the cake stands in, in case something still shows.
std::vector<kiln::Vec2> bitePlan(EatWin* win) {
    std::vector<kiln::Vec2> plan;
    auto grid = [&plan](kiln::Rect area) {
        int row = 0;
        // Rows run from the top down, and odd rows are reversed so that the next row starts where
        // the last one ended. In the fixed band x goes 30, 90 and so on to 630, which makes 11
        // bites a row.
        for (float y = area.maxY(); y >= area.minY(); y -= kBiteSpacing, ++row) {
            std::vector<kiln::Vec2> line;
            for (float x = area.minX(); x <= area.maxX(); x += kBiteSpacing) line.emplace_back(x, y);
            if (row % 2) plan.insert(plan.end(), line.rbegin(), line.rend());
            else plan.insert(plan.end(), line.begin(), line.end());
        }
    };
    if (kiln::Node* cake = win->getImgCake()) {
        // The box is in the parent's space but taps are in world space, so its origin goes through
        // the parent.
        kiln::Rect box = cake->getBoundingBox();
        kiln::Vec2 origin = cake->getParent()->convertToWorldSpace(box.origin);
        grid(kiln::Rect(origin.x - kCakeMargin, origin.y - kCakeMargin, box.size.width + 2 * kCakeMargin,
                        box.size.height + 2 * kCakeMargin));
    }
    grid(kiln::Rect(30, EatWin::kBaselineBand.yFrom, 600, EatWin::kBaselineBand.yTo - EatWin::kBaselineBand.yFrom));
    return plan;
}

void queueBites(Autoplayer& player) {
    // Shared pointers keep the plan, the place in it and the frame count alive between calls of
    // the step, even if the step is copied.
    auto plan = std::make_shared<std::vector<kiln::Vec2>>();
    auto next = std::make_shared<size_t>(0);
    auto wait = std::make_shared<int>(0);
    player.queue({"bite across the cake until the girl laughs",
                  [plan, next, wait](Autoplayer& p) {
                      EatWin* win = eating();
                      if (!win) return StepState::Failed;
                      // Asked before the plan's end is checked, so a cake finished by the very
                      // last bite still counts.
                      if (win->isEaten()) return StepState::Done;
                      // Planned on the first call, because the window need not exist yet when the
                      // step is queued.
                      if (plan->empty()) *plan = bitePlan(win);
                      // Five calls wait and the sixth bites.
                      if (++*wait < kFramesPerBite) return StepState::Waiting;
                      *wait = 0;
                      // A plan used up with the cake uneaten fails at once instead of running into
                      // the timeout.
                      if (*next >= plan->size()) return StepState::Failed;
                      p.tap((*plan)[(*next)++]);
                      return StepState::Waiting;
                  },
                  60.0});
}

}  // namespace

bool cakeEaten() { return g_bEaten; }

const std::string& cakeLineWhenEaten() { return g_strCakeLine; }

void queueFinishedCakeSteps(Autoplayer& player) {
    // First visit: a photo of the cake before it is eaten.
    if (!g_bEaten) PhotoScripts::queuePhotoSteps(player);
    player.queue(Autoplayer::waitSeconds(1.0));
    player.queue(Autoplayer::tapWhenShown(g_bEaten ? "Button_Next" : "Button_Eat"));
}

void queueEatingSteps(Autoplayer& player) {
    player.queue(Autoplayer::waitSeconds(1.0));
    player.queue({"tap the cake to make the girl blow", [](Autoplayer& p) {
                      EatWin* win = eating();
                      if (!win || !win->getImgCake()) return StepState::Failed;
                      p.tap(Autoplayer::centreOf(win->getImgCake()));
                      return StepState::Done;
                  }});
    // Bites count only after the blow and the count-in, so this waits until they are no longer
    // refused and the drawing panel takes touches.
    player.queue(waitUntil("the girl blows the candle out and counts in", [] {
        EatWin* win = eating();
        return win && win->getStarted() && !win->getBitesRefused() && win->getPanelDrawSth() &&
               win->getPanelDrawSth()->isTouchEnabled();
    }));
    queueBites(player);
    // The bites step has already seen the cake eaten, so this mainly records the result. It must
    // run before the tap on return, while the cake's description is still complete.
    player.queue(waitUntil("the girl laughs", [] {
        EatWin* win = eating();
        if (!win || !win->isEaten()) return false;
        g_bEaten = true;
        g_strCakeLine = Player::getInstance()->describeCake();
        return true;
    }));
    player.queue(Autoplayer::waitSeconds(1.5));
    player.queue(Autoplayer::tapWhenShown("Button_Return"));
}

}  // namespace FinishScripts
