/*
 * The one-shot types put their effect in execute, and clone goes through the same create call with
 * the stored value, so a copy carries no running state. The delay derives from the interval base
 * instead and adds only ways to copy itself.
 */
#pragma once
// Actions that happen at once: calls, visibility, placement, removal — and a pause.
#include <functional>

#include "kiln/core/action.h"
#include "kiln/base/geometry.h"

namespace kiln {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(duration_); }
    // A pause is the same backwards; returning one lets a sequence that contains delays be
    // reversed.
    DelayTime* reverse() const override { return create(duration_); }
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // Values captured by the callback are copied too, but anything captured by pointer or
    // reference is shared and must outlive both actions.
    CallFunc* clone() const override { return create(fn_); }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    Place* clone() const override { return create(position_); }
protected:
    void execute() override;
private:
    Vec2 position_;
};

// Removes the node from its parent (and stops its actions and schedules).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override { return create(); }
protected:
    void execute() override;
};

}  // namespace kiln
