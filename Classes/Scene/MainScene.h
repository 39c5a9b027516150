#pragma once
#include "kiln/core/scene.h"

// The title scene: holds the title window (id 1) and, after it, every window
// of the cooking sequence.
class MainScene : public kiln::Layer {
public:
    // A fresh engine scene holding one new MainScene.
    static kiln::Scene* createScene();
    static MainScene* create();
    bool init();
};
