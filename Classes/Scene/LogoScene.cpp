#include "Scene/LogoScene.h"

#include "Common/Kel_tpls/CreateFunc.h"
#include "Scene/LoginScene.h"
#include "kiln/actions/actions.h"
#include "kiln/core/director.h"

#include "Windows/LogoWin.h"

kiln::Scene* LogoScene::createScene() { return kel::createSceneWith<LogoScene>(); }

LogoScene* LogoScene::create() { return kel::createInited<LogoScene>(); }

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
