#include "Scene/SceneManager.h"

#include <set>
#include <string>
#include <vector>

#include "Scene/MainScene.h"
#include "Scene/ScenePictures.h"
#include "Scene/SceneTable.h"
#include "Scene/WindowCatalogue.h"
#include "Windows/WindowsManager.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"
#include "kiln/render/texture_cache.h"
#include "kiln/spine/skeleton_animation.h"

#include "SkMaterial/SktMaterialManager.h"

SceneManager::SceneManager() {
    WindowsManager* windows = WindowsManager::getInstance();
    windows->setCatalogue(WindowCatalogue::recipes());
    windows->setNavigator(this);
}

void SceneManager::showScene(int nType) {
    kiln::logDebug("SceneManager::showScene nType == %d", nType);
    const SceneTable::Row* row = SceneTable::find(nType);
    if (!row) return;
    beforeChangeScene();
    WindowsManager* windows = WindowsManager::getInstance();
    for (auto& window : windows->takeAllWindows()) m_vLeaving.push_back(window);
    m_nPreScene = row->previous;
    m_nNextScene = row->next;
    if (row->ownScene) {
        kiln::Director::instance().replaceScene(MainScene::createScene());
    } else {
        for (int id : row->windows) windows->showWindow(id);
    }
    m_nCurScene = nType;
    afterSceneShown();
}

void SceneManager::afterSceneShown() {
    // One step, one clock: timers and actions of a long frame cannot run
    // the texture drop before the old windows have let go of their textures.
    kiln::Director::instance().getScheduler().schedule(
        [this](float) {
            leaveOldWindows();
            keepAndPreload(true);
        },
        this, 0, 0, 0, false, "SceneManager::leaveScene");
}

void SceneManager::leaveOldWindows() {
    std::vector<kiln::RefPtr<WindowBase>> leaving;
    leaving.swap(m_vLeaving);
    for (auto& window : leaving) window->removeFromParentAndCleanup(true);
}

void SceneManager::preloadAhead() { keepAndPreload(false); }

void SceneManager::keepAndPreload(bool dropUnused) {
    // One list serves two ends: as a set it names the textures to spare, as a vector it gives the
    // order of preloading.
    std::vector<std::string> wanted = ScenePictures::picturesWhilePlaying(m_nCurScene, m_nNextScene);
    kiln::TextureCache& cache = kiln::TextureCache::instance();
    if (dropUnused) cache.removeUnusedTextures(std::set<std::string>(wanted.begin(), wanted.end()));
    cache.preloadOnly(wanted);
    std::vector<kiln::SkeletonAnimation::Files> skeletons;
    for (const std::string& name : ScenePictures::skeletonsWhilePlaying(m_nCurScene, m_nNextScene))
        skeletons.push_back({name + ".json", name + ".atlas", 1.0f});
    kiln::SkeletonAnimation::preloadData(skeletons);
}

// Looks at the scene being left, not the target, so going from the desk (2) to scene 3 clears the
// ingredients too.
void SceneManager::beforeChangeScene() {
    if (m_nCurScene != SCENE_GATE && m_nCurScene != SCENE_SELECT_MATERIAL) return;
    SktMaterialManager::getInstance()->clearAllMaterial();
}
