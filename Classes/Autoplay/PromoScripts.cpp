/*
 * Adds one visit to the more-games window to the run. It first waits for the promotion feed, then
 * decides whether there is an entry to show, and only then queues the taps that open and close the
 * window. A feed that stays silent does not fail the run: the wait ends as done and the decision
 * is made with what has arrived.
 */
#include "Autoplay/PromoScripts.h"

#include <cstdio>

#include "Autoplay/Autoplayer.h"
#include "Promotion/AdController.h"
#include "Windows/MoreGameForm.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"

namespace PromoScripts {
namespace {

// Game time the player gives the feed's requests; headless frames run faster
// than real time, so this is generous.
constexpr double kFeedWait = 60.0;

// Set when the visit is queued, so a visit that finds no entry still counts as the one visit.
bool s_bVisited = false;

void say(const char* what) {
    std::printf("more games: %s at %.2f s\n", what, kiln::Director::instance().getTotalTime());
    // Flushed so that the line appears at once even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

Autoplayer::Step waitForFeed() {
    // The step carries its own clock. It gives up with Done after 60 seconds of game time, before
    // its timeout of 65 could fail it.
    return {"wait for the promotion feed", [waited = 0.0](Autoplayer&) mutable {
                waited += kiln::Director::instance().getDeltaTime();
                bool done = AdController::getInstance()->pendingRequests() == 0 || waited >= kFeedWait;
                return done ? Autoplayer::StepState::Done : Autoplayer::StepState::Waiting;
            },
            kFeedWait + 5.0};
}

Autoplayer::Step waitUntilClosed() {
    return {"the more-games window closes", [](Autoplayer&) {
                return WindowsManager::getInstance()->findWindow(EWINDOW_MORE_GAME)
                           ? Autoplayer::StepState::Waiting
                           : Autoplayer::StepState::Done;
            },
            5.0};
}

}  // namespace

void queueMoreGamesVisit(Autoplayer& player) {
    // Without a server address the flag stays unset, so a later call with an address can still
    // make the visit.
    if (s_bVisited || AdController::getInstance()->getServerAddress().empty()) return;
    s_bVisited = true;
    player.queue(waitForFeed());
    // The entry is looked up when the step runs, not when it is queued, because the feed has
    // answered only by then.
    player.queue({"open the more-games window", [](Autoplayer& p) {
                      if (!AdController::getInstance()->getCrossAd()) {
                          say("no entry to show; window skipped");
                          return Autoplayer::StepState::Done;
                      }
                      // Run right after this step, in this order.
                      p.queue(Autoplayer::tapWhenShown("Button_MenuList"));
                      p.queue(Autoplayer::waitSeconds(0.4));
                      p.queue(Autoplayer::tapWhenShown("Button_More"));
                      // The close button appears after a delay, so the time allowed is that delay
                      // plus three seconds.
                      p.queue(Autoplayer::tapWhenShown("Btn_Close", MoreGameForm::kCloseButtonDelay + 3.0));
                      p.queue(waitUntilClosed());
                      p.queue({"say so", [](Autoplayer&) {
                                   say("window opened and closed");
                                   return Autoplayer::StepState::Done;
                               }});
                      // This button folds the menu bar; the similarly named Btn_Close above closed
                      // the window.
                      p.queue(Autoplayer::tapWhenShown("Button_Close"));
                      p.queue(Autoplayer::waitSeconds(0.4));
                      return Autoplayer::StepState::Done;
                  }});
}

}  // namespace PromoScripts
