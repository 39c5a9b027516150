/*
 * Keeps the list of running actions and steps them frame by frame. Removal only marks an entry and
 * stops its action; compact() later drops the marked entries, once no update loop is walking the
 * list. The counter updating_ guards that, and frame_ tells actions added in the current frame
 * from older ones. An entry retains its action but not its target, so a node must remove its
 * actions before it dies.
 */
#include "kiln/core/action_manager.h"

#include <algorithm>

#include "kiln/core/action.h"
#include "kiln/base/log.h"
#include "kiln/core/node.h"

namespace kiln {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& e : entries_)
        if (!e.removed && e.action.get() == action) {
            logWarning("ActionManager: action is already running");
            return;
        }
    // Listed before it starts, so lookups made from startWithTarget already find it. The frame
    // stamp makes update() skip it for the rest of this frame.
    entries_.push_back({action, target, paused, false, frame_});
    action->setOriginalTarget(target);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_)
        if (!e.removed && e.action.get() == action) {
            // Marked before stop(), so a nested removal triggered by stop() passes over this entry
            // and does not stop it twice.
            e.removed = true;
            action->stop();
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            e.action->stop();
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : entries_)
        if (!e.removed && e.target == target) {
            e.removed = true;
            e.action->stop();
        }
    if (updating_ == 0) compact();
}

void ActionManager::removeAllActions() {
    for (Entry& e : entries_)
        if (!e.removed) {
            e.removed = true;
            e.action->stop();
        }
    if (updating_ == 0) compact();
}

void ActionManager::compact() {
    // Finished actions are released only after the list is whole again: the last
    // reference to a node may sit in an action's callable, and that node's
    // destructor removes its own actions from this very list.
    std::vector<Entry> dead;
    std::vector<Entry> alive;
    alive.reserve(entries_.size());
    for (Entry& e : entries_) (e.removed ? dead : alive).push_back(std::move(e));
    entries_.swap(alive);
    // Raising the counter makes removals from destructors during dead.clear() mark entries only,
    // instead of starting a second compact(). Those entries go at the next one.
    ++updating_;
    dead.clear();
    --updating_;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt) {
    // Counts the frame here only if beginFrame() has not. With beginFrame() moving frame_ to 8, an
    // action added during input is stamped 8, skipped by this update and first stepped in frame 9.
    if (!frameBegun_) ++frame_;
    frameBegun_ = false;
    ++updating_;
    // Index loop: actions may add actions (appended, skipped this frame) while we run.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].paused || entries_[i].addedInFrame == frame_) continue;
        RefPtr<Action> action = entries_[i].action;  // keeps it alive through its own callbacks
        // The entry's pointer does not own the node, and the action's own callback may drop the
        // last other reference to it.
        RefPtr<Node> keepTarget(entries_[i].target);
        action->step(dt);
        // Indexed afresh, because step() may have added actions and moved the vector's storage.
        // The removed check avoids a second stop() when the action was removed during its own
        // step.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    --updating_;
    if (updating_ == 0) compact();
}

}  // namespace kiln
