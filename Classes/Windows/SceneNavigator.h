#pragma once
// The numbered scenes through which the player makes a cake, and the way a
// window moves along them. Windows get a navigator from whoever made them
// (the window registry hands it out); the sequence itself (SceneManager)
// sits above the windows and implements it.
#include "kiln/base/log.h"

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

class SceneNavigator {
public:
    virtual ~SceneNavigator() = default;
    // Switches to scene `scene` (SCENE_MAIN..SCENE_EAT).
    virtual void showScene(int scene) = 0;
    virtual void showPreScene() = 0;
    virtual void showNextScene() = 0;
    // Decodes ahead what this scene may still show and what the scenes after
    // it will (a choice just made changes which pictures those are).
    virtual void preloadAhead() = 0;
};

// Where no sequence has been given (a window made by hand, the registry before
// start-up): each move is logged and dropped.
class NoSceneNavigator : public SceneNavigator {
public:
    static SceneNavigator& instance() {
        static NoSceneNavigator none;
        return none;
    }
    void showScene(int scene) override { refuse("showScene", scene); }
    void showPreScene() override { refuse("showPreScene", -1); }
    void showNextScene() override { refuse("showNextScene", -1); }
    void preloadAhead() override {}

private:
    static void refuse(const char* what, int scene) {
        kiln::logError("SceneNavigator: %s(%d) asked for where no scene sequence was given", what, scene);
    }
};
