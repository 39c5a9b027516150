#pragma once
// What the desktop runner asks of the game: launch it, tell it about the
// background, name what is on screen (for screenshots) and give the exit code.
#include <string>

namespace brindlebake {
namespace GameBridge {

struct Settings {
    std::string promoServer;  // "" = promotion feed off
    bool autoplay = false;
    long seed = 0;  // the run's seed; the autoplay chooses by it
    int mashFrames = 0;  // frames of seeded random touches on each screen before the autoplay plays it
};

bool launch(const Settings& settings);
void enterBackground();
void enterForeground();
// The window changed size: pictures and text follow its pixels per point.
void screenResized();
// A short name for the screen now showing ("03-DeskWin", "logo"); changes when the screen does.
std::string sceneKey();
// An autoplay still running when the run ends fails with `why`.
void endUnfinishedAutoplay(const char* why);
// 0, or 1 when the autoplay failed.
int exitCode();

}  // namespace GameBridge
}  // namespace brindlebake
