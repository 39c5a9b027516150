#include "Scene/LogoScene.h"

#include "Common/Kel_tpls/CreateFunc.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/ScenePictures.h"
#include "Windows/WindowBase.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/core/director.h"
#include "kiln/render/texture_cache.h"

#include "Windows/LogoWin.h"

kiln::Scene* LogoScene::createScene() { return kel::createSceneWith<LogoScene>(); }

LogoScene* LogoScene::create() { return kel::createInited<LogoScene>(); }

bool LogoScene::init() {
    setContentSize(kiln::Director::instance().getWinSize());
    // The loading window's pictures are decoded while the logo shows (the
    // window table is read here for that; the loading scene reads every table).
    if (WindowsPathTbl::getInstance()->size() == 0) WindowsPathTbl::getInstance()->loadTbl();
    ScenePictures::preloadWindow(EWINDOW_LOADING);
    kiln::TextureCache::instance().preload(ScenePictures::actorPicturesOfScene(SCENE_SECOND_LOADING));
    auto toLoading = [] { kiln::Director::instance().replaceScene(LoginScene::createScene()); };
    if (LogoWin* logo = LogoWin::create(toLoading)) {
        addChild(logo);
        return true;
    }
    // Without a logo window the loading scene still follows after 3 s.
    runAction(kiln::Sequence::create({kiln::DelayTime::create(3.0f), kiln::CallFunc::create(toLoading)}));
    return true;
}
