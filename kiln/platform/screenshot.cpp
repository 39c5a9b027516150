/*
 * Reads the default framebuffer into an opaque, top-first image and can write it to a file.
 * saveScreenshot builds on captureScreen, which needs a current GL context and a frame size above
 * zero.
 */
#include "kiln/platform/screenshot.h"

#include <cstring>
#include <vector>

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/render/gl.h"
#include "kiln/render/image.h"
#include "kiln/render/renderer.h"

namespace kiln {

Image* captureScreen() {
    Size frame = Director::instance().getFrameSize();
    int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
    if (w <= 0 || h <= 0) {
        logError("Screenshot: the frame has no size");
        return nullptr;
    }
    // Triangles still waiting in the renderer must reach GL first, or they would be absent from
    // the picture.
    if (Renderer* r = Renderer::instance()) r->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_t rowBytes = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> px(rowBytes * h);
    // Rows must be packed tightly to fit px. At width 3 a row is 12 bytes, and an alignment of 8
    // would space rows 16 apart and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // Restored before the error check, so a failed read also leaves the caller's framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (logGlError("captureScreen")) return nullptr;
    std::vector<uint8_t> flipped(px.size());
    // GL returns the bottom row first. With a height of 3, output row 0 comes from input row 2.
    for (int y = 0; y < h; ++y) std::memcpy(&flipped[static_cast<size_t>(y) * rowBytes], &px[static_cast<size_t>(h - 1 - y) * rowBytes], rowBytes);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the screen is opaque
    auto* image = makeAutoreleased<Image>();
    image->initWithRawData(flipped.data(), w, h, true);
    return image;
}

bool saveScreenshot(const std::string& path) {
    Image* image = captureScreen();
    if (!image) {
        logError("Screenshot: nothing captured for '%s'", path.c_str());
        return false;
    }
    if (!image->saveToFile(path, false)) return false;
    logInfo("Screenshot: saved %s", path.c_str());
    return true;
}

}  // namespace kiln
