#pragma once
// What the Director needs from a window or an off-screen surface: a pixel size,
// a place to pump input from, and a frame to present. kiln/platform implements it.
#include "kiln/base/geometry.h"

namespace kiln {

class View {
public:
    virtual ~View() = default;
    // Frame (drawable) size in pixels.
    virtual Size getFrameSize() const = 0;
    // Pumps window/input events into the Director's event dispatcher.
    virtual void pollEvents() = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // False once the user closed the window.
    virtual bool isOpen() const = 0;
    virtual bool isHeadless() const = 0;
};

}  // namespace kiln
