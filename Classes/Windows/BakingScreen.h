#pragma once
// What the mould, oven and plate screens share: the layout's images looked
// up as image views, and the burst of stars that greets a tin, a baked cake
// or a plate.
#include <string>

#include "kiln/base/geometry.h"
#include "kiln/ui/image_view.h"

class WindowBase;

namespace BakingScreen {

// `widget` as an image view; null (logged with `name`) when it is another kind.
kiln::ui::ImageView* findImage(const WindowBase* window, kiln::ui::Widget* widget, const char* name);

// A one-shot particle burst at the middle of `node`, in front of it (z-order 10), gone when done.
void addBurst(kiln::Node* node, const std::string& file);

}  // namespace BakingScreen
