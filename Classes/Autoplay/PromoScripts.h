#pragma once
// The built-in player's visit to the more-games window: once per run, from the
// menu bar of the fridge desk, only when a promotion server is set.
class Autoplayer;

namespace PromoScripts {

// Waits for the feed's answers, then unfolds the menu bar, taps more, waits
// for the close button, closes the window and folds the menu bar again. With
// no entry to show it says so and goes on. Nothing without a server.
void queueMoreGamesVisit(Autoplayer& player);

}  // namespace PromoScripts
