#include "Scene/SceneManager.h"

#include <set>
#include <string>
#include <vector>

#include "Scene/MainScene.h"
#include "Scene/ScenePictures.h"
#include "Scene/WindowCatalogue.h"
#include "Windows/WindowsManager.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"
#include "kiln/render/texture_cache.h"
#include "kiln/spine/skeleton_animation.h"

#include "SkMaterial/SktMaterialManager.h"

namespace {

void showScreenWindows(int screen, bool withMenu) {
    WindowsManager* windows = WindowsManager::getInstance();
    windows->showWindow(screen);
    if (withMenu) windows->showWindow(EWINDOW_MENU_CTRL);
}

}  // namespace

SceneManager::SceneManager() {
    WindowsManager* windows = WindowsManager::getInstance();
    windows->setCatalogue(WindowCatalogue::recipes());
    windows->setNavigator(this);
}

void SceneManager::showScene(int nType) {
    kiln::logDebug("SceneManager::showScene nType == %d", nType);
    if (nType < SCENE_MAIN || nType > SCENE_EAT) return;
    beforeChangeScene();
    WindowsManager::getInstance()->clearAllWindow();
    m_nNextScene = nType + 1;
    m_nPreScene = nType - 1;
    switch (nType) {
    case SCENE_MAIN:
        m_nPreScene = -1;
        showMainScene();
        break;
    case SCENE_SECOND_LOADING: showSecondLoadingScene(); break;
    case SCENE_GATE: showGateScene(); break;
    case SCENE_SELECT_MATERIAL: showSelectMaterialScene(); break;
    case SCENE_CUT_FRUIT: showCutFruitScene(); break;
    case SCENE_STIR: showStirScene(); break;
    case SCENE_SELECT_CAKE_MOLD: showSelectCakeMoldScene(); break;
    case SCENE_MAKE: showMakeScnene(); break;
    case SCENE_SELECT_SAUCER: showSelectSaucerScene(); break;
    case SCENE_DECORATIVE: showDecorative(); break;
    case SCENE_SELECT_CANDLE: showSelectCandleScene(); break;
    case SCENE_PHOTO:
        m_nNextScene = SCENE_MAIN;
        showPhototScene();
        break;
    case SCENE_EAT: showEatScene(); break;
    }
    m_nCurScene = nType;
    afterSceneShown();
}

void SceneManager::afterSceneShown() {
    // The old windows leave the scene at the next frame; a little later the
    // textures only the cache still holds are theirs alone and are let go
    // (unless this scene or the next still want them), and what is wanted
    // is decoded while this scene plays.
    kiln::Director::instance().getScheduler().schedule(
        [this](float) { keepAndPreload(true); },
        this, 0, 0, kLeaveSceneDelay, false, "SceneManager::leaveScene");
}

void SceneManager::preloadAhead() { keepAndPreload(false); }

void SceneManager::keepAndPreload(bool dropUnused) {
    std::vector<std::string> wanted = ScenePictures::picturesWhilePlaying(m_nCurScene, m_nNextScene);
    kiln::TextureCache& cache = kiln::TextureCache::instance();
    if (dropUnused) cache.removeUnusedTextures(std::set<std::string>(wanted.begin(), wanted.end()));
    cache.preloadOnly(wanted);
    std::vector<kiln::SkeletonAnimation::Files> skeletons;
    for (const std::string& name : ScenePictures::skeletonsWhilePlaying(m_nCurScene, m_nNextScene))
        skeletons.push_back({name + ".json", name + ".atlas", 1.0f});
    kiln::SkeletonAnimation::preloadData(skeletons);
}

void SceneManager::showMainScene() { kiln::Director::instance().replaceScene(MainScene::createScene()); }
void SceneManager::showSecondLoadingScene() { showScreenWindows(EWINDOW_SECOND_LOADING, false); }
void SceneManager::showGateScene() { showScreenWindows(EWINDOW_DESK, true); }
void SceneManager::showSelectMaterialScene() { showScreenWindows(EWINDOW_SELECT_MATERIAL, true); }
void SceneManager::showCutFruitScene() { showScreenWindows(EWINDOW_CUT_FRUIT, false); }
void SceneManager::showStirScene() { showScreenWindows(EWINDOW_STIR, true); }
void SceneManager::showSelectCakeMoldScene() { showScreenWindows(EWINDOW_SELECT_MOJU, false); }
void SceneManager::showMakeScnene() { showScreenWindows(EWINDOW_KAOXIANG, true); }
void SceneManager::showSelectSaucerScene() { showScreenWindows(EWINDOW_SELECT_PANZI, false); }
void SceneManager::showDecorative() { showScreenWindows(EWINDOW_ZHUANGSHI, false); }
void SceneManager::showSelectCandleScene() { showScreenWindows(EWINDOW_SELECT_CANDLE, false); }
void SceneManager::showPhototScene() { showScreenWindows(EWINDOW_JIESUAN, false); }
void SceneManager::showEatScene() { showScreenWindows(EWINDOW_EAT, false); }

void SceneManager::beforeChangeScene() {
    if (m_nCurScene != SCENE_GATE && m_nCurScene != SCENE_SELECT_MATERIAL) return;
    SktMaterialManager::getInstance()->clearAllMaterial();
}
