#pragma once
// The built-in player's steps for the fridge desk (scene 2) and the pouring
// screen (scene 3). Every drag starts on the live position of the actor it
// moves and ends on the live position of its target.
class Autoplayer;

namespace CookingScripts {

// Opens the fridge, drags each ingredient onto its spot, presses next.
void queueDeskSteps(Autoplayer& player);
// Drags each ingredient in turn onto the bowl, taps it to pour, presses next.
void queuePouringSteps(Autoplayer& player);

}  // namespace CookingScripts
