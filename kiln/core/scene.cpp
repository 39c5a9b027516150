/*
 * Builds the two node kinds that span the whole design area: their position places the bottom-left
 * corner, and the size is read once, at construction.
 */
#include "kiln/core/scene.h"

#include "kiln/core/director.h"

namespace kiln {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

}  // namespace kiln
