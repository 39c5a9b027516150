#pragma once
// A scrolling list of widgets, stacked top to bottom (VERTICAL) or left to
// right (HORIZONTAL) in an inner container, with a margin between items;
// items are centred across the list. Dragging (touch on, also when the drag
// starts on an item) scrolls within bounds: the list never scrolls past its
// first or last item, and a list shorter than the view does not scroll.
// Clips its items by default. Anchor (0, 0) like every panel.
#include <vector>

#include "kiln/ui/scrolling_layout.h"

namespace kiln {
namespace ui {

class ListView : public ScrollingLayout {
public:
    enum class Direction { VERTICAL, HORIZONTAL };

    static ListView* create();
    ListView();

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    void pushBackCustomItem(Widget* item);
    // `index` past the end appends.
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(int index) const;
    const std::vector<Widget*>& getItems() const { return items_; }
    // -1 when the widget is not an item.
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    // Lays the items out again (after an item changed its size).
    void doLayout();
    Node* getInnerContainer() const { return container_; }
    Size getInnerContainerSize() const;
    // The inner container's position: (0, 0) is scrolled to the bottom/left end;
    // jumpToTop gives (0, viewHeight - contentHeight).
    Vec2 getInnerContainerPosition() const;
    // Clamped to the scroll bounds.
    void setInnerContainerPosition(Vec2 position);
    // Moves the content by `delta` (clamped), as a drag would.
    void scrollBy(Vec2 delta);

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    void setContentSize(const Size& size) override;

protected:
    float dragDistance(const Touch* touch) const override;
    void onDragStarted() override { dragStartScroll_ = scroll_; }
    void onDragMoved(float distance) override { setScroll(dragStartScroll_ + distance); }

private:
    // How far the content is scrolled from its start (top or left) end.
    float maxScroll() const;
    void setScroll(float scroll);

    Direction direction_ = Direction::VERTICAL;
    Node* container_ = nullptr;  // a child, holds the items
    std::vector<Widget*> items_;  // retained by the container
    float margin_ = 0;
    Size itemsSize_;  // of the items with margins
    float scroll_ = 0;
    float dragStartScroll_ = 0;
};

}  // namespace ui
}  // namespace kiln
