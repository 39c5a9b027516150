#include "Scene/LogoScene.h"

#include "Scene/LoginScene.h"
#include "kiln/actions/actions.h"
#include "kiln/core/director.h"

#include "Windows/LogoWin.h"

kiln::Scene* LogoScene::createScene() {
    kiln::Scene* scene = kiln::Scene::create();
    if (LogoScene* layer = create()) scene->addChild(layer);
    return scene;
}

LogoScene* LogoScene::create() {
    auto* layer = new LogoScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LogoScene::init() {
    setContentSize(kiln::Director::instance().getWinSize());
    if (LogoWin* logo = LogoWin::create()) {
        addChild(logo);
        return true;
    }
    // Without a logo window the loading scene still follows after 3 s.
    runAction(kiln::Sequence::create({kiln::DelayTime::create(3.0f), kiln::CallFunc::create([] {
                                          kiln::Director::instance().replaceScene(LoginScene::createScene());
                                      })}));
    return true;
}
