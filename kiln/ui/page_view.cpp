#include "kiln/ui/page_view.h"

#include <algorithm>
#include <cmath>

#include "kiln/base/log.h"
#include "kiln/core/director.h"

namespace kiln {
namespace ui {

namespace {
constexpr float kFlickMinDistance = ui_settings::kFlickMinDistance;
}  // namespace

PageView* PageView::create() { return makeAutoreleased<PageView>(); }

PageView::PageView() {
    setClippingEnabled(true);
    setTouchEnabled(true);
    container_ = Node::create();
    container_->setAnchorPoint(Vec2(0, 0));
    Layout::addChild(container_);
}

// ---------------------------------------------------------------- pages

void PageView::addPage(Layout* page) { insertPage(page, static_cast<int>(pages_.size())); }

void PageView::insertPage(Layout* page, int index) {
    if (!page) {
        logError("PageView \"%s\": page is null", getName().c_str());
        return;
    }
    if (page->getParent()) {
        logError("PageView \"%s\": page \"%s\" already has a parent", getName().c_str(), page->getName().c_str());
        return;
    }
    // A negative index inserts in front, one past the end appends.
    index = std::clamp(index, 0, static_cast<int>(pages_.size()));
    container_->addChild(page);
    pages_.insert(pages_.begin() + index, page);
    if (current_ < 0) current_ = 0;
    layoutPages();
}

void PageView::removePage(Layout* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    pages_.erase(it);
    container_->removeChild(page);
    // current_ has to stay a valid index: with pages 0 to 2 and current_ at 2, removing one gives
    // min(2, 1) = 1.
    if (pages_.empty()) current_ = -1;
    else current_ = std::min(current_, static_cast<int>(pages_.size()) - 1);
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (Layout* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
    for (Layout* page : pages_) container_->removeChild(page);
    pages_.clear();
    current_ = -1;
    scrolling_ = false;
    layoutPages();
}

Layout* PageView::getPage(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(index)];
}

void PageView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    layoutPages();
}

// Page 2 of a view 320 wide needs -640. A negative index counts as 0, so a view without pages
// rests at 0.
float PageView::offsetForPage(int index) const { return -static_cast<float>(std::max(index, 0)) * getContentSize().width; }

void PageView::layoutPages() {
    const Size& size = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Layout* page = pages_[i];
        page->setAnchorPoint(Vec2(0, 0));
        page->setContentSize(size);
        page->setPosition(Vec2(static_cast<float>(i) * size.width, 0));
    }
    container_->setContentSize(Size(size.width * static_cast<float>(pages_.size()), size.height));
    // A slide or drag in progress keeps its offset, so a page added meanwhile does not make the
    // view jump.
    if (!scrolling_ && !isDragging()) setOffset(offsetForPage(current_));
    else updatePageVisibility();
}

void PageView::setOffset(float x) {
    container_->setPosition(Vec2(x, 0));
    updatePageVisibility();
}

void PageView::updatePageVisibility() {
    // With clipping the scissor box hides what is outside; without it, whole pages are hidden.
    float w = getContentSize().width;
    float x = container_->getPositionX();
    for (size_t i = 0; i < pages_.size(); ++i) {
        float left = x + static_cast<float>(i) * w;
        pages_[i]->setVisible(isClippingEnabled() || (left < w && left + w > 0));
    }
}

// ---------------------------------------------------------------- scrolling

void PageView::setCurrentPageIndex(int index) {
    if (pages_.empty()) return;
    current_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    // Ends a running slide without going through finishScroll, which is why no event is sent for
    // it.
    scrolling_ = false;
    setOffset(offsetForPage(current_));
}

void PageView::scrollToPage(int index, float seconds) {
    if (pages_.empty()) return;
    current_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    // Starting from the present position lets a new target take over in the middle of a slide, or
    // after a drag, without a jump.
    scrollFrom_ = container_->getPositionX();
    scrollTo_ = offsetForPage(current_);
    scrollTime_ = 0;
    scrollDuration_ = seconds;
    scrolling_ = true;
    if (seconds <= 0) {
        setOffset(scrollTo_);
        finishScroll();
        return;
    }
    scheduleUpdate();
}

void PageView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void PageView::update(float dt) {
    if (!scrolling_) return;
    scrollTime_ += dt;
    // A small tolerance so that 0.3 s of 1/60 s frames ends in the 18th frame.
    if (scrollTime_ >= scrollDuration_ - 1e-4f) {
        setOffset(scrollTo_);
        finishScroll();
        return;
    }
    float t = scrollTime_ / scrollDuration_;
    // At half the time this gives 1 - 0.5 * 0.5 = 0.75, three quarters of the way.
    float eased = 1.0f - (1.0f - t) * (1.0f - t);  // slows down towards the page
    setOffset(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased);
}

void PageView::finishScroll() {
    scrolling_ = false;
    // The callback may release the last other reference to this view; keep holds it until the call
    // returns. scrolling_ is cleared beforehand, so the callback can start another slide.
    RefPtr<PageView> keep(this);
    if (callback_) callback_(this, EventType::TURNING);
}

// ---------------------------------------------------------------- dragging

float PageView::dragDistance(const Touch* touch) const { return touch->getLocation().x - touch->getStartLocation().x; }

void PageView::onDragStarted() {
    scrolling_ = false;  // the finger holds the pages where they are
    // onDragMoved gets the whole distance since the touch went down, so it adds that to this fixed
    // offset and not to the current one.
    dragStartOffset_ = container_->getPositionX();
    dragStartTime_ = Director::instance().getTotalTime();
}

void PageView::onDragMoved(float dx) {
    // Three pages of 320 allow offsets from -640 to 0.
    float minOffset = offsetForPage(static_cast<int>(pages_.size()) - 1);
    setOffset(std::clamp(dragStartOffset_ + dx, minOffset, 0.0f));
}

void PageView::onDragEnded(const Touch* touch, bool moved) {
    float w = getContentSize().width;
    if (!moved) {
        // A tap: finish a slide the finger interrupted, if any.
        if (container_->getPositionX() != offsetForPage(current_)) scrollToPage(current_);
        return;
    }
    float dx = dragDistance(touch);
    double elapsed = Director::instance().getTotalTime() - dragStartTime_;
    // With the default speed, 40 points in 0.04 s (1000 per second) is a flick. A release with no
    // time elapsed counts as fast enough, which also avoids dividing by zero.
    bool flick = std::fabs(dx) >= kFlickMinDistance && (elapsed <= 0 || std::fabs(dx) / elapsed >= flickSpeed_);
    // The page nearest to where the drag started from, then one further if far or fast enough.
    int from = w > 0 ? static_cast<int>(std::lround(-dragStartOffset_ / w)) : current_;
    // from comes from the offset because current_ may name a page that an interrupted slide had
    // not reached: caught at -100 with a width of 320, it is page 0.
    int target = from;
    if (dx < 0 && (-dx > w * 0.25f || flick)) target = from + 1;
    else if (dx > 0 && (dx > w * 0.25f || flick)) target = from - 1;
    // target can be -1 or one past the last page here; scrollToPage clamps it.
    scrollToPage(target);
}

}  // namespace ui
}  // namespace kiln
