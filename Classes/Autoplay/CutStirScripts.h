#pragma once
// The built-in player's steps for the fruit-cutting screen (scene 4) and the
// stirring screen (scene 5). The seed of the run chooses the fruit, and
// whether the whisk (even seeds) or the mixer (odd seeds) stirs. Every drag
// starts on the live position of what it moves.
class Autoplayer;

namespace CutStirScripts {

// The fruit kind (1..6) a run with this seed cuts.
int fruitForSeed(long seed);
// True when a run with this seed stirs with the whisk.
bool whiskForSeed(long seed);

// Drags the seed's fruit onto the board, the knife across the right and
// then the left cut line, and presses next.
void queueCutSteps(Autoplayer& player, long seed);
// Drags the seed's tool into the bowl and stirs until the stirring is
// done (the whisk keeps moving, the mixer is held still), then presses next.
void queueStirSteps(Autoplayer& player, long seed);

}  // namespace CutStirScripts
