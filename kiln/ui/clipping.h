#pragma once
// The scissor-box stack behind clipping panels (internal to kiln/ui).
// push() narrows the box to the overlap with the one below it; pop() goes
// back. Boxes are design-space rectangles of the current render target.
#include "kiln/base/geometry.h"

namespace kiln {
class Renderer;
namespace ui {
namespace clipping {

void push(Renderer* renderer, const Rect& designBox);
void pop(Renderer* renderer);
int depth();

}  // namespace clipping
}  // namespace ui
}  // namespace kiln
