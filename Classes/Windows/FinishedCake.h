#pragma once
// What the finished-cake screen and the eating screen share: the pictures of
// the cake Player holds, its recorded decorations and the candle's flame.
#include <string>

#include "kiln/base/geometry.h"

namespace kiln {
class Node;
namespace ui {
class Widget;
}
}  // namespace kiln

namespace FinishedCake {

constexpr const char* kFlameFile = "Particles/effect_lazhu.plist";
constexpr int kFlameZOrder = 3;
constexpr int kDecorationZOrder = 1;

// Loads a plain picture file into an image widget; nothing for null (a
// missing picture is logged by the image).
void loadImage(kiln::ui::Widget* image, const std::string& file);
// Every decoration Player recorded, in order, as an image on `cake` (local z 1)
// at its recorded place, turn and scale. Nothing for null.
void addDecorations(kiln::ui::Widget* cake);
// Where the flame sits on a candle picture, in the picture's own coordinates.
kiln::Vec2 flamePosition(int candleTag);
// The burning flame on the candle (z 3 at the candle's flame position); null
// without the candle or the particle file.
kiln::Node* addCandleFlame(kiln::ui::Widget* candle);

}  // namespace FinishedCake
