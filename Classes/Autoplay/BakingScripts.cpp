/*
 * Queues the steps for choosing a mould, baking the cake and choosing a plate. The three scripts
 * share a pattern: wait until the window is ready, drag or tap at positions read in that same
 * frame, wait until the game shows the effect, then press the next button. Windows are looked up
 * again on every tick and not kept between steps. A missing window means waiting where it may
 * still be opening, and failure where an earlier step has already seen it.
 */
#include "Autoplay/BakingScripts.h"

#include <functional>
#include <memory>
#include <string>

#include "Autoplay/Autoplayer.h"
#include "Config/Player.h"
#include "Windows/KaoxiangWin.h"
#include "Windows/SelectPanziWin.h"
#include "Windows/SelectmojuWin.h"
#include "Windows/WindowsManager.h"
#include "kiln/base/lcg48.h"

namespace BakingScripts {
namespace {

using StepState = Autoplayer::StepState;

constexpr int kDragSteps = 24;

template <class W>
W* window(EWINDOW_TYPE id) {
    // Gives null both when no such window is open and when the window has another type, so callers
    // test one result for both.
    return dynamic_cast<W*>(WindowsManager::getInstance()->findWindow(id));
}

Autoplayer::Step waitUntil(std::string what, std::function<bool()> done, double timeout = 15.0) {
    // This wait can't answer Failed. A condition that never comes true ends the run through the
    // step's timeout.
    return {std::move(what), [done](Autoplayer&) { return done() ? StepState::Done : StepState::Waiting; }, timeout};
}

// The world position of a node's anchor point.
kiln::Vec2 anchorInWorld(const kiln::Node* node) {
    // A node's position is given in its parent's space, so the parent converts it. A node without
    // a parent has its position used as it is.
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// One of `count` choices, drawn once from the seeded generator.
int drawChoice(size_t count) { return static_cast<int>(kiln::gameRandom().next() % static_cast<long>(count)); }

}  // namespace

void queueMouldSteps(Autoplayer& player) {
    player.queue(Autoplayer::waitSeconds(1.0));
    player.queue({"drag a mould onto the baking sheet", [](Autoplayer& p) {
                      auto* win = window<SelectmojuWin>(EWINDOW_SELECT_MOJU);
                      // Widget positions read while the window is still moving would be out of
                      // date by the time the drag starts.
                      if (!win || win->getIsMoving()) return StepState::Waiting;
                      const auto& moulds = win->getCakeMolds();
                      // Once the window stands still, an empty shelf or a missing spot is not
                      // expected to mend itself, so the run fails at once without using up the
                      // timeout.
                      if (moulds.empty() || !win->getCakeMoldSpot()) return StepState::Failed;
                      // The draw comes after the waiting checks, so it happens once however many
                      // frames the window takes to settle. Drawing earlier would make the random
                      // sequence depend on timing.
                      kiln::ui::Widget* mould = moulds[drawChoice(moulds.size())];
                      p.queueDrag(Autoplayer::centreOf(mould), anchorInWorld(win->getCakeMoldSpot()), kDragSteps);
                      return StepState::Done;
                  }});
    player.queue(waitUntil("the mould is on the sheet", [] {
        auto* win = window<SelectmojuWin>(EWINDOW_SELECT_MOJU);
        // Checks the player's recorded choice and not just the end of the drag, so a drop that the
        // game did not accept ends in a timeout here.
        return win && !win->getIsMoving() && Player::getInstance()->isChosen(ECAKE_CHOICE_MOULD);
    }));
    player.queue(Autoplayer::tapWhenShown("Button_Next"));
}

void queueOvenSteps(Autoplayer& player) {
    player.queue(waitUntil("the bowl has poured and the door can be opened", [] {
        auto* win = window<KaoxiangWin>(EWINDOW_KAOXIANG);
        kiln::ui::Widget* door = win ? win->getImgGlassClose() : nullptr;
        // The door has to be both visible and open to touches, since a tap sent before that would
        // not be repeated.
        return door && Autoplayer::isShown(door) && door->isTouchEnabled();
    }));
    player.queue({"tap the oven door", [](Autoplayer& p) {
                      auto* win = window<KaoxiangWin>(EWINDOW_KAOXIANG);
                      if (!win) return StepState::Failed;
                      p.tap(Autoplayer::centreOf(win->getImgGlassClose()));
                      return StepState::Done;
                  }});
    player.queue(waitUntil("the door opens", [] {
        auto* win = window<KaoxiangWin>(EWINDOW_KAOXIANG);
        // The tin accepting touches is the sign used for the open door, and the next step needs
        // exactly that to pick it up.
        return win && win->getImgCakeMold() && win->getImgCakeMold()->isTouchEnabled();
    }));
    player.queue({"drag the tin up into the oven", [](Autoplayer& p) {
                      auto* win = window<KaoxiangWin>(EWINDOW_KAOXIANG);
                      if (!win) return StepState::Failed;
                      kiln::Vec2 from = Autoplayer::centreOf(win->getImgCakeMold());
                      // The drag goes straight up for one and a half times the rise into the oven,
                      // so it ends well past that height: a rise of 200 would give a drag of 300.
                      p.queueDrag(from, from + kiln::Vec2(0, KaoxiangWin::kRiseIntoOven * 1.5f), kDragSteps);
                      return StepState::Done;
                  }});
    player.queue(waitUntil("the tin is baking", [] {
        auto* win = window<KaoxiangWin>(EWINDOW_KAOXIANG);
        return win && win->getIsBaking();
    }));
    // From the moment baking is seen, the button has the default 15 seconds to appear.
    player.queue(Autoplayer::tapWhenShown("Button_Next"));
}

void queuePlateSteps(Autoplayer& player) {
    player.queue(Autoplayer::waitSeconds(0.5));
    player.queue({"drag a plate under the cake", [](Autoplayer& p) {
                      auto* win = window<SelectPanziWin>(EWINDOW_SELECT_PANZI);
                      // Unlike the oven steps, nothing has confirmed this window yet, so a missing
                      // one only means waiting.
                      if (!win) return StepState::Waiting;
                      const auto& plates = win->getSaucers();
                      if (plates.empty() || !win->getSaucerSpot()) return StepState::Failed;
                      kiln::ui::Widget* plate = plates[drawChoice(plates.size())];
                      p.queueDrag(Autoplayer::centreOf(plate), anchorInWorld(win->getSaucerSpot()), kDragSteps);
                      return StepState::Done;
                  }});
    player.queue(waitUntil("the plate is under the cake", [] {
        auto* win = window<SelectPanziWin>(EWINDOW_SELECT_PANZI);
        // The recorded plate and the visible button must hold in the same frame before the script
        // goes on.
        return win && Player::getInstance()->isChosen(ECAKE_CHOICE_PLATE) && Autoplayer::isShown(win->getBtnNext());
    }));
    player.queue(Autoplayer::tapWhenShown("Button_Next"));
}

}  // namespace BakingScripts
