#include "app/game_bridge.h"

#include <cstdio>

#include "AppDelegate.h"
#include "Autoplay/Autoplayer.h"
#include "Autoplay/AutoplayScripts.h"
#include "Autoplay/MashScripts.h"
#include "Promotion/AdController.h"
#include "Common/DesignSize.h"
#include "Scene/LogoScene.h"
#include "Scene/SceneManager.h"
#include "Windows/WindowsManager.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"

namespace brindlebake {
namespace GameBridge {

static AppDelegate g_app;

bool launch(const Settings& settings) {
    // Without --promo-server the feed falls back to the settings file's address, or stays off.
    AdController::getInstance()->setServerAddress(settings.promoServer);
    if (!g_app.applicationDidFinishLaunching()) return false;
    MashScripts::setFramesPerScene(settings.mashFrames);
    if (settings.autoplay) Autoplayer::instance().start(settings.seed, AutoplayScripts::script());
    return true;
}

void enterBackground() { g_app.applicationDidEnterBackground(); }

void enterForeground() { g_app.applicationWillEnterForeground(); }

void screenResized() { applyScreenResolution(kiln::Director::instance().getScaleX()); }

std::string sceneKey() {
    int scene = SceneManager::getInstance()->getCurScene();
    if (scene < 0) {
        // Before the title the engine scene holds the logo layer, then the loading layer.
        kiln::Scene* running = kiln::Director::instance().getRunningScene();
        bool logo = running && !running->getChildren().empty() &&
                    dynamic_cast<LogoScene*>(running->getChildren().front()) != nullptr;
        return logo ? "logo" : "loading";
    }
    char key[64];
    std::snprintf(key, sizeof key, "%02d-%s", scene, AutoplayScripts::sceneName(scene));
    // The photo window over a screen is a picture of its own, and so is a
    // message box (added to the scene by itself, no cached window).
    WindowsManager* windows = WindowsManager::getInstance();
    std::string screen = key;
    WindowBase* photo = windows->findWindow(EWINDOW_SHARE);
    if (photo && photo->isVisible() && photo->getParent()) screen += "-ShareWindow";
    if (windows->findShownMsgBox()) screen += "-MessageBox";
    return screen;
}

void endUnfinishedAutoplay(const char* why) {
    Autoplayer& player = Autoplayer::instance();
    if (player.isStarted() && player.outcome() == Autoplayer::Outcome::Running) player.failUnfinished(why);
}

int exitCode() { return Autoplayer::instance().outcome() == Autoplayer::Outcome::Failed ? 1 : 0; }

}  // namespace GameBridge
}  // namespace brindlebake
