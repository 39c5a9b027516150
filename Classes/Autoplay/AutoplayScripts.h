#pragma once
// What the built-in player does on each numbered scene.
#include <string>

#include "Autoplay/Autoplayer.h"

namespace AutoplayScripts {

// -1 is the logo and loading screens before the title.
void queueStepsForScene(Autoplayer& player, int scene);
const char* sceneName(int scene);
// Whether leaving `scene` is reported as "scene N ... done" (the way back to
// the title after the cake is eaten is not a scene of its own).
bool reportsSceneDone(int scene);
// Whether reaching `scene` ends the run: the title, once the cake is eaten.
bool isRunComplete(int scene);
// The cake line printed at the end.
std::string finalCakeLine();
// All of the above, for Autoplayer::start.
Autoplayer::Script script();

}  // namespace AutoplayScripts
