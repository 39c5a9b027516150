/*
 * Stacks widgets in a row or column inside a clipped panel and scrolls them by moving one inner
 * container node. items_ keeps the order while container_ is the parent of the item nodes, so the
 * two must change together. Changes to the items, margin, direction or size go through doLayout,
 * which measures the items, resizes the container, places them and ends in setScroll. scroll_ is
 * the distance from the start of the list, and setScroll alone turns it into a container position.
 */
#include "kiln/ui/list_view.h"

#include <algorithm>
#include <cmath>

#include "kiln/base/log.h"

namespace kiln {
namespace ui {

ListView* ListView::create() { return makeAutoreleased<ListView>(); }

ListView::ListView() {
    setClippingEnabled(true);
    setTouchEnabled(true);
    container_ = Node::create();
    container_->setAnchorPoint(Vec2(0, 0));
    // Calls the base version by name, so the container becomes a direct child of the panel itself.
    Layout::addChild(container_);
}

void ListView::setDirection(Direction direction) {
    direction_ = direction;
    // A distance along the old axis means nothing on the new one, so the list returns to its
    // start.
    scroll_ = 0;
    doLayout();
}

// ---------------------------------------------------------------- items

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(items_.size())); }

void ListView::insertCustomItem(Widget* item, int index) {
    if (!item) {
        logError("ListView \"%s\": item is null", getName().c_str());
        return;
    }
    // A node can have only one parent; an item must be detached before it is inserted here.
    if (item->getParent()) {
        logError("ListView \"%s\": item \"%s\" already has a parent", getName().c_str(), item->getName().c_str());
        return;
    }
    // An index out of range is pulled to the nearest end: with 3 items, -1 inserts first and 10
    // inserts last.
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    container_->addChild(item);
    items_.insert(items_.begin() + index, item);
    doLayout();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) return;
    // The entry leaves items_ before the container lets go of the widget, so the list does not
    // keep a pointer to a removed item. The scroll is kept and clamped again by doLayout.
    items_.erase(items_.begin() + index);
    container_->removeChild(item);
    doLayout();
}

// On an empty list this passes -1, for which getItem returns null, so nothing happens.
void ListView::removeLastItem() { removeItem(static_cast<int>(items_.size()) - 1); }

void ListView::removeAllItems() {
    for (Widget* item : items_) container_->removeChild(item);
    items_.clear();
    scroll_ = 0;
    doLayout();
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(index)];
}

int ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    // The base call comes first because doLayout reads the new size back through getContentSize.
    Layout::setContentSize(size);
    doLayout();
}

// ---------------------------------------------------------------- layout

void ListView::doLayout() {
    if (!container_) return;  // during construction
    const Size view = getContentSize();
    bool vertical = direction_ == Direction::VERTICAL;
    float along = 0, across = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        // The bounding box is measured rather than the content size, so an item's scale and
        // rotation count. The margin goes only between items: heights 40 and 30 with margin 10
        // give 80.
        Size s = items_[i]->getBoundingBox().size;
        along += vertical ? s.height : s.width;
        across = std::max(across, vertical ? s.width : s.height);
        if (i + 1 < items_.size()) along += margin_;
    }
    itemsSize_ = vertical ? Size(across, along) : Size(along, across);
    // The container is never smaller than the view, so a short list starts at the top instead of
    // the bottom. In a view 100 high, the items above get corners at y = 60 and y = 20.
    Size inner(std::max(view.width, itemsSize_.width), std::max(view.height, itemsSize_.height));
    container_->setContentSize(inner);

    // Stack the items: from the top down, or from the left; centred across.
    float cursor = vertical ? inner.height : 0;
    for (Widget* item : items_) {
        Rect box = item->getBoundingBox();
        // Keeps any anchor working: an item at (50, 50) whose box starts at (30, 30) has offset
        // (20, 20), and adding that to the target corner puts the box exactly there.
        Vec2 offset = item->getPosition() - box.origin;  // position relative to the box's corner
        Vec2 corner;
        if (vertical) {
            corner = Vec2((inner.width - box.size.width) * 0.5f, cursor - box.size.height);
            cursor -= box.size.height + margin_;
        } else {
            corner = Vec2(cursor, (inner.height - box.size.height) * 0.5f);
            cursor += box.size.width + margin_;
        }
        item->setPosition(corner + offset);
    }
    // Places the container again for its new size and pulls the scroll back if the list became
    // shorter.
    setScroll(scroll_);
}

Size ListView::getInnerContainerSize() const { return container_->getContentSize(); }
Vec2 ListView::getInnerContainerPosition() const { return container_->getPosition(); }

float ListView::maxScroll() const {
    const Size view = getContentSize();
    const Size inner = container_->getContentSize();
    return direction_ == Direction::VERTICAL ? std::max(0.0f, inner.height - view.height)
                                             : std::max(0.0f, inner.width - view.width);
}

void ListView::setScroll(float scroll) {
    // Vertical example with a view of 100 and a container of 300: scroll 0 gives y = -200, lining
    // up the top edges, and the maximum of 200 gives y = 0, lining up the bottom edges.
    scroll_ = std::clamp(scroll, 0.0f, maxScroll());
    const Size view = getContentSize();
    const Size inner = container_->getContentSize();
    if (direction_ == Direction::VERTICAL)
        container_->setPosition(Vec2(0, view.height - inner.height + scroll_));
    else
        container_->setPosition(Vec2(-scroll_, 0));
}

void ListView::setInnerContainerPosition(Vec2 position) {
    const Size view = getContentSize();
    const Size inner = container_->getContentSize();
    // Inverts the formulas in setScroll, so the position is clamped too and the component across
    // the list is dropped.
    setScroll(direction_ == Direction::VERTICAL ? position.y - (view.height - inner.height) : -position.x);
}

void ListView::scrollBy(Vec2 delta) { setScroll(scroll_ + (direction_ == Direction::VERTICAL ? delta.y : -delta.x)); }

void ListView::jumpToTop() {
    if (direction_ == Direction::VERTICAL) setScroll(0);
}
void ListView::jumpToBottom() {
    if (direction_ == Direction::VERTICAL) setScroll(maxScroll());
}
void ListView::jumpToLeft() {
    if (direction_ == Direction::HORIZONTAL) setScroll(0);
}
void ListView::jumpToRight() {
    if (direction_ == Direction::HORIZONTAL) setScroll(maxScroll());
}

// ---------------------------------------------------------------- dragging

float ListView::dragDistance(const Touch* touch) const {
    // Measured from where the touch began, not from its last move. The signs match scrollBy: a
    // rising y or a falling x scrolls further into the list.
    Vec2 d = touch->getLocation() - touch->getStartLocation();
    return direction_ == Direction::VERTICAL ? d.y : -d.x;
}

}  // namespace ui
}  // namespace kiln
