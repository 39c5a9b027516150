#include "kiln/ui/widget.h"

#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/ui/layout.h"

namespace kiln {
namespace ui {

Widget* Widget::create() { return makeAutoreleased<Widget>(); }

Widget::Widget() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Widget::~Widget() {
    if (listener_) EventDispatcher::instance().removeEventListener(listener_.get());
}

// ---------------------------------------------------------------- flags

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    EventDispatcher& dispatcher = EventDispatcher::instance();
    if (on) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(swallow_);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher.addEventListenerWithSceneGraphPriority(listener_.get(), this);
    } else {
        // The widget drops out of a touch in progress without further events.
        dispatcher.removeEventListener(listener_.get());
        listener_.reset();
        inTouch_ = false;
        if (highlighted_) setHighlighted(false);
    }
}

// Disabling during a touch leaves inTouch_ alone: moves are still reported, and the end becomes
// CANCELED if the widget is still disabled then.
void Widget::setEnabled(bool on) {
    enabled_ = on;
    setBright(on);
}

void Widget::setBright(bool on) {
    bright_ = on;
    // Runs even when bright_ keeps its value, because setEnabled relies on this call to announce a
    // changed enabled_.
    onPressStateChanged();
}

void Widget::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

// ---------------------------------------------------------------- hit test

bool Widget::hitTest(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    // Clipping areas can nest, so the walk goes on to the root; one that misses the point is
    // enough to refuse it.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::canBeHitAt(Vec2 worldPoint) const {
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree()) return false;
    for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
        if (!w->isEnabled()) return false;
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

// ---------------------------------------------------------------- tree

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

namespace {

// A node is tested before its children, and children in order, so the first match wins among
// duplicates. Plain nodes cannot match but are still searched through.
template <class Match>
Widget* seek(Node* node, const Match& match) {
    if (!node) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(node))
        if (match(w)) return w;
    for (Node* child : node->getChildren())
        if (Widget* found = seek(child, match)) return found;
    return nullptr;
}

}  // namespace

Widget* seekWidgetByName(Node* root, const std::string& name) {
    return seek(root, [&name](Widget* w) { return w->getName() == name; });
}

Widget* seekWidgetByTag(Node* root, int tag) {
    return seek(root, [tag](Widget* w) { return w->getTag() == tag; });
}

Widget* Widget::seekByName(const std::string& name) { return seekWidgetByName(this, name); }
Widget* Widget::seekByTag(int tag) { return seekWidgetByTag(this, tag); }

// ---------------------------------------------------------------- size

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    updateSizeFromContent();
}

void Widget::updateSizeFromContent() {
    if (!ignoreSize_) return;
    Size natural = getNaturalSize();
    // Skipped only when neither side is positive: 0 x 0 keeps the present size, while 0 x 20 is
    // applied.
    if (natural.width <= 0 && natural.height <= 0) return;
    Node::setContentSize(natural);
    onSizeChanged();
}

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    onSizeChanged();
}

// ---------------------------------------------------------------- touches

void Widget::report(TouchEventType type) {
    RefPtr<Widget> keep(this);  // a callback may remove the widget from its parent
    if (touchCallback_) touchCallback_(this, type);
    if (type == TouchEventType::ENDED && clickCallback_) clickCallback_(this);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!propagate_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // An ancestor with propagation off ends the climb here. `sender` stays the widget that holds
    // the touch, however many levels pass it on.
    if (!propagate_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::cancelCurrentTouch() {
    if (!inTouch_) return;
    // inTouch_ stays set, so the widget goes on reporting MOVED without a highlight and still gets
    // its closing CANCELED.
    touchStolen_ = true;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 at = touch->getLocation();
    if (!canBeHitAt(at)) return false;
    RefPtr<Widget> keep(this);
    touchBegan_ = touchMoved_ = touchEnded_ = at;
    inTouch_ = true;
    touchStolen_ = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    report(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!inTouch_) return;
    RefPtr<Widget> keep(this);
    touchMoved_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::MOVED, touch);
    // A parent's handler may have turned this widget's touch off just now; then it must neither
    // light up nor report.
    if (!inTouch_) return;
    setHighlighted(!touchStolen_ && hitTest(touchMoved_) && isClippingParentContainsPoint(touchMoved_));
    report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!inTouch_) return;
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Worked out after the parents were told, since one may steal the touch even now, and before
    // touchStolen_ is cleared below.
    bool inside = !touchStolen_ && enabled_ && isRunning() && isVisibleInTree() && hitTest(touchEnded_) &&
                  isClippingParentContainsPoint(touchEnded_);
    // The touch is closed before the report, so a callback sees the widget unlit and may turn
    // touch off without a second end.
    inTouch_ = false;
    touchStolen_ = false;
    setHighlighted(false);
    report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!inTouch_) return;
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    inTouch_ = false;
    touchStolen_ = false;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

}  // namespace ui
}  // namespace kiln
