/*
 * Offers absolute goals (the To classes) and relative changes (the By classes). MoveTo and ScaleBy
 * each derive from their counterpart to reuse its update, and differ in how startWithTarget works
 * out the delta. The two rotation classes share no code, since one wraps its angle and the other
 * keeps full turns.
 */
#pragma once
// Interval actions that move, scale and rotate a node.
#include "kiln/core/action.h"
#include "kiln/base/geometry.h"

namespace kiln {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // previous_ is the position this action last wrote; if the node is elsewhere at the next
    // update, something else moved it.
    Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo* clone() const override;
    // The starting point is read only when the action starts, so no way back can be built from the
    // goal alone. Callers must handle null.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // endX_ and endY_ are final scales in ScaleTo but factors in ScaleBy.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

class RotateTo : public ActionInterval {
public:
    // Turns the short way round to `degrees` (clockwise positive).
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Once started, delta_ is the signed turn from start_, within -180..180.
    float end_ = 0, start_ = 0, delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0, start_ = 0;
};

}  // namespace kiln
