#include "app/runner.h"

#include "kiln/base/lcg48.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"

namespace brindlebake {

int run(const Options& options) {
    kiln::Director& director = kiln::Director::instance();
    director.setFrameSize(kiln::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    director.setDesignResolutionSize(640, 960, kiln::ResolutionPolicy::ShowAll);
    kiln::gameRandom().seed(options.seed);
    director.useSteppedClock(1.0 / 60.0);
    director.runWithScene(kiln::Scene::create());
    double seconds = options.seconds >= 0 ? options.seconds : 3.0;
    director.advance(seconds);
    kiln::logInfo("brindlebake: ran %.2f s of game time in %llu frames", director.getTotalTime(),
                  static_cast<unsigned long long>(director.getTotalFrames()));
    director.reset();
    return 0;
}

}  // namespace brindlebake
