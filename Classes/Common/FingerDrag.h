#pragma once
// A node that follows the finger. The grab offset (where on the node the
// finger went down) is kept in the node's parent's space and the finger is
// turned into that space at every move, so the node stays under the finger
// however its parents are scaled, rotated or nested. Adding the finger's
// screen-space movement to the node's position instead makes the node lag
// behind a finger under an enlarged parent and run ahead under a shrunk one.
#include "kiln/base/geometry.h"
#include "kiln/core/node.h"

class FingerDrag {
public:
    // The finger (world space) goes down on `node`; nothing for null.
    void begin(kiln::Node* node, kiln::Vec2 fingerWorld);
    // Moves the node so that the grabbed point is under the finger again.
    // Nothing when no drag is on.
    void move(kiln::Vec2 fingerWorld);
    void end() { m_pNode = nullptr; }
    bool isDragging(const kiln::Node* node) const { return node && m_pNode == node; }

    // Where the node goes (its parent's space) for the finger at `fingerWorld`.
    kiln::Vec2 positionFor(kiln::Vec2 fingerWorld) const;

private:
    kiln::Vec2 toParent(kiln::Vec2 world) const;

    // Not retained: the node is the screen's own (or the drag's owner itself),
    // and a drag ends before it goes.
    kiln::Node* m_pNode = nullptr;
    kiln::Vec2 m_offset;  // node position minus the finger, in the parent's space
};
