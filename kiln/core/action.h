#pragma once
// The base of every action. An action is started on a node, stepped by the
// ActionManager with each frame's delta and stopped when done. Interval actions
// map elapsed time to a progress t in [0, 1] and apply it in update(t).
#include "kiln/base/ref.h"

namespace kiln {

class Node;

// Time comparisons allow this much slack so that 6 steps of 1/60 s complete a 0.1 s action.
constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action is done or removed.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;
    // Applies progress t (0..1).
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    // The node the action was started on (kept after stop for bookkeeping).
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* node) { originalTarget_ = node; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// Runs over `duration` seconds; elapsed time is kept in double precision.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    void initWithDuration(float d) { duration_ = d < 0 ? 0 : d; }
    double elapsed_ = 0;
    bool started_ = false;
};

// Happens at once, in the frame it is stepped.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override { FiniteTimeAction::startWithTarget(target); done_ = false; }
    bool isDone() const override { return done_; }
    void step(float) override { update(1); }
    void update(float) override { done_ = true; execute(); }

protected:
    virtual void execute() = 0;
    bool done_ = false;
};

}  // namespace kiln
