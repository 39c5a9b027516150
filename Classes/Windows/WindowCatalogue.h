#pragma once
// The window catalogue: for each window id, its class name, z-order and how
// it is made. The registry (WindowsManager) makes windows from it on demand.
#include <functional>

class WindowBase;

namespace WindowCatalogue {

struct Row {
    int id;
    const char* className;
    int zOrder;
    bool placeholder;  // a stand-in screen, not built yet
    std::function<WindowBase*()> create;
};

// The row of an id, or null for an id without a window.
const Row* find(int id);

}  // namespace WindowCatalogue
