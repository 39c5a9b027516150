#pragma once
// A small child let loose on each screen before the built-in player finishes
// it: for a fixed number of frames, seeded taps, drags, long presses, double
// taps and back-key presses anywhere, through the real input path. Then any
// window the mashing opened on top (photo, message, more games, grown-ups'
// check, the menu's list) is closed again, and the screen's own steps follow.
// The run shows that every screen survives it and can still be finished.
#include "Autoplay/Autoplayer.h"

namespace MashScripts {

// Frames of mashing on the first visit of each numbered scene (0: none).
void setFramesPerScene(int frames);
int framesPerScene();
// Queues the mashing and the tidying for `scene`, once per scene number.
void queueMash(Autoplayer& player, int scene);
// A mash of this scene is under way: leaving the scene now was its doing, not the player's.
bool isMashing(int scene);

}  // namespace MashScripts
