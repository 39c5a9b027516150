#pragma once
// Shared by the render tests: one offscreen GLES2 context for the whole run,
// a renderer attached to the Director, and helpers to draw a node into a
// canvas and look at the pixels.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/log.h"
#include "kiln/log_capture.h"
#include "kiln/core/director.h"
#include "kiln/core/node.h"
#include "kiln/render/image.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/renderer.h"
#include "kiln/render/texture2d.h"

namespace kiln::test {

// The window the context lives in (and the screen the Director draws to).
constexpr int kScreenSize = 128;

Renderer& sharedRenderer();

// A picture of w x h straight-alpha pixels of one colour.
Image* solidImage(int w, int h, Color4B color);
Texture2D* solidTexture(int w, int h, Color4B color);
// A picture of w x h straight-alpha pixels, each the colour given for (x, y), row 0 on top.
Texture2D* patternTexture(int w, int h, const std::function<Color4B(int x, int y)>& colourAt);
// Four quadrants as the picture is seen: top-left red, top-right green,
// bottom-left blue, bottom-right white.
Texture2D* quadrantTexture(int size);

// The minification filter GL has for the texture (GL_LINEAR or GL_NEAREST).
int minFilterOf(const Texture2D* texture);

// Draws `node` into a new canvas cleared to `clear` and reads it back (rows top-first).
Image* renderToImage(Node* node, int w, int h, Color4F clear = Color4F(0, 0, 0, 0),
                     PixelFormat format = PixelFormat::RGBA8888);
// The pixel at design (x, y) (y up from the bottom) of a read-back image.
Color4B at(const Image* image, int x, int yUp);
std::string printable(Color4B c);

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether a line at warning or above containing `fragment` was logged.
    bool logged(const std::string& fragment) const;

    Renderer* renderer_ = nullptr;
    std::vector<std::string> log_;  // warning and error lines from SetUp to TearDown
    std::optional<kiln_test::LogCapture> capture_;
};

// Colour channels within `tolerance` of each other.
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2);

}  // namespace kiln::test
