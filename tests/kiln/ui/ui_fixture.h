#pragma once
// Shared by the UI tests: one offscreen GLES2 context for the run, a running
// scene on the stepped 60 Hz clock, touch injection, log capture and pixel
// read-back of what a node draws.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/render/image.h"
#include "kiln/ui/widget.h"
#include "kiln/log_capture.h"

namespace kiln::uitest {

using ui::Widget;

// Where tests/kiln/ui/fixtures lives.
std::string fixturesDir();

// Draws `node` into a w x h canvas cleared to `clear`; rows top-first.
Image* renderToImage(Node* node, int w, int h, Color4F clear = Color4F(0, 0, 0, 0));
// The pixel at design (x, y), y up from the bottom.
Color4B at(const Image* image, int x, int yUp);
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3);

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void stepFrames(int n);
    void touchBegin(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchEnd(Vec2 p, int id = 0);
    void tap(Vec2 p) { touchBegin(p); touchEnd(p); }
    // A drag in `steps` moves with one frame between them.
    void drag(Vec2 from, Vec2 to, int steps, bool release = true);

    // A widget of the size at the position (anchor at its centre), touch on, added to `parent` (or the scene).
    Widget* addTouchWidget(Vec2 centre, Size size, Node* parent = nullptr, int z = 0);

    // Whether an error or warning line containing every fragment was logged.
    bool logged(const std::vector<std::string>& fragments) const;
    size_t problemLines() const { return log_.size(); }

    Scene* scene_ = nullptr;
    std::vector<std::string> log_;  // warning and error lines from SetUp to TearDown
    std::optional<kiln_test::LogCapture> capture_;
};

// Records the touch events a widget reports, as letters: B M E C.
struct EventTrace {
    std::string events;
    void attach(Widget* w);
};

}  // namespace kiln::uitest
