#pragma once
// Pictures of the screen: what the default framebuffer holds now (the frame
// just drawn, before it is presented).
#include <string>

namespace kiln {

class Image;

// An autoreleased opaque picture of the frame (Director's frame size), rows top-first; null on failure.
Image* captureScreen();
// The frame as a PNG (or JPEG for .jpg) at exactly `path`. False on failure (logged with the path).
bool saveScreenshot(const std::string& path);

}  // namespace kiln
