#pragma once
// Checks on the screenshots the cooking screen tests save for a look by eye.
#include <string>

#include "kiln/base/ref.h"
#include "kiln/render/image.h"

namespace cooking_test {

// A saved frame that shows something: not one flat colour, not black.
inline bool showsAPicture(const std::string& path) {
    kiln::RefPtr<kiln::Image> image = kiln::Image::createWithFile(path);
    if (!image || image->isEmpty()) return false;
    int w = image->getWidth(), h = image->getHeight();
    kiln::Color4B first = image->getPixel(w / 2, h / 2);
    bool varied = false, lit = false;
    for (int y = 0; y < h; y += h / 16)
        for (int x = 0; x < w; x += w / 16) {
            kiln::Color4B c = image->getPixel(x, y);
            varied |= c.r != first.r || c.g != first.g || c.b != first.b;
            lit |= c.r + c.g + c.b > 200;
        }
    return varied && lit;
}

}  // namespace cooking_test
