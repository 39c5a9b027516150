/*
 * Drives child actions from a parent's progress: in order, together, a fixed number of times or
 * without end. The finite parents turn t back into seconds (t times duration_) and work out each
 * child's own progress from that, while the endless one hands raw frame time to its child's step.
 * Children are started only when their turn comes, and flags record which of them still need a
 * stop. A child can stop its parent from inside update, so the loops look at those flags or at
 * target_ again before they go on.
 */
#include "kiln/actions/composite_actions.h"

#include <algorithm>

#include "kiln/base/log.h"
#include "kiln/core/node.h"

namespace kiln {
namespace {

// Drives one child to progress t; returns false when the parent was stopped meanwhile.
void runChild(FiniteTimeAction* child, float t) { child->update(t); }

}  // namespace

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = makeAutoreleased<Sequence>();
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        total += a->getDuration();
        // Holds the running end time of each child: durations 1, 0 and 2 give ends 1, 1 and 3.
        s->ends_.push_back(total);
    }
    s->initWithDuration(static_cast<float>(total));
    return s;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Children carry running state, so the copy needs its own instead of sharing these.
    for (auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        auto* r = static_cast<FiniteTimeAction*>((*it)->reverse());
        // create skips null entries, so passing this one on would silently drop a step; the whole
        // reverse fails instead and callers must expect null.
        if (!r) {
            logWarning("Sequence::reverse: a child cannot be reversed");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only rewinds. Each child is started later, from update, so it reads the target as the
    // earlier children left it.
    next_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one child is running. Clearing the flag afterwards also tells an update still on the
    // call stack that the sequence was stopped.
    if (currentStarted_ && next_ < actions_.size()) actions_[next_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // With children of 1 and 2 seconds, t = 0.5 gives time 1.5: the first child is finished and
    // stopped, and the second gets (1.5 - 1) / 2 = 0.25.
    double time = static_cast<double>(t) * duration_;
    while (next_ < actions_.size() && target_) {
        FiniteTimeAction* child = actions_[next_].get();
        double start = ends_[next_] - child->getDuration();
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        // At t = 1 all remaining children finish, whatever rounding did to the sums. A zero-length
        // child ends where the one before it did, so it passes this test in the same call and does
        // not reach the division below.
        if (t >= 1.0f || time + kTimeEpsilon >= ends_[next_]) {
            runChild(child, 1.0f);
            // The child may have stopped us (a call that removed the node): then we are done here.
            if (!currentStarted_) return;
            child->stop();
            currentStarted_ = false;
            ++next_;
            continue;
        }
        runChild(child, static_cast<float>((time - start) / child->getDuration()));
        break;
    }
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = makeAutoreleased<Spawn>();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->children_.push_back({a});
        // The spawn lasts as long as its longest child; with no children it lasts 0.
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    return s;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& c : children_) copies.push_back(static_cast<FiniteTimeAction*>(c.action->clone()));
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& c : children_) c.started = c.finished = false;
}

void Spawn::stop() {
    // Finished children had their stop in update, so only those still running get one here.
    for (auto& c : children_)
        if (c.started && !c.finished) c.action->stop();
    for (auto& c : children_) c.started = c.finished = false;
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // With children of 1 and 4 seconds, t = 0.5 gives time 2: the first is finished and the second
    // gets 2 / 4 = 0.5.
    double time = static_cast<double>(t) * duration_;
    for (auto& c : children_) {
        if (!target_) return;
        if (c.finished) continue;
        if (!c.started) {
            c.action->startWithTarget(target_);
            c.started = true;
        }
        double d = c.action->getDuration();
        if (t >= 1.0f || time + kTimeEpsilon >= d) {
            c.action->update(1.0f);
            // If the child stopped the whole spawn, stop has already dealt with this child and
            // reset its flags, so neither is done again.
            if (!target_) return;
            c.action->stop();
            c.finished = true;
        } else {
            c.action->update(static_cast<float>(time / d));
        }
    }
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = makeAutoreleased<Repeat>();
    if (!action) {
        logError("Repeat::create: action is null");
        // With no action the count and the duration are both 0, and update returns at once.
        times = 0;
    }
    r->inner_ = action;
    r->times_ = times;
    r->initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0);
    return r;
}

Repeat* Repeat::clone() const {
    return create(inner_ ? static_cast<FiniteTimeAction*>(inner_->clone()) : nullptr, times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!inner_) return;
    double time = static_cast<double>(t) * duration_;
    double d = inner_->getDuration();
    while (done_ < times_ && target_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        double passEnd = d * (done_ + 1);
        if (t >= 1.0f || time + kTimeEpsilon >= passEnd) {
            inner_->update(1.0f);
            // A cleared flag means the inner action stopped this repeat during its update and has
            // already been stopped itself.
            if (!innerStarted_) return;
            inner_->stop();
            innerStarted_ = false;
            ++done_;
            continue;
        }
        // For three passes of 2 seconds, t = 0.5 gives time 3: one pass is done and the second
        // gets (3 - 2) / 2 = 0.5.
        inner_->update(static_cast<float>((time - d * done_) / d));
        break;
    }
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = makeAutoreleased<RepeatForever>();
    // A null action still yields an object: its step does nothing and isDone stays false, so it
    // does not end by itself.
    if (!action) logError("RepeatForever::create: action is null");
    r->inner_ = action;
    return r;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerStarted_ = false;
}

void RepeatForever::stop() {
    if (innerStarted_ && inner_) inner_->stop();
    innerStarted_ = false;
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    inner_->step(dt);
    // A long frame may cover several passes; a zero-length pass runs once a frame.
    for (int guard = 0; guard < 1000 && target_ && innerStarted_ && inner_->isDone(); ++guard) {
        // The time past the end goes to the next pass: a 1-second action at elapsed 2.3 is
        // restarted and stepped by 1.3.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= kTimeEpsilon) break;
        inner_->step(static_cast<float>(std::max(0.0, over)));
    }
}

}  // namespace kiln
