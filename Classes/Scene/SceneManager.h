#pragma once
// The numbered sequence of scenes through which the player makes a cake.
// After the title every step is a window inside the one title scene;
// SceneManager switches between them by number.
#include "Common/Kel_tpls/Singleton.h"

enum SCENE_MANAGER_SHOW_TYPE : int {
    SCENE_MAIN = 0,
    SCENE_SECOND_LOADING = 1,
    SCENE_GATE = 2,
    SCENE_SELECT_MATERIAL = 3,
    SCENE_CUT_FRUIT = 4,
    SCENE_STIR = 5,
    SCENE_SELECT_CAKE_MOLD = 6,
    SCENE_MAKE = 7,
    SCENE_SELECT_SAUCER = 8,
    SCENE_DECORATIVE = 9,
    SCENE_SELECT_CANDLE = 10,
    SCENE_PHOTO = 11,
    SCENE_EAT = 12,
};

class SceneManager : public kel::Singleton<SceneManager> {
public:
    // Switches to scene nType (0..12; anything else is logged and ignored):
    // clears every cached window, records previous/next and shows the scene's windows.
    void showScene(int nType);
    void showPreScene() { showScene(m_nPreScene); }
    void showNextScene() { showScene(m_nNextScene); }
    // Decodes ahead what this scene may still show and what the scenes after
    // it will (a choice just made changes which pictures those are).
    void preloadAhead();

    void showMainScene();
    void showSecondLoadingScene();
    void showGateScene();
    void showSelectMaterialScene();
    void showCutFruitScene();
    void showStirScene();
    void showSelectCakeMoldScene();
    void showMakeScnene();
    void showSelectSaucerScene();
    void showDecorative();
    void showSelectCandleScene();
    void showPhototScene();
    void showEatScene();

    // Clean-up before any switch: leaving the fridge desk or the pouring
    // screen removes every ingredient actor.
    void beforeChangeScene();

    int getCurScene() const { return m_nCurScene; }
    void setCurScene(int scene) { m_nCurScene = scene; }
    int getPreScene() const { return m_nPreScene; }
    void setPreScene(int scene) { m_nPreScene = scene; }
    int getNextScene() const { return m_nNextScene; }
    void setNextScene(int scene) { m_nNextScene = scene; }

private:
    // Seconds after a switch until the old windows are surely gone (they
    // leave at the next frame).
    static constexpr float kLeaveSceneDelay = 0.05f;
    void afterSceneShown();
    // What this scene and the ones after it want decoded is queued; with
    // `dropUnused` the textures only the cache holds and not wanted go first.
    void keepAndPreload(bool dropUnused);

    int m_nCurScene = -1;
    int m_nPreScene = -1;
    int m_nNextScene = -1;
};
