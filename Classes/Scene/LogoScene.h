#pragma once
#include "kiln/core/scene.h"

// Shows the logo window, which hands over to the loading scene after 3 s.
class LogoScene : public kiln::Layer {
public:
    // A fresh engine scene holding one new LogoScene.
    static kiln::Scene* createScene();
    static LogoScene* create();
    bool init();
};
