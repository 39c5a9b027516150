#include "AppDelegate.h"

#include "Component/GraphicsBoard.h"
#include "Promotion/AdController.h"
#include "Common/DesignSize.h"
#include "Scene/LogoScene.h"
#include "Scene/SceneManager.h"
#include "Windows/EatWin.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/view.h"
#include "kiln/render/canvas_pool.h"

void AppDelegate::initGLContextAttrs() {
    // The desktop view always makes an RGBA 8888 context with depth 24 and
    // stencil 8 (kiln/platform); an Android build passes these to its surface.
}

bool AppDelegate::applicationDidFinishLaunching() {
    kiln::Director& director = kiln::Director::instance();
    if (!director.getView()) {
        kiln::logError("AppDelegate: no view to run the game in");
        return false;
    }
    director.setAnimationInterval(1.0 / 60.0);

    kiln::Size frame = director.getView()->getFrameSize();
    applyDesignSize(frame.width, frame.height);
    director.setDesignResolutionSize(DEFAULT_W, DEFAULT_H, kiln::ResolutionPolicy::ShowAll);
    applyScreenResolution(director.getScaleX());
    kiln::logInfo("AppDelegate: frame %.0fx%.0f, design %.2fx%.2f", frame.width, frame.height, DEFAULT_W, DEFAULT_H);

    // The eating screen's board programs are built and drawn once now, not in its first frame.
    GraphicsBoard::warmUp(EatWin::kBrushFile, EatWin::kBoardPen);
    // The screen-sized canvases the last screens draw on (the eating board's
    // two, the photo's, the windows' pictures and the 16-bit photo to save),
    // made once now and lent by the pool from then on, never made in play.
    kiln::Size visible = director.getVisibleSize();
    int w = static_cast<int>(visible.width), h = static_cast<int>(visible.height);
    kiln::CanvasPool::instance().reserve(w, h, kiln::PixelFormat::RGBA8888, 3);
    kiln::CanvasPool::instance().reserve(w, h, kiln::PixelFormat::RGB565, 1);
    AdController::getInstance()->requestAdinit();
    // The scene sequence hands the window registry its catalogue and itself.
    SceneManager::getInstance();
    director.runWithScene(LogoScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { kiln::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { kiln::Director::instance().startAnimation(); }
