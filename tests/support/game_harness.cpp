#include "support/game_harness.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Config/ConfigManager.h"
#include "Common/DesignSize.h"
#include "Scene/MainScene.h"
#include "Scene/SceneManager.h"
#include "SkMaterial/SktMaterialManager.h"
#include "SoundManager/SoundManage.h"
#include "Windows/WindowsManager.h"
#include "kiln/audio/audio_engine.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/base/lcg48.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/files/file_utils.h"
#include "kiln/platform/headless_view.h"
#include "kiln/platform/host_recording.h"
#include "kiln/platform/screenshot.h"
#include "kiln/files/user_default.h"
#include "kiln/render/renderer.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"
#include "kiln/ui/widget.h"

// Mesa's software driver keeps a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its unmangled name, hence extern "C". Each "leak:"
    // line hides leaks whose stack contains that text in a function, file or module name.
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libglapi.so\n";
}

namespace game_test {

namespace {

struct Environment {
    std::unique_ptr<kiln::SdlView> view;
    kiln::Renderer* renderer = nullptr;
    std::string dataDir;

    Environment() {
        // Singletons the view and renderer use must outlive this one.
        kiln::FileUtils::instance();
        kiln::TextureCache::instance();
        kiln::SpriteFrameCache::instance();
        kiln::Director::instance();
        kiln::AutoreleasePool::instance();

        const char* binary = std::getenv("BRINDLEBAKE_BINARY");
        // An unset or empty variable falls back to /tmp. The null test has to come first, as
        // *binary would otherwise read through a null pointer.
        std::string base = binary && *binary ? std::string(binary) + "/test-data" : std::string("/tmp");
        kiln::FileUtils::createDirectories(base);
        // mkdtemp requires the template to end in six X characters, which it replaces to make a
        // unique name.
        std::string pattern = base + "/game-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // mkdtemp writes into its argument, so it gets a writable copy, and copying the string's
        // characters leaves out the closing zero. If it fails, the base directory itself is used.
        buffer.push_back('\0');
        dataDir = mkdtemp(buffer.data()) ? std::string(buffer.data()) : base;

        kiln::FileUtils& files = kiln::FileUtils::instance();
        // Assets are read from the source tree while everything written goes to the data
        // directory, so a run does not change the game's resources.
        files.setSearchPaths({assetRoot()});
        files.setWritablePath(dataDir);
        kiln::UserDefault::instance().setFilePath(dataDir + "/UserDefault.json");
        kiln::AudioEngine::instance().useSilentBackend();

        // This must be set before SDL video starts, because SDL chooses its driver then. The last
        // argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Kept up so that views never shut SDL video down before the leak checker runs.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        view = kiln::createHeadlessView(640, 960);
        if (!view) {
            std::fprintf(stderr, "game tests: no headless GL view could be made\n");
            // Each test's SetUp needs the view, so there is nothing useful to go on with.
            std::abort();
        }
        renderer = new kiln::Renderer();
        kiln::gameRandom().seed(0);
    }
};

Environment& environment() {
    // Never destroyed: the game's windows live in singletons that outlast main().
    static Environment* env = new Environment();
    return *env;
}

}  // namespace

// The first call builds the environment, and later calls return at once.
void ensureGameEnvironment() { environment(); }
kiln::SdlView* sharedView() { return environment().view.get(); }
const std::string& testDataDir() { return environment().dataDir; }

std::string assetRoot() {
    const char* source = std::getenv("BRINDLEBAKE_SOURCE");
    // With the variable unset or empty the result is "./Resources", which depends on the working
    // directory.
    std::string root = source && *source ? source : ".";
    return root + "/Resources";
}

// ---------------------------------------------------------------- fixture

void GameTest::SetUp() {
    ensureGameEnvironment();
    kiln::setLogToStderr(false);
    kiln::setLogLevel(kiln::LogLevel::Debug);
    kiln::setLogSink([this](kiln::LogLevel level, const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.push_back({level, line});
    });

    auto host = std::make_unique<kiln::RecordingHost>();
    host_ = host.get();
    kiln::Host::setCurrent(std::move(host));

    kiln::Director& director = kiln::Director::instance();
    WindowsManager::getInstance()->clearAllWindow();
    director.reset();
    kiln::AutoreleasePool::instance().drain();
    director.setView(sharedView());
    director.setFrameSize(sharedView()->getFrameSize());
    applyDesignSize(640, 960);
    director.setDesignResolutionSize(DEFAULT_W, DEFAULT_H, kiln::ResolutionPolicy::ShowAll);
    director.useSteppedClock(1.0 / 60.0);
    environment().renderer->attachToDirector();
    director.setDrawingEnabled(false);
    director.startAnimation();

    ConfigManager::getInstance()->loadConfig();
    SceneManager* scenes = SceneManager::getInstance();
    scenes->setCurScene(-1);
    scenes->setPreScene(-1);
    scenes->setNextScene(-1);
    kiln::AudioEngine::instance().useSilentBackend();
    kiln::AudioEngine::instance().setMusicVolume(1);
    kiln::AudioEngine::instance().setEffectsVolume(1);
    setSoundSwitch(true);
    kiln::gameRandom().seed(0);
}

void GameTest::TearDown() {
    kiln::Director& director = kiln::Director::instance();
    // The ingredient actors are kept by their own registry, not by the windows:
    // left there, the next test in this process would find actors built from
    // the material table its SetUp has just loaded again.
    SktMaterialManager::getInstance()->clearAllMaterial();
    WindowsManager::getInstance()->clearAllWindow();
    director.reset();
    director.setDrawingEnabled(false);
    kiln::AutoreleasePool::instance().drain();
    kiln::AudioEngine::instance().useSilentBackend();
    kiln::Host::setCurrent(nullptr);
    // The current host has just been replaced, so the pointer is cleared and not left dangling.
    host_ = nullptr;
    kiln::setLogSink(nullptr);
    kiln::setLogToStderr(true);
    kiln::setLogLevel(kiln::LogLevel::Info);
}

void GameTest::drawFrames(bool on) { kiln::Director::instance().setDrawingEnabled(on); }

void GameTest::advance(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5, cut to 30. A positive time too
    // short for one frame, such as 0.001 s, would come out as 0 and is raised to 1, while zero
    // seconds run no frame.
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    step(frames < 1 && seconds > 0 ? 1 : frames);
}

void GameTest::step(int frames) {
    for (int i = 0; i < frames; ++i) kiln::Director::instance().step();
}

void GameTest::touchDown(kiln::Vec2 at) {
    kiln::EventDispatcher::instance().dispatchTouch(kiln::TouchPhase::Began, 0, at);
}

void GameTest::touchMove(kiln::Vec2 at) {
    kiln::EventDispatcher::instance().dispatchTouch(kiln::TouchPhase::Moved, 0, at);
}

void GameTest::touchUp(kiln::Vec2 at) {
    kiln::EventDispatcher::instance().dispatchTouch(kiln::TouchPhase::Ended, 0, at);
}

void GameTest::tap(kiln::Vec2 at) {
    touchDown(at);
    // The frame between press and release lets the game run once with the touch held down.
    step();
    touchUp(at);
    step();
}

void GameTest::drag(kiln::Vec2 from, kiln::Vec2 to, int steps) {
    touchDown(from);
    step();
    // At least one move is made, which also keeps the division below away from zero.
    int n = steps < 1 ? 1 : steps;
    for (int i = 1; i <= n; ++i) {
        // t runs from 1/n up to 1. A drag from x 0 to 100 in 4 steps moves to 25, 50, 75 and 100,
        // so the last move is already at the target before the release.
        float t = static_cast<float>(i) / static_cast<float>(n);
        touchMove(kiln::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        step();
    }
    touchUp(to);
    step();
}

void GameTest::pressBack() {
    kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
    events.dispatchKey(kiln::KeyCode::Back, true);
    events.dispatchKey(kiln::KeyCode::Back, false);
    step();
}

kiln::ui::Widget* GameTest::findWidget(const std::string& name, kiln::Node* root) const {
    // The result is null when nothing has the name, and also when the node found is not a widget;
    // the search does not go on to a later node of the same name.
    return dynamic_cast<kiln::ui::Widget*>(findNode(name, root));
}

kiln::Node* GameTest::findNode(const std::string& name, kiln::Node* root) const {
    kiln::Node* from = root ? root : kiln::Director::instance().getRunningScene();
    if (!from) return nullptr;
    // The starting node is checked by itself, since the call below looks at its descendants.
    if (from->getName() == name) return from;
    return from->findDescendantByName(name);
}

kiln::Vec2 GameTest::centreOf(const kiln::Node* node) {
    if (!node) return kiln::Vec2();
    const kiln::Size& size = node->getContentSize();
    // The centre is taken in the node's own space, (40, 20) for an 80 x 40 node, and then
    // converted, so the transforms of the node and its parents are included. The result can go
    // straight to tap().
    return node->convertToWorldSpace(kiln::Vec2(size.width / 2, size.height / 2));
}

bool GameTest::screenshot(const std::string& path) {
    std::filesystem::path file(path);
    // A bare file name has no parent path, so there is no directory to make.
    if (file.has_parent_path()) kiln::FileUtils::createDirectories(file.parent_path().string());
    kiln::Director& director = kiln::Director::instance();
    bool drawing = director.isDrawingEnabled();
    director.setDrawingEnabled(true);
    // The request has to come before the step, whose frame is the one that gets captured.
    sharedView()->requestScreenshot(path);
    step();
    director.setDrawingEnabled(drawing);
    return kiln::FileUtils::instance().isFileExist(path);
}

kiln::Image* GameTest::captureFrame() {
    kiln::Director& director = kiln::Director::instance();
    bool drawing = director.isDrawingEnabled();
    director.setDrawingEnabled(true);
    step();
    // The earlier setting is put back, so a test that already had drawing on keeps it on.
    director.setDrawingEnabled(drawing);
    return kiln::captureScreen();
}

void GameTest::startEmptyScene() {
    kiln::Director& director = kiln::Director::instance();
    director.runWithScene(kiln::Scene::create());
    step();
}

void GameTest::startScene(int scene) {
    kiln::Director& director = kiln::Director::instance();
    director.runWithScene(MainScene::createScene());
    SceneManager* scenes = SceneManager::getInstance();
    // The new MainScene already shows the title window, so here only the scene numbers need
    // filling in. Other scenes go through showScene.
    if (scene == SCENE_MAIN) {
        scenes->setCurScene(SCENE_MAIN);
        scenes->setNextScene(1);
        scenes->setPreScene(-1);
    } else {
        // The title window the fresh MainScene made is not part of scene n.
        WindowsManager::getInstance()->clearAllWindow();
        scenes->showScene(scene);
    }
    step();
}

kiln::SilentAudioBackend* GameTest::audio() const { return kiln::AudioEngine::instance().silentBackend(); }

std::vector<std::string> GameTest::playedEffects() const {
    std::vector<std::string> paths;
    // Without a silent backend the list is empty, the same as when nothing was played.
    if (kiln::SilentAudioBackend* backend = audio())
        for (const kiln::AudioCall& call : backend->callsOf(kiln::AudioCallKind::PlayEffect)) paths.push_back(call.path);
    return paths;
}

std::vector<std::string> GameTest::playedMusic() const {
    std::vector<std::string> paths;
    if (kiln::SilentAudioBackend* backend = audio())
        for (const kiln::AudioCall& call : backend->callsOf(kiln::AudioCallKind::PlayMusic)) paths.push_back(call.path);
    return paths;
}

void GameTest::clearSounds() const {
    if (kiln::SilentAudioBackend* backend = audio()) backend->clearCalls();
}

// Valid only between SetUp and TearDown, as host_ is null after that.
kiln::RecordingHost& GameTest::host() const { return *host_; }

bool GameTest::logged(const std::string& fragment, kiln::LogLevel level) const {
    return countLogged(fragment, level) > 0;
}

int GameTest::countLogged(const std::string& fragment, kiln::LogLevel level) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    int n = 0;
    for (const Line& line : log_)
        if (line.level >= level && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void GameTest::setSoundSwitch(bool on) {
    SoundManage::getInstance()->setSoundOn(on);
    // The music is stopped before the record is cleared, so that calls made by the switch itself
    // do not show up in the test's sounds.
    SoundManage::getInstance()->stopMusic();
    clearSounds();
}

}  // namespace game_test
