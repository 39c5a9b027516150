#pragma once
#include "kiln/core/scene.h"

// Loads every configuration table, then shows the loading window (id 0).
class LoginScene : public kiln::Layer {
public:
    // A fresh engine scene holding one new LoginScene.
    static kiln::Scene* createScene();
    static LoginScene* create();
    bool init();
};
