/*
 * Builds the title layer, sized to the whole window, with the title window as its child;
 * createScene wraps a new layer in an engine scene.
 */
#include "Scene/MainScene.h"

#include "Common/Kel_tpls/CreateFunc.h"
#include "Common/Kel_tpls/KelAssert.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"

kiln::Scene* MainScene::createScene() { return kel::createSceneWith<MainScene>(); }

MainScene* MainScene::create() { return kel::createInited<MainScene>(); }

bool MainScene::init() {
    setContentSize(kiln::Director::instance().getWinSize());
    WindowBase* title = WindowsManager::getInstance()->getWindow(EWINDOW_MAIN);
    KEL_ASSERT(title, "MainScene: the title window could not be made");
    // Without a title window init still succeeds and the layer stays empty.
    if (title) addChild(title, title->getLocalZOrder());
    return true;
}
