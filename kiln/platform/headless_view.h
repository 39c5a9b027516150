#pragma once
// A view without a display: SDL's "offscreen" driver with an EGL context on
// Mesa, for tests, --headless runs and screenshots.
#include <memory>

#include "kiln/platform/sdl_view.h"

namespace kiln {

inline std::unique_ptr<SdlView> createHeadlessView(int width = 640, int height = 960) {
    GlContextOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    options.resizable = false;
    return SdlView::create(options);
}

}  // namespace kiln
