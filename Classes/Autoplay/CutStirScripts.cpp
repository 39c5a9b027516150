#include "Autoplay/CutStirScripts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Actors/SkCookingTools.h"
#include "Autoplay/Autoplayer.h"
#include "Windows/CutFruit.h"
#include "Windows/StirWindow.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"

namespace CutStirScripts {
namespace {

using StepState = Autoplayer::StepState;

constexpr int kDragSteps = 24;
constexpr int kFruitsPerPage = 3;
constexpr int kIntoBowlFrames = 30;
constexpr float kWhiskSwing = 150;  // points either side of the bowl's middle: past its sides
constexpr float kWhiskSpeed = 9;    // points a frame
constexpr float kWallReach = 41;    // the whisk's tip is held 40 inside the zone's sides
constexpr double kStirTimeout = 20.0;

CutFruit* cutting() { return dynamic_cast<CutFruit*>(WindowsManager::getInstance()->findWindow(EWINDOW_CUT_FRUIT)); }
StirWindow* stirring() { return dynamic_cast<StirWindow*>(WindowsManager::getInstance()->findWindow(EWINDOW_STIR)); }

// The check gives a full step answer, so a wait can fail at once when its window has gone.
Autoplayer::Step waitUntil(std::string what, std::function<StepState()> check, double timeout = 15.0) {
    return {std::move(what), [check](Autoplayer&) { return check(); }, timeout};
}

kiln::ui::ImageView* fruitPicture(CutFruit* win, int kind) {
    // The last two digits of the tag carry the kind, so a tag of 403 matches kind 3. The result is
    // null when no picture on the shelf matches.
    for (kiln::ui::ImageView* fruit : win->getFruitImages())
        if (fruit->getTag() % 100 == kind) return fruit;
    return nullptr;
}

bool knifeReady(CutFruit* win) {
    // Accepts a null window and answers false for it. One running action on the knife is
    // tolerated, but two or more mean it is not ready. The same test tells when the fruit has
    // landed and when each cut may start.
    return win && !win->getNoFruitYet() && !win->getCutBusy() && win->getImgKnife() &&
           win->getImgKnife()->isTouchEnabled() && win->getImgKnife()->getNumberOfRunningActions() <= 1;
}

// Drags the knife so that its first blade point lands on the middle of a cut line.
void queueCut(Autoplayer& player, bool left) {
    std::string what = std::string("drag the knife across the ") + (left ? "left" : "right") + " cut line";
    player.queue({what, [left](Autoplayer& p) {
                      CutFruit* win = cutting();
                      if (!knifeReady(win)) return StepState::Waiting;
                      kiln::ui::ImageView* knife = win->getImgKnife();
                      if (knife->getChildren().empty() || !win->getBoard()) return StepState::Failed;
                      // The world position of the anchor of the knife's first child, which stands
                      // for the cutting point.
                      kiln::Vec2 blade = knife->getChildren().front()->convertToWorldSpaceAR(kiln::Vec2());
                      const kiln::Rect& line = left ? win->getLeftLineRect() : win->getRightLineRect();
                      // The line rectangles are in the board's own space, so the board converts
                      // their centre.
                      kiln::Vec2 target = win->getBoard()->convertToWorldSpace(line.center());
                      kiln::Vec2 from = Autoplayer::centreOf(knife);
                      // The finger holds the knife by its centre, so the path is shifted by the
                      // gap between blade and target. With the centre at (300, 100), the blade at
                      // (340, 160) and the target at (500, 400), the drag ends at (460, 340),
                      // which carries the blade to the target.
                      p.queueDrag(from, from + (target - blade), kDragSteps);
                      return StepState::Done;
                  }});
    player.queue(waitUntil(what + ": the face is cut", [left] {
        CutFruit* win = cutting();
        if (!win) return StepState::Failed;
        bool cut = left ? win->getLeftFaceCut() : win->getRightFaceCut();
        // The cut flag alone is not enough. The window must also have finished its cutting work,
        // or the next drag could start too early.
        return cut && !win->getCutBusy() ? StepState::Done : StepState::Waiting;
    }));
}

}  // namespace

// The second remainder keeps negative seeds in range, as C++ remainders take the sign of the left
// side: -1 gives -1, then 5, then 5, and so kind 6. Seed 8 gives kind 3.
int fruitForSeed(long seed) { return static_cast<int>(((seed % 6) + 6) % 6) + 1; }

// Holds for negative seeds as well: -3 % 2 is -1, which is not 0, so the mixer is used.
bool whiskForSeed(long seed) { return seed % 2 == 0; }

void queueCutSteps(Autoplayer& player, long seed) {
    int kind = fruitForSeed(seed);
    player.queue(waitUntil("the fruit shelf slides in", [] {
        CutFruit* win = cutting();
        if (!win) return StepState::Waiting;
        if (win->getFruitImages().empty()) return StepState::Failed;
        return win->getFruitImages().front()->isTouchEnabled() ? StepState::Done : StepState::Waiting;
    }));
    // Kinds 4 to 6 are on the second page, which has to be turned to and come to rest first.
    if (kind > kFruitsPerPage) {
        player.queue(Autoplayer::tapWhenShown("Button_Right"));
        player.queue(waitUntil("the shelf turns to its second page", [] {
            CutFruit* win = cutting();
            if (!win) return StepState::Failed;
            return !win->getPageTurning() && win->getCurPage() == 1 ? StepState::Done : StepState::Waiting;
        }));
    }
    std::string what = "drag fruit " + std::to_string(kind) + " onto the board";
    player.queue({what, [kind](Autoplayer& p) {
                      CutFruit* win = cutting();
                      if (!win) return StepState::Failed;
                      kiln::ui::ImageView* fruit = fruitPicture(win, kind);
                      if (!fruit) return StepState::Failed;
                      // A picture that is still sliding would give a starting point it has already
                      // left.
                      if (fruit->getNumberOfRunningActions() > 0 || !fruit->isTouchEnabled()) return StepState::Waiting;
                      p.queueDrag(Autoplayer::centreOf(fruit), win->getDropZone().center(), kDragSteps);
                      return StepState::Done;
                  }});
    player.queue(waitUntil(what + ": it lands", [] { return knifeReady(cutting()) ? StepState::Done : StepState::Waiting; }));
    // The right line comes first. The left cut's own readiness check then keeps it waiting until
    // the knife can be used again.
    queueCut(player, false);
    queueCut(player, true);
    player.queue(Autoplayer::tapWhenShown("Button_Next"));
}

void queueStirSteps(Autoplayer& player, long seed) {
    bool whisk = whiskForSeed(seed);
    player.queue(waitUntil("the fruit falls into the bowl", [] {
        StirWindow* win = stirring();
        if (!win) return StepState::Waiting;
        return win->getIsTouchListening() ? StepState::Done : StepState::Waiting;
    }));
    struct Stir {
        int touchId = 0;
        int frame = -1;
        kiln::Vec2 startTip, finger;
        float direction = 1;
    };
    auto state = std::make_shared<Stir>();
    std::string what = std::string("stir with the ") + (whisk ? "whisk" : "mixer");
    player.queue({what,
                  [whisk, state](Autoplayer&) {
                      static int s_nextTouchId = 5000;
                      StirWindow* win = stirring();
                      if (!win) return StepState::Failed;
                      SkCookingTools* tool = whisk ? static_cast<SkCookingTools*>(win->getStirrer())
                                                   : static_cast<SkCookingTools*>(win->getAutoStirrer());
                      if (!tool) return StepState::Failed;
                      kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
                      const kiln::Rect& zone = win->getCollisionRect();
                      kiln::Vec2 inBowl(zone.midX(), zone.minY() + 10);
                      if (state->frame < 0) {
                          if (win->getIsMoveToInit()) return StepState::Waiting;
                          if (!tool->getTouchPointInWorld(state->finger)) return StepState::Failed;
                          state->startTip = tool->getPosition();
                          state->touchId = ++s_nextTouchId;
                          events.dispatchTouch(kiln::TouchPhase::Began, state->touchId, state->finger);
                          state->frame = 0;
                          return StepState::Waiting;
                      }
                      ++state->frame;
                      if (win->getStirTime() <= 0 || win->getIsComplete()) {
                          events.dispatchTouch(kiln::TouchPhase::Ended, state->touchId, state->finger);
                          return StepState::Done;
                      }
                      // Like a player watching the tool: the finger steers its tip where it should be.
                      kiln::Vec2 want;
                      if (state->frame <= kIntoBowlFrames) {
                          want = kiln::Vec2::lerp(state->startTip, inBowl, static_cast<float>(state->frame) / kIntoBowlFrames);
                      } else if (whisk) {
                          // Back and forth across the bowl, into its sides: the whisk only counts while it moves.
                          float at = tool->getPositionX();
                          if (at >= std::min(inBowl.x + kWhiskSwing, zone.maxX() - kWallReach)) state->direction = -1;
                          if (at <= std::max(inBowl.x - kWhiskSwing, zone.minX() + kWallReach)) state->direction = 1;
                          float x = at + state->direction * kWhiskSpeed;
                          want = kiln::Vec2(x, inBowl.y);
                      } else {
                          return StepState::Waiting;  // the mixer is held still in the bowl
                      }
                      state->finger = state->finger + (want - tool->getPosition());
                      events.dispatchTouch(kiln::TouchPhase::Moved, state->touchId, state->finger);
                      return StepState::Waiting;
                  },
                  kStirTimeout});
    player.queue(Autoplayer::tapWhenShown("Button_Next"));
}

}  // namespace CutStirScripts
