// PageView: turning by code and by swipe, the turning event, what is shown and hit.
#include "kiln/ui/button.h"
#include "kiln/ui/page_view.h"
#include "ui_fixture.h"

namespace kiln::uitest {
namespace {

using ui::Layout;
using ui::PageView;

// A 400 x 300 view at (100, 100) with three named pages.
class PageViewTest : public UiTest {
protected:
    // The base set-up has to run first, because it creates scene_, which the view joins at the
    // end.
    void SetUp() override {
        UiTest::SetUp();
        view = PageView::create();
        view->setContentSize({400, 300});
        view->setPosition({100, 100});
        for (int i = 0; i < 3; ++i) {
            // The pages get no size of their own; they take it from the view, as the first test
            // checks.
            Layout* page = Layout::create();
            page->setName("Page_" + std::to_string(i));
            view->addPage(page);
        }
        // Stores the index the view reports while the event fires, so the tests also see whether
        // the index is already up to date at that moment.
        view->addEventListener([this](Ref*, PageView::EventType) { turnedTo.push_back(view->getCurrentPageIndex()); });
        scene_->addChild(view);
    }
    // Horizontal shift of the row of pages: 0 on page 0, then -400 for each page further on.
    float offset() const { return view->getInnerContainer()->getPositionX(); }

    PageView* view = nullptr;
    // One entry for each turning event, in order. The tests clear it between cases.
    std::vector<int> turnedTo;
};

// Page i sits at x = 400 x i inside the inner container, so turning a page means moving just the
// container.
TEST_F(PageViewTest, PagesTakeTheViewSizeAndSitSideBySide) {
    ASSERT_EQ(view->getPageCount(), 3u);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->getPage(i)->getContentSize(), Size(400, 300));
        EXPECT_EQ(view->getPage(i)->getPosition(), Vec2(400.0f * i, 0));
    }
    // With three pages, index 3 is the first one out of range, and it gives null.
    EXPECT_EQ(view->getPage(3), nullptr);
}

// The index changes as soon as the slide starts, the container moves over the following frames,
// and the event comes once it has arrived.
TEST_F(PageViewTest, ScrollToPageSlidesForThreeTenthsOfASecondThenReportsOnce) {
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_TRUE(view->isScrolling());
    // 17 frames are about 0.283 s, just short of the end: the offset must lie strictly between
    // start and target and no event may have fired.
    stepFrames(17);
    EXPECT_TRUE(turnedTo.empty());
    EXPECT_LT(offset(), 0);
    EXPECT_GT(offset(), -800);
    stepFrames(1);  // 18 frames of 1/60 s
    EXPECT_EQ(turnedTo, std::vector<int>{2});
    EXPECT_FALSE(view->isScrolling());
    EXPECT_FLOAT_EQ(offset(), -800);
    // Half a second more at rest must not repeat the event.
    stepFrames(30);
    EXPECT_EQ(turnedTo.size(), 1u);
}

// Both ways of choosing a page bring the index into range: 9 becomes 2 and -4 becomes 0. They
// differ in that the jump is immediate and silent.
TEST_F(PageViewTest, ScrollToPageClampsAndJumpsWithoutAnEvent) {
    view->scrollToPage(9);
    stepFrames(20);
    EXPECT_EQ(turnedTo, std::vector<int>{2});
    view->setCurrentPageIndex(-4);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(offset(), 0);
    // Still the one event from the slide; the jump added none.
    EXPECT_EQ(turnedTo.size(), 1u);
}

struct SwipeCase {
    const char* what;
    int startPage;
    float dx;     // horizontal travel of the finger
    int steps;    // moves, one frame apart (0: all at once, a flick)
    int expectedPage;
};

// The view is 400 wide, so a quarter is 100: 120 turns the page and 80 does not. A flick covers
// its distance in one frame, where 50 is enough and 20 is not. At either end the row snaps back.
TEST_F(PageViewTest, SwipesTurnOnePageWhenLongOrFastEnough) {
    const SwipeCase cases[] = {
        {"slow drag over a quarter to the left", 0, -120, 20, 1},
        {"slow drag under a quarter snaps back", 0, -80, 20, 0},
        {"slow drag to the right goes back a page", 1, 150, 20, 0},
        {"a long drag turns only one page", 0, -390, 30, 1},
        {"a quick short flick turns", 1, -50, 1, 2},
        {"a flick needs some travel", 1, -20, 1, 1},
        {"no page before the first", 0, 200, 20, 0},
        {"no page after the last", 2, -200, 20, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The jump comes before the clearing, so turnedTo holds just what the swipe itself causes.
        view->setCurrentPageIndex(c.startPage);
        turnedTo.clear();
        Vec2 from(300, 250);
        // At least one step, since with 0 steps drag would send no move at all, just a press and a
        // release.
        drag(from, from + Vec2(c.dx, 0), std::max(c.steps, 1));
        // The slide takes 18 frames, so after 20 it has come to rest.
        stepFrames(20);
        EXPECT_EQ(view->getCurrentPageIndex(), c.expectedPage);
        // The event also fires when the page snaps back, and then carries the index of the page
        // that was never left.
        EXPECT_EQ(turnedTo, std::vector<int>{c.expectedPage});
        EXPECT_FLOAT_EQ(offset(), -400.0f * c.expectedPage);
    }
}

// Two separate switches. The drag of 200 would turn the page if either were ignored, and with one
// of them off there is not even a snap-back event.
TEST_F(PageViewTest, SwipeOffOrTouchOffLeavesThePageAlone) {
    view->setSwipeEnabled(false);
    drag({300, 250}, {100, 250}, 10);
    stepFrames(20);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    view->setSwipeEnabled(true);
    view->setTouchEnabled(false);
    drag({300, 250}, {100, 250}, 10);
    stepFrames(20);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_TRUE(turnedTo.empty());
    EXPECT_FLOAT_EQ(offset(), 0);
}

// The page view can claim a touch that began on a child. The button then gets a cancel, so a swipe
// across it does not count as a click.
TEST_F(PageViewTest, ASwipeThatStartsOnAButtonTurnsThePageAndCancelsTheButton) {
    auto* button = ui::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({100, 100});
    button->setPosition({200, 150});  // the middle of page 0: world (300, 250)
    view->getPage(0)->addChild(button);
    EventTrace trace;
    trace.attach(button);
    drag({300, 250}, {100, 250}, 10);
    stepFrames(20);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(trace.events.front(), 'B');
    EXPECT_EQ(trace.events.back(), 'C');
    // An E anywhere in the trace would mean that the button was clicked and the page turned by the
    // same gesture.
    EXPECT_EQ(trace.events.find('E'), std::string::npos);

    // A tap on a button of the current page still reaches it.
    view->setCurrentPageIndex(0);
    trace.events.clear();
    tap({300, 250});
    EXPECT_EQ(trace.events, "BE");
}

// The page view learns of a touch on a child just when that child passes its events on. The same
// widget is tried both ways, so the flag is the one difference.
TEST_F(PageViewTest, OnlyAWidgetThatHandsItsTouchesOnLetsTheDragTurnThePage) {
    // Nearly all of page 0 (world 110..490 x 110..390) under one widget.
    Widget* handle = addTouchWidget({200, 150}, {380, 280}, view->getPage(0));
    EventTrace trace;
    trace.attach(handle);
    for (bool handsOn : {true, false}) {
        SCOPED_TRACE(handsOn ? "hands its touches on" : "keeps them");
        view->setCurrentPageIndex(0);
        turnedTo.clear();
        trace.events.clear();
        handle->setPropagateTouchEvents(handsOn);
        // Ending on the widget matters for the second round: a release on it gives E, while C
        // would mean that the touch had been taken away.
        drag({450, 250}, {250, 250}, 10);  // half the width, and it ends on the widget
        stepFrames(20);
        EXPECT_EQ(view->getCurrentPageIndex(), handsOn ? 1 : 0);
        // When the widget keeps its touches, the page view never starts a swipe, so there is no
        // snap-back event either.
        EXPECT_EQ(turnedTo, handsOn ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(trace.events.back(), handsOn ? 'C' : 'E');
    }
}

// A page outside the view must not take touches, whether it is cut off by clipping or hidden. The
// widget is at 100 + 400 + 200 = 700, while the view ends at x = 500.
TEST_F(PageViewTest, PagesOutsideTheViewAreNotHitAndHiddenWithoutClipping) {
    auto* onPage1 = addTouchWidget({200, 150}, {100, 100}, view->getPage(1));  // world (700, 250) on page 0
    EventTrace trace;
    trace.attach(onPage1);
    tap({700, 250});
    EXPECT_EQ(trace.events, "");  // clipped away
    // With clipping on, pages off to the side stay visible as far as their flag goes.
    EXPECT_TRUE(view->getPage(1)->isVisible());

    // Without clipping nothing cuts the neighbours off, so the pages away from the current one are
    // made invisible instead.
    view->setClippingEnabled(false);
    view->setCurrentPageIndex(0);
    EXPECT_TRUE(view->getPage(0)->isVisible());
    EXPECT_FALSE(view->getPage(1)->isVisible());
    tap({700, 250});
    EXPECT_EQ(trace.events, "");
    view->scrollToPage(1);
    stepFrames(5);  // mid-slide both pages show
    EXPECT_TRUE(view->getPage(0)->isVisible());
    EXPECT_TRUE(view->getPage(1)->isVisible());
    // 25 frames in all, past the 18 of the slide, so the page that was left is hidden again.
    stepFrames(20);
    EXPECT_FALSE(view->getPage(0)->isVisible());
    // Page 1 now fills the view, which puts its widget at 100 + 200 = 300.
    tap({300, 250});
    EXPECT_EQ(trace.events, "BE");
}

// Changes to the row must move the other pages along and keep the current index valid.
TEST_F(PageViewTest, InsertingAndRemovingPagesKeepsTheRowInOrder) {
    Layout* first = Layout::create();
    first->setName("First");
    view->insertPage(first, 0);
    ASSERT_EQ(view->getPageCount(), 4u);
    EXPECT_EQ(view->getPage(0), first);
    EXPECT_EQ(view->getPage(1)->getName(), "Page_0");
    // The last page has moved one place to the right: 3 x 400 = 1200.
    EXPECT_EQ(view->getPage(3)->getPosition(), Vec2(1200, 0));

    view->setCurrentPageIndex(3);
    // Removes the current page, which is also the last one; the index falls back to the new last
    // page.
    view->removePageAtIndex(3);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    view->removePage(first);
    EXPECT_EQ(view->getPage(0)->getName(), "Page_0");
    EXPECT_EQ(view->getPage(0)->getPosition(), Vec2(0, 0));

    // A page that already belongs to another parent is refused with a log line. The count stays at
    // the two left after the removals: Page_0 and Page_1.
    Layout* taken = Layout::create();
    scene_->addChild(taken);
    view->addPage(taken);  // already has a parent
    EXPECT_EQ(view->getPageCount(), 2u);
    EXPECT_TRUE(logged({"already has a parent"}));

    view->removeAllPages();
    // With no pages left there is no valid index, and -1 says so.
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    view->scrollToPage(1);  // nothing to scroll to
    stepFrames(20);
    // Covers the whole test: inserting, removing and jumping do not report a turn.
    EXPECT_TRUE(turnedTo.empty());
}

}  // namespace
}  // namespace kiln::uitest
