#pragma once
// Steps every running action once per frame. Actions added during a frame get
// their first step in the next frame, so that an action started at game time T
// finishes at exactly T + duration whatever the frame rate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kiln/base/ref.h"

namespace kiln {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Marks the start of a frame (the Director calls it before input).
    void beginFrame() { ++frame_; frameBegun_ = true; }
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool paused;
        bool removed;
        uint64_t addedInFrame;
    };
    void compact();
    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
    int updating_ = 0;
    bool frameBegun_ = false;
};

}  // namespace kiln
