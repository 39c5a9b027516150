/*
 * Turns touches into a single drag with a start, moves and an end. They come in by two routes, the
 * panel's own touch handlers and interceptTouchEvent for widgets inside it. Both lead to
 * dragBegin, dragMove and dragEnd, which keep the drag state and call the derived class's hooks.
 */
#include "kiln/ui/scrolling_layout.h"

#include <cmath>

namespace kiln {
namespace ui {

void ScrollingLayout::dragBegin(Touch* touch) {
    // If the same touch comes by both routes, the second begin must not restart the drag. A
    // different touch takes the drag over.
    if (!canStartDrag() || (dragging_ && dragTouch_ == touch)) return;
    dragging_ = true;
    dragMoved_ = false;
    dragTouch_ = touch;
    onDragStarted();
}

void ScrollingLayout::dragMove(Touch* touch, Widget* sender) {
    if (!dragging_ || touch != dragTouch_) return;
    float distance = dragDistance(touch);
    // Tested only until it is first passed; after that, moves back within the threshold still
    // reach the hook.
    if (!dragMoved_ && std::fabs(distance) < kDragThreshold) return;
    dragMoved_ = true;
    if (sender && sender != this) sender->cancelCurrentTouch();
    onDragMoved(distance);
}

void ScrollingLayout::dragEnd(Touch* touch) {
    if (!dragging_ || touch != dragTouch_) return;
    bool moved = dragMoved_;
    // Reset before the hook runs, so that the hook already sees isDragging() as false.
    dragging_ = false;
    dragMoved_ = false;
    dragTouch_ = nullptr;
    onDragEnded(touch, moved);
}

bool ScrollingLayout::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    dragBegin(touch);
    return true;
}

void ScrollingLayout::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    dragMove(touch, this);
}

void ScrollingLayout::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    dragEnd(touch);
}

void ScrollingLayout::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    dragEnd(touch);
}

void ScrollingLayout::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (isTouchEnabled() && isEnabled() && isVisibleInTree()) {
        switch (type) {
            case TouchEventType::BEGAN:
                // A touch on a part of a child outside the panel starts no drag.
                if (hitTest(touch->getLocation())) dragBegin(touch);
                break;
            case TouchEventType::MOVED:
                dragMove(touch, sender);
                break;
            case TouchEventType::ENDED:
            case TouchEventType::CANCELED:
                dragEnd(touch);
                break;
        }
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

}  // namespace ui
}  // namespace kiln
