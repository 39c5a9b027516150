#include "Scene/MainScene.h"

#include "Common/Kel_tpls/KelAssert.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"

kiln::Scene* MainScene::createScene() {
    kiln::Scene* scene = kiln::Scene::create();
    if (MainScene* layer = create()) scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create() {
    auto* layer = new MainScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MainScene::init() {
    setContentSize(kiln::Director::instance().getWinSize());
    WindowBase* title = WindowsManager::getInstance()->getWindow(EWINDOW_MAIN);
    KEL_ASSERT(title, "MainScene: the title window could not be made");
    if (title) addChild(title, title->getLocalZOrder());
    return true;
}
