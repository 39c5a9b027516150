/*
 * Keeps a tree of reference-counted nodes in which a parent retains its children and a child holds
 * a plain pointer back. Changes to a transform or to child order only set a dirty flag, and the
 * next read recomputes; opacity and colour are pushed down the subtree at once. Entering and
 * leaving the running tree spread from parent to children and switch each node's schedules and
 * actions on and off in the Director's scheduler and action manager. Drawing walks the children in
 * sorted order, with the node's own drawing between those of negative z-order and the rest.
 */
#include "kiln/core/node.h"

#include <algorithm>

#include "kiln/core/action.h"
#include "kiln/base/log.h"
#include "kiln/core/action_manager.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/core/scheduler.h"

namespace kiln {
namespace {
uint64_t g_arrivalCounter = 0;
}

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children were retained by us; let them go without touching our own state again.
    for (Node* child : children_) {
        // Cleared before the release, which may destroy the child; one that somebody else still
        // retains lives on as a root instead of pointing at a dead parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director& director = Director::instance();
    // These services are handed the node's raw address, so their entries must go before the memory
    // does; the callback made in scheduleUpdate also captures a plain this.
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    if (ListenerRegistry* listeners = director.getListenerRegistry()) listeners->removeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        logError("Node::addChild: child is null");
        return;
    }
    // A node sits in one child list at a time. A child being detached still has its parent here,
    // so its own onExit cannot add it elsewhere; that has to wait until detachChild is done.
    if (child->parent_) {
        logError("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        logError("Node::addChild: a node cannot be its own child");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// Expects a non-null child without a parent, as addChild has checked. The inherited look is
// computed before onEnter, so the hook sees the final opacity and colour; under a parent that is
// not running, onEnter waits for the parent's own.
void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->arrival_ = ++g_arrivalCounter;
    children_.push_back(child);
    childrenNeedSort_ = true;
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) child->onEnter();
}

int Node::findChildIndex(const Node* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i] == child) return static_cast<int>(i);
    return -1;
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Out of the list first: the child's onExit may remove itself or its siblings
    // again, and must find nothing left to detach. It keeps its parent pointer
    // until it has left, so it can still look around the tree while leaving.
    children_.erase(children_.begin() + static_cast<long>(index));
    if (child == coveringChild_) coveringChild_ = nullptr;
    if (child->running_) child->onExit();
    // Without cleanup the child's actions and schedules survive, paused by onExit, and can resume
    // when it enters again. With it they are dropped for the whole subtree.
    if (cleanup) child->cleanup();
    if (child->parent_ == this) child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    int index = child ? findChildIndex(child) : -1;
    if (index < 0) return;
    detachChild(child, static_cast<size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

// The parent's reference may be the last one, in which case this node is gone when the call
// returns.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Lower z-order comes first, then earlier arrival: children with (z, arrival) of (0, 1), (0, 2)
// and (-1, 3) end up in the arrival order 3, 1, 2. The list is mutable so that const readers can
// sort it.
void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenNeedSort_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// Searches in draw order, so among equal names the rearmost child wins. An empty name finds
// nothing; otherwise it would match the first unnamed child.
Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh stamp puts the child in front of siblings with the same z-order, even when its own
    // z-order did not change.
    child->arrival_ = ++g_arrivalCounter;
    childrenNeedSort_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

// Climbs to the topmost ancestor; the result is null when that root is not a Scene, as in a
// subtree that is not attached yet.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ---------------------------------------------------------------- transform

void Node::setPosition(Vec2 position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScaleX(float s) { scaleX_ = s; transformDirty_ = true; }
void Node::setScaleY(float s) { scaleY_ = s; transformDirty_ = true; }
void Node::setRotation(float degrees) { rotation_ = degrees; transformDirty_ = true; }
void Node::setSkewX(float degrees) { skewX_ = degrees; transformDirty_ = true; }
void Node::setSkewY(float degrees) { skewY_ = degrees; transformDirty_ = true; }

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // Moves the pivot so that, unrotated and unskewed, the bottom-left corner lands on the
    // position. With size 100x50, anchor (0.5, 0.5), scale 2 and position (10, 10), the origin
    // becomes (110, 60); the corner is shifted to (-50, -25), scaled to (-100, -50) and ends at
    // (10, 10).
    if (ignoreAnchor_) origin += Vec2(anchor.x * scaleX_, anchor.y * scaleY_);
    // Position -> rotate (clockwise on screen, so negative in y-up maths) -> skew -> scale -> shift by anchor.
    AffineTransform t = AffineTransform::translation(origin.x, origin.y) *
                        AffineTransform::rotation(degreesToRadians(-rotation_));
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew;
        skew.c = std::tan(degreesToRadians(skewX_));
        skew.b = std::tan(degreesToRadians(skewY_));
        t = t * skew;
    }
    t = t * AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchor.x, -anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The parent's matrix goes on the left because the rightmost factor is applied first. The
    // product is not cached, so every call costs a walk to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---------------------------------------------------------------- look

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// 255 is the neutral factor, used for a root and under a parent that does not cascade.
uint8_t Node::parentDisplayedOpacity() const {
    return parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::parentDisplayedColor() const {
    return parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white();
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Multiplies as int, then divides, rounding down: 128 under a parent at 128 gives 16384 / 255
    // = 64. opacity_ itself is kept, so the product can be redone whenever the parent changes.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    for (Node* child : children_) child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedColor(const Color3B& parent) {
    displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * parent.r / 255), static_cast<uint8_t>(color_.g * parent.g / 255),
                              static_cast<uint8_t>(color_.b * parent.b / 255));
    onDisplayedColorChanged();
    for (Node* child : children_) child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    for (Node* child : children_) child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (Node* child : children_) child->updateDisplayedColor(on ? displayedColor_ : Color3B::white());
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
    // Set before the children enter, so that a child added from one of their onEnter calls is
    // entered by insertChild; it is not in the copy below.
    running_ = true;
    // Iterate a copy: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& child : kids)
        if (child->parent_ == this && !child->running_) child->onEnter();
    if (!paused_) resume();
}

void Node::onExit() {
    bool wasPaused = paused_;
    pause();
    // pause() sets the flag, but leaving is not a pause the caller asked for; restoring it lets
    // the next onEnter resume the node.
    paused_ = wasPaused;
    running_ = false;
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& child : kids)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : children_) child->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node::runAction: action is null");
        return nullptr;
    }
    Director::instance().getActionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::instance().getActionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate(int priority) {
    updateScheduled_ = true;
    Director::instance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                                       !running_ || paused_);
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    Director::instance().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(Callback callback, float interval, int repeat, float delay, const std::string& key) {
    // The paused state is passed on each time because the scheduler has no pause mark for a node
    // that has not entered yet or was just cleaned up.
    Director::instance().getScheduler().schedule(std::move(callback), this, interval, repeat, delay,
                                                 !running_ || paused_, key);
}

void Node::unschedule(const std::string& key) { Director::instance().getScheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return Director::instance().getScheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() {
    updateScheduled_ = false;
    Director::instance().getScheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
    paused_ = true;
    Director& d = Director::instance();
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
}

// Outside the running tree this only clears the flag, and onEnter does the rest.
void Node::resume() {
    paused_ = false;
    if (!running_) return;
    Director& d = Director::instance();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentWorld) {
    if (!visible_) return;
    AffineTransform world = parentWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    size_t i = 0;
    bool drawSelf = true;
    // Starting at the covering child skips the siblings sorted before it, so the sort has to come
    // first. With z-orders -2, -1, 0 and the child at -1 covering, i starts at 1 and this node is
    // still drawn; if the one at 0 covers, i starts at 2 and the node's own drawing is skipped.
    if (int at = coveringChild_ ? findChildIndex(coveringChild_) : -1; at >= 0) {
        i = static_cast<size_t>(at);
        drawSelf = coveringChild_->localZOrder_ < 0;
    }
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    if (renderer && drawSelf) draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

}  // namespace kiln
