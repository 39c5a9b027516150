/*
 * Builds the loading layer: tables first, then the window, then the title's pictures.
 */
#include "Scene/LoginScene.h"

#include "Common/Kel_tpls/CreateFunc.h"
#include "Common/Kel_tpls/KelAssert.h"
#include "Config/ConfigManager.h"
#include "Scene/SceneManager.h"
#include "Scene/ScenePictures.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"
#include "kiln/render/texture_cache.h"

kiln::Scene* LoginScene::createScene() { return kel::createSceneWith<LoginScene>(); }

LoginScene* LoginScene::create() { return kel::createInited<LoginScene>(); }

bool LoginScene::init() {
    setContentSize(kiln::Director::instance().getWinSize());
    // Comes first because preloading a scene's pictures relies on the window table being in
    // memory.
    ConfigManager::getInstance()->loadConfig();
    WindowBase* loading = WindowsManager::getInstance()->getWindow(EWINDOW_LOADING);
    KEL_ASSERT(loading, "LoginScene: the loading window could not be made");
    // A missing window does not fail the scene; init goes on and still returns true.
    if (loading) addChild(loading, loading->getLocalZOrder());
    // The title's pictures are decoded while the loading window shows.
    ScenePictures::preloadScene(SCENE_MAIN);
    return true;
}
