#pragma once
// The window catalogue: for each window id, its class name, z-order and how
// it is made. It sits above every screen; the scene sequence hands it to the
// registry (WindowsManager), which makes windows from it on demand.
#include <vector>

#include "Windows/WindowsManager.h"

namespace WindowCatalogue {

// One recipe a window id, in id order.
const std::vector<WindowRecipe>& recipes();

}  // namespace WindowCatalogue
