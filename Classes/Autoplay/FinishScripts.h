#pragma once
// The built-in player's steps for the finished-cake screen (scene 11) and the
// eating screen (scene 12): on to eating, a tap for the blow, the count-in,
// bites across the cake until the girl laughs, back to the finished cake and
// on to the title. The run is over when the title is reached with the cake eaten.
#include <string>

class Autoplayer;

namespace FinishScripts {

// First visit: a photo (PhotoScripts), then on to eating. After the cake is eaten: a new cake (the title).
void queueFinishedCakeSteps(Autoplayer& player);
void queueEatingSteps(Autoplayer& player);

// Whether the cake counted as eaten in this run.
bool cakeEaten();
// The cake line as it stood when the cake was eaten (going on to a new cake drops
// the decorations); empty before.
const std::string& cakeLineWhenEaten();

}  // namespace FinishScripts
