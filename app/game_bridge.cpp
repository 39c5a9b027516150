#include "app/game_bridge.h"

#include "kiln/core/director.h"
#include "kiln/core/scene.h"

#include <cstdio>

#if __has_include("AppDelegate.h")
#define BRINDLEBAKE_HAS_GAME 1
#include "AppDelegate.h"
#include "Autoplay/Autoplayer.h"
#include "Autoplay/AutoplayScripts.h"
#include "Scene/SceneManager.h"
#endif

namespace brindlebake {
namespace GameBridge {

#ifdef BRINDLEBAKE_HAS_GAME
static AppDelegate g_app;
#endif

bool launch(const Settings& settings) {
#ifdef BRINDLEBAKE_HAS_GAME
    (void)settings;
    if (!g_app.applicationDidFinishLaunching()) return false;
    if (settings.autoplay) Autoplayer::instance().start();
    return true;
#else
    (void)settings;
    kiln::Director::instance().runWithScene(kiln::Scene::create());
    return true;
#endif
}

void enterBackground() {
#ifdef BRINDLEBAKE_HAS_GAME
    g_app.applicationDidEnterBackground();
#else
    kiln::Director::instance().stopAnimation();
#endif
}

void enterForeground() {
#ifdef BRINDLEBAKE_HAS_GAME
    g_app.applicationWillEnterForeground();
#else
    kiln::Director::instance().startAnimation();
#endif
}

std::string sceneKey() {
#ifdef BRINDLEBAKE_HAS_GAME
    int scene = SceneManager::getInstance()->getCurScene();
    if (scene < 0) {
        // Before the title: the logo scene, then the loading scene (a new engine scene each).
        static const void* logoScene = kiln::Director::instance().getRunningScene();
        return kiln::Director::instance().getRunningScene() == logoScene ? "logo" : "loading";
    }
    char key[64];
    std::snprintf(key, sizeof key, "%02d-%s", scene, AutoplayScripts::sceneName(scene));
    return key;
#else
    return "scene";
#endif
}

int exitCode() {
#ifdef BRINDLEBAKE_HAS_GAME
    return Autoplayer::instance().outcome() == Autoplayer::Outcome::Failed ? 1 : 0;
#else
    return 0;
#endif
}

}  // namespace GameBridge
}  // namespace brindlebake
