#include "Scene/LoginScene.h"

#include "Common/Kel_tpls/KelAssert.h"
#include "Config/ConfigManager.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"

kiln::Scene* LoginScene::createScene() {
    kiln::Scene* scene = kiln::Scene::create();
    if (LoginScene* layer = create()) scene->addChild(layer);
    return scene;
}

LoginScene* LoginScene::create() {
    auto* layer = new LoginScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LoginScene::init() {
    setContentSize(kiln::Director::instance().getWinSize());
    ConfigManager::getInstance()->loadConfig();
    WindowBase* loading = WindowsManager::getInstance()->getWindow(EWINDOW_LOADING);
    KEL_ASSERT(loading, "LoginScene: the loading window could not be made");
    if (loading) addChild(loading, loading->getLocalZOrder());
    return true;
}
