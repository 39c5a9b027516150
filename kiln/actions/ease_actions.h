#pragma once
// Wrappers that reshape another interval action's progress curve.
#include "kiln/core/action.h"

namespace kiln {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    void initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;
    // A new autoreleased E around `action`.
    template <class E>
    static E* make(ActionInterval* action) {
        E* e = makeAutoreleased<E>();
        e->initWithAction(action);
        return e;
    }
    // A copy of the inner action for clone(), or null when there is none.
    ActionInterval* cloneInner() const;
    RefPtr<ActionInterval> inner_;
};

// Starts slowly: t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
protected:
    float ease(float t) const override;
    float rate_ = 2;
};

// Ends slowly: t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
protected:
    float ease(float t) const override;
    float rate_ = 2;
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
protected:
    float ease(float t) const override;
    float rate_ = 2;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
protected:
    float ease(float t) const override;
};

// Overshoots a little and settles: a friendly pop for buttons and pieces.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
protected:
    float ease(float t) const override;
};

// Pulls back a little before it goes: a friendly shrink out of sight.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
protected:
    float ease(float t) const override;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
protected:
    float ease(float t) const override;
};

}  // namespace kiln
