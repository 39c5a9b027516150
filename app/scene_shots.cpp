#include "app/scene_shots.h"

#include <cstdio>

#include "app/app_settings.h"
#include "kiln/core/director.h"
#include "kiln/files/file_utils.h"
#include "kiln/platform/sdl_view.h"

namespace brindlebake {
namespace {
constexpr int kSettleFrames = app_settings::kShotSettleFrames;
}

SceneShots::SceneShots(std::string dir, kiln::SdlView& view) : dir_(std::move(dir)), view_(view) {
    if (!dir_.empty()) kiln::FileUtils::createDirectories(dir_);
}

void SceneShots::shootNext(const std::string& name) {
    if (dir_.empty()) return;
    char file[64];
    std::snprintf(file, sizeof file, "%02d-", ++count_);
    view_.requestScreenshot(dir_ + "/" + file + name + ".png");
}

void SceneShots::beforeFrame(const std::string& sceneKey) {
    if (dir_.empty()) return;
    if (sceneKey != key_) {
        key_ = sceneKey;
        framesInScene_ = 0;
        taken_ = takenKeys_.count(key_) > 0;
    }
    if (!taken_ && ++framesInScene_ >= kSettleFrames) {
        taken_ = true;
        takenKeys_.insert(key_);
        shootNext(key_);
    }
}

void SceneShots::finalShot() {
    if (dir_.empty()) return;
    // One more frame, pictured as it is drawn.
    shootNext("last-frame");
    kiln::Director::instance().step();
}

}  // namespace brindlebake
