#pragma once
// --screenshots: one PNG of the first settled frame of every scene, and of the last frame.
#include <set>
#include <string>

namespace kiln {
class SdlView;
}

namespace brindlebake {

class SceneShots {
public:
    SceneShots(std::string dir, kiln::SdlView& view);
    // `sceneKey` names what is on screen ("02-DeskWin"); a new key starts the
    // settle wait. A key is pictured once, so a screen seen again after a
    // pop-up over it is not taken twice.
    void beforeFrame(const std::string& sceneKey);
    void finalShot();
    // Asks for a picture of the coming frame under this name (the photo, say).
    void shootNext(const std::string& name);

private:
    std::string dir_;
    kiln::SdlView& view_;
    std::string key_;
    int framesInScene_ = 0;
    bool taken_ = false;
    std::set<std::string> takenKeys_;
    int count_ = 0;
};

}  // namespace brindlebake
