#pragma once
// The built-in player's steps for the mould choice (scene 6), the oven
// (scene 7) and the plate choice (scene 8). The mould and the plate are
// drawn from the game's random generator, so they follow --seed. Every drag
// starts on the live position of what it moves.
class Autoplayer;

namespace BakingScripts {

// Drags one tin onto the baking sheet, presses next.
void queueMouldSteps(Autoplayer& player);
// Waits for the pour, taps the door, drags the tin up into the oven, waits for the cake, presses next.
void queueOvenSteps(Autoplayer& player);
// Drags one plate under the cake, presses next.
void queuePlateSteps(Autoplayer& player);

}  // namespace BakingScripts
