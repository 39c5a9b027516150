#pragma once
// The touch side that PageView and ListView share: a panel the finger drags.
// It follows one touch at a time, whether the touch began on the panel itself
// or on a widget inside it (widgets hand their touches on to their parents
// through interceptTouchEvent). Once the finger has gone kDragThreshold
// points along the panel's axis the drag counts: the widget that holds the
// touch loses its tap (its end becomes CANCELED) and the panel follows the
// finger until it comes up.
#include "kiln/ui/layout.h"
#include "kiln/ui/ui_settings.h"

namespace kiln {
namespace ui {

class ScrollingLayout : public Layout {
public:
    // How far the finger must travel before a drag counts (and a widget under it loses its tap).
    static constexpr float kDragThreshold = ui_settings::kDragThreshold;

    bool isDragging() const { return dragging_; }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Whether a drag may start now.
    virtual bool canStartDrag() const { return true; }
    // How far the finger is from where it went down, along the axis and in the panel's own sense.
    virtual float dragDistance(const Touch* touch) const = 0;
    virtual void onDragStarted() {}
    // Every move once the drag counts, with dragDistance().
    virtual void onDragMoved(float distance) = 0;
    // The finger came up or the touch was cancelled; `moved`: the drag had counted.
    virtual void onDragEnded(const Touch* touch, bool moved) {
        (void)touch;
        (void)moved;
    }

private:
    void dragBegin(Touch* touch);
    void dragMove(Touch* touch, Widget* sender);
    void dragEnd(Touch* touch);

    bool dragging_ = false;
    bool dragMoved_ = false;
    const Touch* dragTouch_ = nullptr;  // the touch that drags, for comparison only
};

}  // namespace ui
}  // namespace kiln
