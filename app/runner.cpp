#include "app/runner.h"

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
#include "kiln/files/stale_temp.h"
#include "kiln/platform/host.h"
#include "kiln/platform/screenshot.h"
#include "kiln/platform/sdl_view.h"
#include "kiln/render/picture_set.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/renderer.h"
#include "kiln/render/stretch_meter.h"
#include "kiln/ui/layout_preview.h"

namespace brindlebake {
namespace {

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

struct GameRun::Parts {
    std::unique_ptr<kiln::SdlView> view;
    std::unique_ptr<SceneShots> shots;
    FrameStats stats;
    std::string previousScreen;
};

GameRun::GameRun(const Options& options) : options_(options), parts_(std::make_unique<Parts>()) {}

// The window and its GL context stay until the process ends, like the game's
// singletons: tearing them down would unload the GL driver under objects that
// still hold textures.
GameRun::~GameRun() { (void)parts_->view.release(); }

double GameRun::frameInterval() const { return kiln::Director::instance().getAnimationInterval(); }

bool GameRun::start() {
    const Options& o = options_;
    const std::time_t startedAt = std::time(nullptr);
    std::string assets = resolveAssetRoot(o.assets, nullptr);
    std::string dataDir = resolveDataDir(o.dataDir);
    if (assets.empty() || dataDir.empty()) {
        std::fprintf(stderr, "brindlebake: the working folder is gone, so %s cannot be found; give it as a full path\n",
                     assets.empty() ? "--assets" : "--data-dir");
        code_ = 2;
        return false;
    }
    kiln::logInfo("assets from %s", assets.c_str());
    kiln::FileUtils& files = kiln::FileUtils::instance();
    files.setSearchPaths({assets});
    kiln::prefetchFolder(assets);
    if (!files.setWritablePath(dataDir)) {
        std::fprintf(stderr, "brindlebake: cannot use %s as the data directory\n", dataDir.c_str());
        code_ = 1;
        return false;
    }
    kiln::Host::setCurrent(kiln::makePlatformHost(o.dataDir.empty() ? "" : files.writablePath()));
    // What a game killed mid-write left: in its data folder (the promotion and
    // photo folders in it included) and in the photo folder, wherever that is.
    kiln::removeStaleTemporaryFiles(files.writablePath(), startedAt);
    kiln::Host::current().removeStaleFiles(startedAt);

    // Headless runs repeat frame for frame: a fixed seed unless one is given.
    long seed = o.seedGiven ? o.seed : (o.headless ? 0 : static_cast<long>(std::time(nullptr)));
    kiln::gameRandom().seed(seed);

    parts_->view = makeView(o);
    if (!parts_->view) {
        std::fprintf(stderr, "brindlebake: no window or GL context could be made\n");
        code_ = 1;
        return false;
    }
    kiln::SdlView& view = *parts_->view;
    kiln::Director& director = kiln::Director::instance();
    director.setView(&view);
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
        code_ = previewLayout(o);
        director.reset();
        return false;
    }

    if (o.headless) director.useSteppedClock(1.0 / 60.0);
    else director.useRealTimeClock();
    // Off, frames still run the scenes and draw into render textures; only the screen is skipped.
    director.setDrawingEnabled(!o.noDraw);
    kiln::StretchMeter::instance().setEnabled(o.stats);  // only --stats reports it
    view.onBackground = [] {
        kiln::EventDispatcher::instance().cancelAllTouches();
        GameBridge::enterBackground();
    };
    view.onForeground = [] { GameBridge::enterForeground(); };
    view.onResized = [] { GameBridge::screenResized(); };

    GameBridge::Settings settings;
    settings.promoServer = o.promoServer;
    settings.autoplay = o.autoplay;
    settings.seed = seed;
    settings.mashFrames = o.mashFrames;
    if (!GameBridge::launch(settings)) {
        std::fprintf(stderr, "brindlebake: the game did not start\n");
        code_ = 1;
        return false;
    }
    parts_->shots = std::make_unique<SceneShots>(o.screenshots, view);
    return true;
}

GameRun::Frame GameRun::frame() {
    kiln::SdlView& view = *parts_->view;
    kiln::Director& director = kiln::Director::instance();
    if (!view.isOpen() || director.isQuitRequested()) return Frame::Over;
    if (!director.isAnimating()) {
        // In the background: nothing runs; wait for the window to come back.
        view.pollEvents();
        return Frame::Idle;
    }
    std::string screen = GameBridge::sceneKey();
    parts_->shots->beforeFrame(screen);
    const kiln::RenderCounts before = kiln::renderCounts();
    director.step();
    if (options_.stats) {
        // Waiting for the display's refresh is not the frame's work.
        parts_->stats.add(director.getLastFrameMs() - view.lastVsyncWaitMs(), screen);
        // The frame that changes the screen and the new one's first are not play (see FrameStats).
        bool settled = screen == parts_->previousScreen && GameBridge::sceneKey() == screen;
        parts_->stats.addGpuWork(kiln::renderCounts() - before, settled);
    }
    parts_->previousScreen = screen;
    if (options_.seconds >= 0 && director.getTotalTime() + 1e-9 >= options_.seconds) return Frame::Over;
    return Frame::Ran;
}

int GameRun::finish() {
    parts_->shots->finalShot();
    kiln::AutoreleasePool::instance().drain();  // what the last presented frame made
    // A run cut off before the cake was eaten did not make a cake.
    if (options_.autoplay) GameBridge::endUnfinishedAutoplay("time limit");
    code_ = GameBridge::exitCode();
    if (options_.stats) {
        std::printf("%s\n%s\n%s\n", parts_->stats.summary().c_str(), parts_->stats.slowest().c_str(),
                    parts_->stats.gpuSummary().c_str());
        kiln::Director& director = kiln::Director::instance();
        kiln::Size view = director.getFrameSize();
        std::printf("%s\n", FrameStats::viewLine(static_cast<int>(view.width), static_cast<int>(view.height),
                                                  director.getScaleX(), kiln::PictureSet::instance().scale(),
                                                  kiln::StretchMeter::instance().worstPercent())
                                 .c_str());
    }
    kiln::AudioEngine::instance().shutdown();
    return code_;
}

int run(const Options& options) {
    auto game = std::make_unique<GameRun>(options);
    bool started = game->start();
    return runMainLoop(std::move(game), started);
}

}  // namespace brindlebake
