#include "Autoplay/GateScripts.h"

#include <memory>

#include "Autoplay/Autoplayer.h"
#include "Windows/ParentalGate.h"
#include "Windows/ParentalGateWin.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"

namespace GateScripts {
namespace {

using StepState = Autoplayer::StepState;

// Touch ids of their own, apart from the player's taps and drags.
int nextTouchId() {
    // The first id handed out is 50001, and each hold gets a new one.
    static int id = 50000;
    return ++id;
}

struct Hold {
    int touchId = 0;
    kiln::Vec2 at;
    double held = 0;
    bool down = false;
    bool skipped = false;  // the check is off
};

}  // namespace

void queuePassGate(Autoplayer& player) {
    auto hold = std::make_shared<Hold>();
    player.queue({"the grown-ups' check opens", [hold](Autoplayer&) {
                      if (!ParentalGate::isEnabled()) {
                          hold->skipped = true;
                          return StepState::Done;
                      }
                      ParentalGateWin* gate = ParentalGate::current();
                      if (!gate) return StepState::Waiting;
                      kiln::Node* answer = Autoplayer::findNode(gate->getAnswerButtonName());
                      if (!Autoplayer::isShown(answer)) return StepState::Waiting;
                      hold->at = Autoplayer::centreOf(answer);
                      return StepState::Done;
                  },
                  5.0});
    player.queue({"hold the right answer of the grown-ups' check", [hold](Autoplayer&) {
                      if (hold->skipped) return StepState::Done;
                      kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
                      if (!hold->down) {
                          hold->touchId = nextTouchId();
                          events.dispatchTouch(kiln::TouchPhase::Began, hold->touchId, hold->at);
                          hold->down = true;
                          return StepState::Waiting;
                      }
                      hold->held += kiln::Director::instance().getDeltaTime();
                      // A little past the hold time, as a grown-up's finger would stay.
                      if (ParentalGate::current() && hold->held < ParentalGateWin::kHoldSeconds + 0.5) {
                          return StepState::Waiting;
                      }
                      events.dispatchTouch(kiln::TouchPhase::Ended, hold->touchId, hold->at);
                      return ParentalGate::current() ? StepState::Failed : StepState::Done;
                  },
                  ParentalGateWin::kHoldSeconds + 5.0});
}

}  // namespace GateScripts
