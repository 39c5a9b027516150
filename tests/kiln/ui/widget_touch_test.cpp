// Touch semantics of widgets: what is hit, what is reported, who wins.
#include <functional>

#include "kiln/events/event_dispatcher.h"
#include "kiln/ui/button.h"
#include "kiln/ui/layout.h"
#include "kiln/ui/list_view.h"
#include "kiln/ui/page_view.h"
#include "ui_fixture.h"

namespace kiln::uitest {
namespace {

using ui::Widget;

// The tests share one pattern: put widgets in the scene, attach an EventTrace, feed touches in,
// then compare the trace with the letters expected. Later touches add to the same trace, so a test
// that taps twice sees both taps in it.
class WidgetTouchTest : public UiTest {};

// A 100 x 100 widget centred on (200, 200): the square 150..250.
struct GestureCase {
    const char* what;
    // A two-point path sends no move, because only the points strictly between the first and the
    // last are sent as moves.
    std::vector<Vec2> path;  // began, moves..., ended
    // One letter per event in the order of arrival: B for began, M for moved, E for ended, C for
    // canceled. An empty string means the widget heard nothing.
    const char* expected;
};

TEST_F(WidgetTouchTest, EndedOnlyWhenTheTouchEndsInside) {
    // The widget covers 150..250 on both axes. So (150, 250) is a corner and still counts as
    // inside, while (260, 200) lies 10 past the right edge and turns the release into a cancel.
    // Moves outside are still reported, and only the place of the release decides between E and C.
    const GestureCase cases[] = {
        {"tap inside", {{200, 200}, {200, 200}}, "BE"},
        {"tap on the edge counts", {{150, 250}, {150, 250}}, "BE"},
        {"began outside", {{100, 100}, {200, 200}}, ""},
        {"moved out and released outside", {{200, 200}, {300, 200}, {300, 200}}, "BMC"},
        {"released outside without a move", {{200, 200}, {260, 200}}, "BC"},
        {"moved out and back in", {{200, 200}, {300, 200}, {210, 210}, {210, 210}}, "BMME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Widget* w = addTouchWidget({200, 200}, {100, 100});
        EventTrace trace;
        trace.attach(w);
        touchBegin(c.path.front());
        // Writing i + 1 < size() avoids subtracting from an unsigned size. Four points give i = 1
        // and 2, so two moves; two points give none.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) touchMove(c.path[i]);
        touchEnd(c.path.back());
        EXPECT_EQ(trace.events, c.expected);
        EXPECT_FALSE(w->isHighlighted());
        // Each case adds its own widget, so the old one has to go or it would lie under the next
        // case's touches.
        w->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, HighlightedWhilePressedAndInside) {
    Widget* w = addTouchWidget({200, 200}, {100, 100});
    touchBegin({200, 200});
    EXPECT_TRUE(w->isHighlighted());
    // At x 400 the touch has left the square 150..250. The highlight drops, but the touch still
    // belongs to the widget, so coming back inside lights it again.
    touchMove({400, 200});
    EXPECT_FALSE(w->isHighlighted());
    touchMove({200, 210});
    EXPECT_TRUE(w->isHighlighted());
    touchEnd({200, 210});
    EXPECT_FALSE(w->isHighlighted());
    // The began position stays at the first contact although the touch has moved twice since.
    EXPECT_EQ(w->getTouchBeganPosition(), Vec2(200, 200));
    EXPECT_EQ(w->getTouchEndPosition(), Vec2(200, 210));
}

TEST_F(WidgetTouchTest, ClickListenerOnlyForATapThatEndsInside) {
    Widget* w = addTouchWidget({200, 200}, {100, 100});
    int clicks = 0;
    w->addClickEventListener([&clicks](Ref*) { ++clicks; });
    tap({200, 200});
    touchBegin({200, 200});
    // This touch begins on the widget but ends far outside it, so the count stays at the one click
    // made by the tap.
    touchEnd({400, 400});
    EXPECT_EQ(clicks, 1);
}

// The widget under test sits over a back widget that records whether the touch reached it.
struct HitCase {
    const char* what;
    // A null setup marks the off-and-on case, the one case in which the front widget is expected
    // to take the touch.
    std::function<void(Widget* front, Widget* parent)> setup;
};

TEST_F(WidgetTouchTest, WidgetsThatCannotBeHitLetTheTouchThrough) {
    const HitCase cases[] = {
        {"disabled", [](Widget* w, Widget*) { w->setEnabled(false); }},
        {"hidden", [](Widget* w, Widget*) { w->setVisible(false); }},
        {"parent hidden", [](Widget*, Widget* p) { p->setVisible(false); }},
        {"parent widget disabled", [](Widget*, Widget* p) { p->setEnabled(false); }},
        {"touch off", [](Widget* w, Widget*) { w->setTouchEnabled(false); }},
        {"touch off and on again is hit", nullptr},
        {"removed from the scene", [](Widget*, Widget* p) { p->removeFromParent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The back widget covers 50..350 on both axes, so a tap at (200, 200) that the front
        // widget does not take lands here.
        Widget* back = addTouchWidget({200, 200}, {300, 300});
        Widget* parent = Widget::create();  // a container widget without touch
        parent->setContentSize({640, 960});
        // With its anchor at the origin, the parent's local space lines up with the scene's, so
        // the front widget's (200, 200) is also (200, 200) in the world.
        parent->setAnchorPoint({0, 0});
        // One case takes the parent out of the scene before the tap. This reference keeps it, and
        // the front widget under it, alive until the case is over.
        RefPtr<Widget> keepParent(parent);
        scene_->addChild(parent, 1);
        Widget* front = addTouchWidget({200, 200}, {100, 100}, parent);
        EventTrace backTrace, frontTrace;
        backTrace.attach(back);
        frontTrace.attach(front);
        bool expectFrontHit = c.setup == nullptr;
        if (c.setup) c.setup(front, parent);
        else front->setTouchEnabled(false), front->setTouchEnabled(true);
        tap({200, 200});
        EXPECT_EQ(frontTrace.events, expectFrontHit ? "BE" : "");
        // The two expectations are opposites: exactly one of the widgets gets the whole tap.
        EXPECT_EQ(backTrace.events, expectFrontHit ? "" : "BE");
        back->removeFromParent();
        parent->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, SwallowingStopsTheWidgetsBehind) {
    Widget* back = addTouchWidget({200, 200}, {100, 100});
    Widget* front = addTouchWidget({200, 200}, {100, 100});
    EventTrace backTrace, frontTrace;
    backTrace.attach(back);
    frontTrace.attach(front);
    tap({200, 200});
    EXPECT_EQ(frontTrace.events, "BE");
    EXPECT_EQ(backTrace.events, "");

    front->setSwallowTouches(false);
    tap({200, 200});
    EXPECT_EQ(frontTrace.events, "BEBE");
    // The traces run on from the first tap, so the front widget now shows two taps and the back
    // widget its first.
    EXPECT_EQ(backTrace.events, "BE");
}

struct OrderCase {
    const char* what;
    // secondZ orders the second widget among the scene's children, or within the first widget when
    // it is a child of that one.
    int firstZ, secondZ;
    bool secondIsChildOfFirst;
    const char* winner;  // "first" or "second"
};

TEST_F(WidgetTouchTest, TheFrontMostWidgetWins) {
    const OrderCase cases[] = {
        {"same z: the later sibling is drawn on top", 0, 0, false, "second"},
        {"higher z wins although added first", 5, 0, false, "first"},
        {"a child is drawn over its parent", 0, 0, true, "second"},
        {"a child with negative z is drawn under its parent", 0, -1, true, "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Widget* first = addTouchWidget({200, 200}, {100, 100}, nullptr, c.firstZ);
        Widget* second = Widget::create();
        // Both widgets are held because removing the first also takes a child second out of the
        // scene, and the second is still used after that.
        RefPtr<Widget> keepFirst(first), keepSecond(second);
        second->setContentSize({100, 100});
        second->setTouchEnabled(true);
        if (c.secondIsChildOfFirst) {
            // Local (50, 50) is the middle of the 100 x 100 parent, which is (200, 200) in the
            // world. Both widgets then cover the same square, and only the drawing order can
            // decide the winner.
            second->setPosition({50, 50});
            first->addChild(second, c.secondZ);
        } else {
            second->setPosition({200, 200});
            scene_->addChild(second, c.secondZ);
        }
        stepFrames(1);
        EventTrace t1, t2;
        t1.attach(first);
        t2.attach(second);
        tap({200, 200});
        // The winner is a char pointer, so it is wrapped in a string to compare the text and not
        // the addresses.
        EXPECT_EQ(t1.events, std::string(c.winner) == "first" ? "BE" : "");
        EXPECT_EQ(t2.events, std::string(c.winner) == "second" ? "BE" : "");
        first->removeFromParent();
        // A child second still has the first as its parent here, since removing the first from the
        // scene does not take its own children off it.
        if (second->getParent()) second->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, HitTestFollowsRotationAndScale) {
    Widget* w = addTouchWidget({300, 300}, {200, 20});
    w->setRotation(90);  // now 20 wide and 200 high
    // Turned by 90 degrees, the widget covers x 290..310 and y 200..400, so 80 up is a hit and 80
    // to the right is a miss.
    EXPECT_TRUE(w->hitTest({300, 380}));
    EXPECT_FALSE(w->hitTest({380, 300}));
    w->setRotation(0);
    w->setScale(0.5f);  // 100 x 10
    // At half scale it covers x 250..350 and y 295..305, so x 340 is inside and x 360 is not.
    EXPECT_TRUE(w->hitTest({340, 300}));
    EXPECT_FALSE(w->hitTest({360, 300}));
}

TEST_F(WidgetTouchTest, DisablingDuringATouchCancelsItsEnd) {
    Widget* w = addTouchWidget({200, 200}, {100, 100});
    EventTrace trace;
    trace.attach(w);
    touchBegin({200, 200});
    // The release is inside the widget, yet it must not count as an end. The trace is read only
    // after the release, so the test leaves open whether the cancel comes now or then.
    w->setEnabled(false);
    touchEnd({200, 200});
    EXPECT_EQ(trace.events, "BC");
}

TEST_F(WidgetTouchTest, AWidgetTakenOffTheSceneDuringATouchDoesNotAct) {
    Widget* w = addTouchWidget({200, 200}, {100, 100});
    // The reference keeps the widget alive once the scene has let go of it.
    RefPtr<Widget> keep(w);
    EventTrace trace;
    trace.attach(w);
    touchBegin({200, 200});
    w->removeFromParent();
    touchEnd({200, 200});
    EXPECT_EQ(trace.events, "BC");
}

TEST_F(WidgetTouchTest, TurningTouchOffDuringATouchEndsItSilently) {
    Widget* w = addTouchWidget({200, 200}, {100, 100});
    EventTrace trace;
    trace.attach(w);
    touchBegin({200, 200});
    // Unlike disabling, which reports a cancel, this leaves the listener with the B alone: no
    // move, no end and no cancel follow.
    w->setTouchEnabled(false);
    touchMove({210, 200});
    touchEnd({210, 200});
    EXPECT_EQ(trace.events, "B");
    EXPECT_FALSE(w->isHighlighted());
}

TEST_F(WidgetTouchTest, CancelledTouchesAreReportedAsCanceled) {
    Widget* w = addTouchWidget({200, 200}, {100, 100});
    EventTrace trace;
    trace.attach(w);
    touchBegin({200, 200});
    EventDispatcher::instance().cancelAllTouches();
    EXPECT_EQ(trace.events, "BC");
}

TEST_F(WidgetTouchTest, ACallbackMayRemoveItsOwnWidget) {
    Widget* w = addTouchWidget({200, 200}, {100, 100});
    int calls = 0;
    w->addTouchEventListener([&calls](Ref* sender, Widget::TouchEventType) {
        ++calls;
        // The listener removes the widget while the widget is still reporting to it. The test
        // holds no reference, so w must not be used after touchBegin.
        static_cast<Widget*>(sender)->removeFromParent();
    });
    touchBegin({200, 200});
    // Draining lets go of what the pool still holds, so that the release below comes after the
    // widget's last references are dropped.
    AutoreleasePool::instance().drain();
    touchEnd({200, 200});  // the widget is gone; nothing more is reported
    EXPECT_EQ(calls, 1);
}

TEST_F(WidgetTouchTest, ClippingPanelsKeepTouchesOffWhatTheyHide) {
    auto* panel = ui::Layout::create();
    panel->setContentSize({100, 100});
    panel->setPosition({100, 100});  // covers 100..200
    panel->setClippingEnabled(true);
    scene_->addChild(panel);
    // The position is local to the panel: (100, 100) plus (100, 50) puts the centre at world (200,
    // 150). The right half of the widget sticks out of the panel, which gives one spot inside the
    // clip and one outside.
    Widget* inside = addTouchWidget({100, 50}, {100, 40}, panel);  // world x 150..250, y 130..170
    EventTrace trace;
    trace.attach(inside);
    tap({230, 150});  // on the widget, but outside the panel
    EXPECT_EQ(trace.events, "");
    tap({170, 150});  // on the widget and inside the panel
    EXPECT_EQ(trace.events, "BE");
    panel->setClippingEnabled(false);
    // This is the same point that missed before, and only the clipping has changed.
    tap({230, 150});
    EXPECT_EQ(trace.events, "BEBE");
}

TEST_F(WidgetTouchTest, ButtonsShowPressedAndDimmedStates) {
    auto* button = ui::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({80, 40});
    button->setPosition({200, 200});
    scene_->addChild(button);
    // A button takes touches from the start, whereas a plain Widget has to be switched on with
    // setTouchEnabled.
    EXPECT_TRUE(button->isTouchEnabled());
    // The states seen here are 0 at rest, 1 while pressed and 2 when disabled.
    EXPECT_EQ(button->getDisplayState(), 0);
    touchBegin({200, 200});
    EXPECT_EQ(button->getDisplayState(), 1);
    touchEnd({200, 200});
    button->setEnabled(false);
    EXPECT_FALSE(button->isBright());
    EXPECT_EQ(button->getDisplayState(), 2);
    button->setEnabled(true);
    // Disabling dims the button as well, but dimming alone does not disable it, so the tap below
    // still gets through.
    button->setBright(false);  // dimmed but still touchable
    EventTrace trace;
    trace.attach(button);
    tap({200, 200});
    EXPECT_EQ(trace.events, "BE");
}

TEST_F(WidgetTouchTest, SeekFindsWidgetsAnywhereInTheTree) {
    // The root never joins a scene, so the search has to work on a detached tree.
    auto* root = ui::Layout::create();
    root->setName("root");
    auto* panel = ui::Layout::create();
    panel->setName("Panel_A");
    root->addChild(panel);
    auto* deep = ui::Button::create();
    deep->setName("Button_Deep");
    deep->setTag(7);
    panel->addChild(deep);
    auto* pages = ui::PageView::create();
    pages->setContentSize({100, 100});
    auto* page = ui::Layout::create();
    page->setName("Panel_Page_1");
    pages->addPage(page);
    root->addChild(pages);
    auto* list = ui::ListView::create();
    auto* item = Widget::create();
    item->setName("Item");
    list->pushBackCustomItem(item);
    root->addChild(list);

    EXPECT_EQ(ui::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(ui::seekWidgetByName(root, "Button_Deep"), deep);
    EXPECT_EQ(ui::Helper::seekWidgetByName(root, "Panel_Page_1"), page);
    EXPECT_EQ(root->seekByName("Item"), item);
    EXPECT_EQ(ui::seekWidgetByTag(root, 7), deep);
    // An unknown name and a null root both give null.
    EXPECT_EQ(ui::seekWidgetByName(root, "Nope"), nullptr);
    EXPECT_EQ(ui::seekWidgetByName(nullptr, "root"), nullptr);
    // The widget parent of a page or item is the page view or list it was added to.
    EXPECT_EQ(page->getWidgetParent(), pages);
    EXPECT_EQ(item->getWidgetParent(), list);
}

}  // namespace
}  // namespace kiln::uitest
