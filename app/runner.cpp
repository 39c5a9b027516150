#include "app/runner.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "app/frame_stats.h"
#include "app/game_bridge.h"
#include "app/paths.h"
#include "app/scene_shots.h"
#include "kiln/audio/audio_engine.h"
#include "kiln/base/lcg48.h"
#include "kiln/base/ref.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/files/file_prefetch.h"
#include "kiln/files/file_utils.h"
#include "kiln/platform/host.h"
#include "kiln/platform/host_desktop.h"
#include "kiln/platform/screenshot.h"
#include "kiln/platform/sdl_view.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/renderer.h"
#include "kiln/ui/layout_preview.h"

namespace brindlebake {
namespace {

std::unique_ptr<kiln::SdlView> makeView(const Options& o) {
    if (o.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kiln::GlContextOptions gl;
    gl.width = o.width;
    gl.height = o.height;
    gl.headless = o.headless;
    gl.resizable = !o.headless;
    gl.vsync = !o.headless;
    return kiln::SdlView::create(gl);
}

int previewLayout(const Options& o) {
    std::string dir = o.screenshots.empty() ? "." : o.screenshots;
    kiln::FileUtils::createDirectories(dir);
    // A path that exists as given is taken as it is (Resources/UI/x.json from the
    // checkout); anything else is looked up under the assets folder (UI/x.json).
    std::error_code ec;
    std::string layout = std::filesystem::is_regular_file(o.previewLayout, ec)
                             ? std::filesystem::absolute(o.previewLayout, ec).string()
                             : o.previewLayout;
    std::string out = kiln::ui::layoutPreviewFileName(o.previewLayout, dir);
    if (!kiln::ui::renderLayoutPreview(layout, out)) return 1;
    std::printf("preview: %s\n", out.c_str());
    return 0;
}

}  // namespace

int run(const Options& o) {
    std::string assets = resolveAssetRoot(o.assets, nullptr);
    kiln::FileUtils& files = kiln::FileUtils::instance();
    files.setSearchPaths({assets});
    kiln::prefetchFolder(assets);
    std::string dataDir = resolveDataDir(o.dataDir);
    if (!files.setWritablePath(dataDir)) {
        std::fprintf(stderr, "brindlebake: cannot use %s as the data directory\n", dataDir.c_str());
        return 1;
    }
    auto host = std::make_unique<kiln::DesktopHost>();
    if (!o.dataDir.empty()) host->setDataDir(files.writablePath());
    kiln::Host::setCurrent(std::move(host));

    // Headless runs repeat frame for frame: a fixed seed unless one is given.
    long seed = o.seedGiven ? o.seed : (o.headless ? 0 : static_cast<long>(std::time(nullptr)));
    kiln::gameRandom().seed(seed);

    std::unique_ptr<kiln::SdlView> view = makeView(o);
    if (!view) {
        std::fprintf(stderr, "brindlebake: no window or GL context could be made\n");
        return 1;
    }
    kiln::Director& director = kiln::Director::instance();
    director.setView(view.get());
    // Lives as long as the view's GL context; drawn through by the Director.
    static kiln::Renderer* renderer = new kiln::Renderer();
    renderer->attachToDirector();
    // The warm-up spares a player first-use hitches. A run that does not draw
    // the screen is for checks that read what it prints and saves, and a
    // layout preview draws one picture; on a driver with no code cached yet
    // the warm-up would be most of their time.
    if (!o.noDraw && o.previewLayout.empty()) renderer->warmUp();

    if (o.headless || o.mute) kiln::AudioEngine::instance().useSilentBackend();
    else if (!kiln::AudioEngine::instance().useMixerBackend()) kiln::logWarning("brindlebake: no sound device; playing silently");

    if (!o.previewLayout.empty()) {
        director.setDesignResolutionSize(640, 960, kiln::ResolutionPolicy::ShowAll);
        int code = previewLayout(o);
        director.reset();
        view.release();  // kept to process end, as below
        return code;
    }

    if (o.headless) director.useSteppedClock(1.0 / 60.0);
    else director.useRealTimeClock();
    // Off, frames still run the scenes and draw into render textures; only the screen is skipped.
    director.setDrawingEnabled(!o.noDraw);
    view->onBackground = [&director] {
        kiln::EventDispatcher::instance().cancelAllTouches();
        GameBridge::enterBackground();
    };
    view->onForeground = [] { GameBridge::enterForeground(); };
    view->onResized = [] { GameBridge::screenResized(); };

    GameBridge::Settings settings;
    settings.promoServer = o.promoServer;
    settings.autoplay = o.autoplay;
    settings.seed = seed;
    if (!GameBridge::launch(settings)) {
        std::fprintf(stderr, "brindlebake: the game did not start\n");
        return 1;
    }

    SceneShots shots(o.screenshots, *view);
    FrameStats stats;
    std::string previousScreen;
    const double frameInterval = director.getAnimationInterval();
    while (view->isOpen() && !director.isQuitRequested()) {
        if (!director.isAnimating()) {
            // In the background: nothing runs; wait for the window to come back.
            view->pollEvents();
            SDL_Delay(50);
            continue;
        }
        Uint64 start = SDL_GetPerformanceCounter();
        std::string screen = GameBridge::sceneKey();
        shots.beforeFrame(screen);
        const kiln::RenderCounts before = kiln::renderCounts();
        director.step();
        if (o.stats) {
            stats.add(director.getLastFrameMs(), screen);
            // The frame that changes the screen and the new one's first are not play (see FrameStats).
            bool settled = screen == previousScreen && GameBridge::sceneKey() == screen;
            stats.addGpuWork(kiln::renderCounts() - before, settled);
        }
        previousScreen = screen;
        if (o.seconds >= 0 && director.getTotalTime() + 1e-9 >= o.seconds) break;
        if (!o.headless) {
            double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            if (spent < frameInterval) SDL_Delay(static_cast<Uint32>((frameInterval - spent) * 1000.0));
        }
    }
    shots.finalShot();
    kiln::AutoreleasePool::instance().drain();  // what the last presented frame made
    // A run cut off before the cake was eaten did not make a cake.
    if (o.autoplay) GameBridge::endUnfinishedAutoplay("time limit");
    int code = GameBridge::exitCode();
    if (o.stats)
        std::printf("%s\n%s\n%s\n", stats.summary().c_str(), stats.slowest().c_str(), stats.gpuSummary().c_str());
    kiln::AudioEngine::instance().shutdown();
    // The window and its GL context stay until the process ends, like the game's
    // singletons: tearing them down would unload the GL driver under objects
    // that still hold textures.
    view.release();
    return code;
}

}  // namespace brindlebake
