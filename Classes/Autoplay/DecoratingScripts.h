#pragma once
// The built-in player's steps for the decorating screen (scene 9) and the
// candle screen (scene 10). The choices follow the run's seed, so different
// seeds decorate different cakes.
class Autoplayer;

namespace DecoratingScripts {

// Picks a cream base, puts pieces from three lists on the cake, moves them,
// turns one with its handle, scales one with two fingers, drags one off the
// cake so that it falls away, and presses next through the lists.
void queueDecoratingSteps(Autoplayer& player);
// Drags a candle onto the cake and presses next.
void queueCandleSteps(Autoplayer& player);

}  // namespace DecoratingScripts
