#pragma once
// The root of what is on screen, the size of the design area.
#include "kiln/core/node.h"

namespace kiln {

class Scene : public Node {
public:
    static Scene* create();
    Scene();
};

// A full-screen grouping node (windows derive from it).
class Layer : public Node {
public:
    static Layer* create();
    Layer();
};

}  // namespace kiln
