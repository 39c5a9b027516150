// A dragged node stays under the finger, at the point where the finger took
// it, however its parents are scaled, turned or nested; the finger's
// screen-space movement added to the node's own position does not.
#include <gtest/gtest.h>

#include <vector>

#include "Common/FingerDrag.h"
#include "kiln/base/ref.h"
#include "kiln/core/node.h"

namespace {

using kiln::Vec2;

struct Parent {
    Vec2 position;
    float scaleX, scaleY, rotation;
};

struct Case {
    const char* name;
    std::vector<Parent> parents;  // outermost first
};

TEST(FingerDrag, TheGrabbedPointStaysUnderTheFinger) {
    const Case cases[] = {
        {"no parent", {}},
        {"plain parent", {{{0, 0}, 1, 1, 0}}},
        {"moved parent", {{{120, -40}, 1, 1, 0}}},
        {"enlarged parent", {{{0, 0}, 1.5f, 1.5f, 0}}},
        {"shrunk parent", {{{30, 60}, 0.5f, 0.5f, 0}}},
        {"stretched parent", {{{0, 0}, 1.125f, 1.1852f, 0}}},
        {"turned parent", {{{200, 300}, 1, 1, 90}}},
        {"turned and scaled parent", {{{50, 80}, 0.8f, 1.3f, -35}}},
        {"nested parents", {{{100, 100}, 1.2f, 1.2f, 20}, {{-30, 45}, 0.7f, 0.9f, -60}, {{10, 0}, 1.5f, 1, 0}}},
    };
    const Vec2 path[] = {{3, 0}, {40, 25}, {-60, 80}, {250, -120}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kiln::RefPtr<kiln::Node> root = kiln::Node::create();
        kiln::Node* parent = root.get();
        for (const Parent& p : c.parents) {
            kiln::Node* child = kiln::Node::create();
            child->setPosition(p.position);
            child->setScale(p.scaleX, p.scaleY);
            child->setRotation(p.rotation);
            parent->addChild(child);
            parent = child;
        }
        kiln::Node* piece = kiln::Node::create();
        piece->setContentSize(kiln::Size(80, 60));
        piece->setAnchorPoint(Vec2(0.5f, 0.5f));
        piece->setPosition(Vec2(70, 90));
        parent->addChild(piece);
        // The root itself is dragged in the case without a parent.
        kiln::Node* dragged = c.parents.empty() ? root.get() : piece;

        // Taken off its centre, near a corner.
        const Vec2 grabbed(12, 50);
        Vec2 down = dragged->convertToWorldSpace(grabbed);
        FingerDrag drag;
        drag.begin(dragged, down);
        EXPECT_TRUE(drag.isDragging(dragged));
        for (const Vec2& step : path) {
            Vec2 finger = down + step;
            drag.move(finger);
            Vec2 under = dragged->convertToWorldSpace(grabbed);
            EXPECT_NEAR(under.x, finger.x, 0.01f) << "finger moved by " << step.x << "," << step.y;
            EXPECT_NEAR(under.y, finger.y, 0.01f) << "finger moved by " << step.x << "," << step.y;
        }
        drag.end();
        EXPECT_FALSE(drag.isDragging(dragged));
        Vec2 before = dragged->getPosition();
        drag.move(down + Vec2(500, 500));
        EXPECT_EQ(dragged->getPosition(), before) << "a move after the end leaves the node where it is";
    }
    kiln::AutoreleasePool::instance().drain();
}

TEST(FingerDrag, NothingHappensWithoutANode) {
    FingerDrag drag;
    drag.begin(nullptr, Vec2(10, 10));
    drag.move(Vec2(20, 20));
    EXPECT_FALSE(drag.isDragging(nullptr));
}

}  // namespace
