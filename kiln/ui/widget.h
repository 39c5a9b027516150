#pragma once
// The base of every UI widget: a node that can take touches. A touch-enabled
// widget registers its own one-touch listener with scene-graph priority, so
// the front-most widget under the finger gets the touch first; by default it
// swallows the touch (the widgets behind never see it).
//
// Touch semantics, as the game's buttons rely on them:
//  - only a widget that is visible in the tree, enabled (itself and every
//    ancestor widget), touch-enabled and under the finger (its content
//    rectangle, tested in its own space, so rotation and scale count; and
//    inside every clipping ancestor) is hit;
//  - BEGAN when the finger goes down on it, MOVED for every move (while the
//    widget is still touch-enabled), then ENDED if the finger comes up inside
//    it while it is still enabled, visible and on the running scene, CANCELED
//    otherwise (also when the touch is cancelled, or a scrolling parent took
//    the touch over);
//  - turning touch off during a touch ends the widget's part in it silently;
//  - isHighlighted() is true while the finger is down and inside.
// A widget that hands its touches on to its parent widget (on by default)
// lets a PageView or ListView above it scroll when the finger drags.
#include <functional>
#include <string>

#include "kiln/base/ref.h"
#include "kiln/core/node.h"
#include "kiln/events/event_listener.h"

namespace kiln {
namespace ui {

// Where an image name is looked up: a file through FileUtils/TextureCache, or
// a frame name in the SpriteFrameCache.
enum class TextureResType { LOCAL, PLIST };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget();
    ~Widget() override;

    // --- touch ---
    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Disabled widgets are not hit. Like the bright flag, enabling also sets
    // bright to the same value (a disabled button looks dimmed).
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // The look only: a dimmed button shows its disabled image (or grey).
    virtual void setBright(bool on);
    bool isBright() const { return bright_; }
    virtual void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted_; }
    // On by default.
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // Whether this widget tells its parent widget about its touches (on by default).
    void setPropagateTouchEvents(bool on) { propagate_ = on; }
    bool isPropagateTouchEvents() const { return propagate_; }

    // Replaces the callback (one per widget); empty to remove.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called after ENDED (a tap that ended inside).
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Whether a point in world (design) space lies on this widget's content rectangle.
    virtual bool hitTest(Vec2 worldPoint) const;
    // Whether every clipping ancestor (a Layout with clipping, a PageView, a ListView) contains the point.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    // Visible in tree, enabled with all ancestor widgets, touch-enabled, under the point.
    bool canBeHitAt(Vec2 worldPoint) const;

    // Where the current (or last) touch began, last moved and ended, in world space.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;
    // Depth-first search of the subtree (this widget included) for a widget of that name/tag.
    Widget* seekByName(const std::string& name);
    Widget* seekByTag(int tag);

    // Keep the content size from the picture (true) or the size set (false).
    // Widgets without a picture ignore it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    void setContentSize(const Size& size) override;

    // A scrolling parent hears of its descendants' touches here; the default
    // passes them on up. `sender` is the widget that holds the touch.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // A scrolling parent that took the touch over: the sender's end becomes CANCELED.
    void cancelCurrentTouch();

    // The one-touch listener while touch is on (tests look at it).
    EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Called when the size changed (layout of renderers).
    virtual void onSizeChanged() {}
    // Normal, pressed or dimmed look changed (bright_, highlighted_, enabled_).
    virtual void onPressStateChanged() {}
    // The size a widget takes from its picture when adapting (zero: none).
    virtual Size getNaturalSize() const { return Size(); }
    // Applies the natural size when adapting; subclasses call it after a picture changed.
    void updateSizeFromContent();

    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void report(TouchEventType type);

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallow_ = true;
    bool propagate_ = true;
    bool ignoreSize_ = false;
    bool touchStolen_ = false;
    bool inTouch_ = false;
    Vec2 touchBegan_, touchMoved_, touchEnded_;

private:
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

// Depth-first search of `root`'s subtree (root included) for a widget by name or tag; null when none.
Widget* seekWidgetByName(Node* root, const std::string& name);
Widget* seekWidgetByTag(Node* root, int tag);

// The same lookups under the names the game's windows know them by.
struct Helper {
    static Widget* seekWidgetByName(Node* root, const std::string& name) { return ui::seekWidgetByName(root, name); }
    static Widget* seekWidgetByTag(Node* root, int tag) { return ui::seekWidgetByTag(root, tag); }
};

}  // namespace ui
}  // namespace kiln
