#include "Autoplay/CookingScripts.h"

#include <functional>
#include <memory>
#include <string>

#include "Autoplay/Autoplayer.h"
#include "SkMaterial/SktMaterialManager.h"
#include "Windows/DeskWin.h"
#include "Windows/SelectMaterial.h"
#include "Windows/WindowsManager.h"

namespace CookingScripts {
namespace {

using StepState = Autoplayer::StepState;

constexpr int kDragSteps = 24;
// Taken from the desk window itself, so the number of placements follows the number of targets
// there.
constexpr int kSpots = DeskWin::kPutTarget;
constexpr int kPours = 5;

DeskWin* desk() { return dynamic_cast<DeskWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_DESK)); }

SelectMaterial* pouring() {
    return dynamic_cast<SelectMaterial*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_MATERIAL));
}

// Waits until `plan` says Done, then queues the drag it describes (it runs
// right after), unless it found the drag's work done already.
template <class Plan>
Autoplayer::Step dragWhenReady(std::string what, Plan plan) {
    return {std::move(what), [plan](Autoplayer& player) {
                kiln::Vec2 from, to;
                bool done = false;
                switch (plan(from, to, done)) {
                case StepState::Waiting: return StepState::Waiting;
                case StepState::Failed: return StepState::Failed;
                case StepState::Done: break;
                }
                if (!done) player.queueDrag(from, to, kDragSteps);
                return StepState::Done;
            }};
}

Autoplayer::Step waitUntil(std::string what, std::function<bool()> done, double timeout = 15.0) {
    return {std::move(what), [done](Autoplayer&) { return done() ? StepState::Done : StepState::Waiting; }, timeout};
}

// Drags the ingredient of the desk's first open spot onto that spot.
void queueNextPlacement(Autoplayer& player, int placement) {
    std::string name = "drag ingredient " + std::to_string(placement + 1) + " onto its spot";
    auto kind = std::make_shared<int>(0);
    player.queue(dragWhenReady(name, [kind](kiln::Vec2& from, kiln::Vec2& to, bool&) {
        DeskWin* win = desk();
        if (!win || win->getIsMoving() || win->getCurMaterial()) return StepState::Waiting;
        for (kiln::ui::Widget* spot : win->getShadows()) {
            SktMaterialBase* material = SktMaterialManager::getInstance()->findMaterial(spot->getTag());
            if (!material || material->getSkMaterialState() != ESKMATERIAL_STATE_IDLE) continue;
            if (!material->getTouchPointInWorld(from)) continue;
            to = Autoplayer::centreOf(spot);
            *kind = spot->getTag();
            return StepState::Done;
        }
        return StepState::Failed;
    }));
    player.queue(waitUntil(name + ": it lands", [kind] {
        SktMaterialBase* material = SktMaterialManager::getInstance()->findMaterial(*kind);
        DeskWin* win = desk();
        return material && win && !win->getIsMoving() && material->getSkMaterialState() == ESKMATERIAL_STATE_READY;
    }));
}

void queueNextPour(Autoplayer& player, int pour) {
    std::string name = "pour ingredient " + std::to_string(pour + 1);
    auto kind = std::make_shared<int>(0);
    player.queue(dragWhenReady(name + ": drag it onto the bowl", [kind](kiln::Vec2& from, kiln::Vec2& to, bool& done) {
        SelectMaterial* win = pouring();
        if (!win || win->getIsMoving()) return StepState::Waiting;
        SktMaterialBase* material = SktMaterialManager::getInstance()->findMaterial(win->getCurMaterialType());
        if (!material) return StepState::Failed;
        *kind = material->getSkMaterialType();
        // A child who mashed the screen may have set it on the bowl already (it bobs there, then waits for the tap).
        ESKMATERIAL_STATE state = material->getSkMaterialState();
        done = state == ESKMATERIAL_STATE_PUTTING_DOWN || state == ESKMATERIAL_STATE_READY;
        if (done) return StepState::Done;
        if (material->getSkMaterialState() != ESKMATERIAL_STATE_IDLE) return StepState::Waiting;
        if (!material->getTouchPointInWorld(from)) return StepState::Failed;
        kiln::Size zone = win->getCollisionSize();
        to = win->getCollisionPos() + kiln::Vec2(zone.width / 2, zone.height / 2);
        return StepState::Done;
    }));
    player.queue({name + ": tap it on the bowl", [kind](Autoplayer& p) {
                      SktMaterialBase* material = SktMaterialManager::getInstance()->findMaterial(*kind);
                      if (!material) return StepState::Failed;
                      if (material->getSkMaterialState() != ESKMATERIAL_STATE_READY) return StepState::Waiting;
                      kiln::Vec2 at;
                      if (!material->getTouchPointInWorld(at)) return StepState::Failed;
                      p.tap(at);
                      return StepState::Done;
                  }});
    player.queue(waitUntil(name + ": it is poured and gone", [kind] {
        SelectMaterial* win = pouring();
        return win && win->getCurMaterialType() != *kind;
    }));
}

}  // namespace

void queueDeskSteps(Autoplayer& player) {
    player.queue(Autoplayer::waitSeconds(1.0));
    player.queue(Autoplayer::tapWhenShownUnless(
        "Image_Gate_Close", [] { return Autoplayer::isShown(Autoplayer::findNode("Image_Gate_Open")); }));
    player.queue(waitUntil("the fridge opens", [] {
        kiln::Node* door = Autoplayer::findNode("Image_Gate_Open");
        return Autoplayer::isShown(door);
    }));
    // Only the spots still open: a child who mashed the screen may have set some
    // ingredients on theirs already (a spot goes from the list as it is hit).
    player.queue({"place the ingredients still to place", [](Autoplayer& p) {
                      DeskWin* win = desk();
                      if (!win) return StepState::Failed;
                      int open = static_cast<int>(win->getShadows().size());
                      for (int i = kSpots - open; i < kSpots; ++i) queueNextPlacement(p, i);
                      return StepState::Done;
                  }});
    player.queue(Autoplayer::tapWhenShown("Button_Next"));
}

void queuePouringSteps(Autoplayer& player) {
    player.queue(Autoplayer::waitSeconds(1.0));
    for (int i = 0; i < kPours; ++i) queueNextPour(player, i);
    player.queue(Autoplayer::tapWhenShown("Button_Next"));
}

}  // namespace CookingScripts
