#pragma once
// Horizontal pages the size of the view, side by side in an inner container.
// scrollToPage slides there in 0.3 s of game time (frame by frame, so exact
// under the stepped clock); when a slide ends the TURNING event is sent (also
// after a swipe that snapped back to the same page). With swiping on and touch
// enabled, a drag of more than a quarter of the width, or a quick flick,
// turns one page; the drag also works when it starts on a widget inside a page.
//
// The view clips its pages by default. With clipping off, pages that do not
// overlap the view are hidden instead (so a picture dragged out of the
// current page stays visible).
#include <functional>
#include <vector>

#include "kiln/ui/scrolling_layout.h"

namespace kiln {
namespace ui {

class PageView : public ScrollingLayout {
public:
    enum class EventType { TURNING };
    using PageViewCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float kTurnDuration = ui_settings::kPageTurnSeconds;

    static PageView* create();
    PageView();

    // Pages take the view's size. Adding a page that is already in a tree is refused (logged).
    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Layout*>& getPages() const { return pages_; }
    size_t getPageCount() const { return pages_.size(); }
    Layout* getPage(int index) const;
    Node* getInnerContainer() const { return container_; }

    // The page the view shows or is sliding to; -1 without pages.
    int getCurrentPageIndex() const { return current_; }
    // Jumps there at once (no event).
    void setCurrentPageIndex(int index);
    // Slides to the page (clamped to the pages there are).
    void scrollToPage(int index) { scrollToPage(index, kTurnDuration); }
    void scrollToPage(int index, float seconds);
    bool isScrolling() const { return scrolling_; }

    void setSwipeEnabled(bool on) { swipe_ = on; }
    bool isSwipeEnabled() const { return swipe_; }
    // A release faster than this (points per second) turns a page even when the drag was short.
    void setFlickSpeed(float pointsPerSecond) { flickSpeed_ = pointsPerSecond; }

    // Replaces the callback.
    void addEventListener(PageViewCallback callback) { callback_ = std::move(callback); }

    void setContentSize(const Size& size) override;
    void update(float dt) override;
    void onEnter() override;

protected:
    bool canStartDrag() const override { return swipe_ && !pages_.empty(); }
    float dragDistance(const Touch* touch) const override;
    void onDragStarted() override;
    void onDragMoved(float dx) override;
    void onDragEnded(const Touch* touch, bool moved) override;

private:
    void layoutPages();
    float offsetForPage(int index) const;
    void finishScroll();
    void setOffset(float x);
    void updatePageVisibility();

    Node* container_ = nullptr;  // a child, holds the pages
    std::vector<Layout*> pages_;  // retained by the container
    int current_ = -1;
    bool swipe_ = true;
    float flickSpeed_ = 800.0f;
    PageViewCallback callback_;

    bool scrolling_ = false;
    float scrollFrom_ = 0, scrollTo_ = 0, scrollTime_ = 0, scrollDuration_ = 0;
    float dragStartOffset_ = 0;
    double dragStartTime_ = 0;
};

}  // namespace ui
}  // namespace kiln
