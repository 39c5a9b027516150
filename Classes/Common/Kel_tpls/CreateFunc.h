#pragma once
// How the game makes its layers (windows and the three engine scenes' layers):
// allocate, run init(); if init fails, free the object and give null; otherwise
// hand it to the engine's deferred release (its parent or the window registry
// then keeps it alive) and return it.
#include <utility>

#include "kiln/core/scene.h"

namespace kel {

template <class T, class... Args>
T* createInited(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A fresh engine scene holding one new Layer (made with Layer::create()).
template <class Layer>
kiln::Scene* createSceneWith() {
    kiln::Scene* scene = kiln::Scene::create();
    if (Layer* layer = Layer::create()) scene->addChild(layer);
    return scene;
}

}  // namespace kel
