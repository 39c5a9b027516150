#pragma once
// What the built-in player does on each numbered scene.
class Autoplayer;

namespace AutoplayScripts {

// -1 is the logo and loading screens before the title.
void queueStepsForScene(Autoplayer& player, int scene);
const char* sceneName(int scene);
// The scene whose end is the end of the cake.
bool isFinalScene(int scene);

}  // namespace AutoplayScripts
