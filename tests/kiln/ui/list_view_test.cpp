// ListView: stacking, margins, scrolling bounds, drags that start on items.
#include "kiln/ui/button.h"
#include "kiln/ui/list_view.h"
#include "ui_fixture.h"

namespace kiln::uitest {
namespace {

using ui::ListView;

// Builds lists of plain widgets in the running scene and converts item boxes, so the tests can
// state positions as seen through the view.
class ListViewTest : public UiTest {
protected:
    // A view at (100, 100) of `viewSize` with `count` items of `itemSize` and a margin of 10.
    ListView* makeList(ListView::Direction direction, Size viewSize, int count, Size itemSize) {
        auto* list = ListView::create();
        list->setDirection(direction);
        list->setContentSize(viewSize);
        list->setPosition({100, 100});
        list->setItemsMargin(10);
        for (int i = 0; i < count; ++i) {
            Widget* item = Widget::create();
            item->setContentSize(itemSize);
            item->setName("Item_" + std::to_string(i));
            list->pushBackCustomItem(item);
        }
        // The list must be in the running scene for injected touches to reach it.
        scene_->addChild(list);
        return list;
    }
    // An item's box in the list's own space.
    static Rect boxInList(ListView* list, Widget* item) {
        // The item's box is in the space of the inner container. Adding the container's position
        // brings it into the list's space, so the result moves as the list scrolls.
        Rect b = item->getBoundingBox();
        b.origin += list->getInnerContainer()->getPosition();
        return b;
    }
};

TEST_F(ListViewTest, VerticalItemsStackFromTheTopCentredAcross) {
    // Items of 100 in a view 250 high: the content is taller than the view, so the starting scroll
    // position matters.
    ListView* list = makeList(ListView::Direction::VERTICAL, {300, 250}, 5, {100, 100});
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 540));  // 5 x 100 + 4 x 10
    // Starts at the top: the first item's top edge at the view's top edge.
    EXPECT_EQ(boxInList(list, list->getItem(0)), Rect(100, 150, 100, 100));
    // One item and one margin lower: 150 - 100 - 10 = 40.
    EXPECT_EQ(boxInList(list, list->getItem(1)), Rect(100, 40, 100, 100));
    // y points up and the container's origin is its bottom edge, so showing the top means pushing
    // the container down by the surplus of 290.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 250 - 540));
}

TEST_F(ListViewTest, HorizontalItemsRunFromTheLeft) {
    ListView* list = makeList(ListView::Direction::HORIZONTAL, {250, 300}, 3, {100, 50});
    // 3 x 100 + 2 x 10 = 320 along the row. Across it the container takes the view's height.
    EXPECT_EQ(list->getInnerContainerSize(), Size(320, 300));
    // The row starts at x = 0 without scrolling, and each item is centred in the height: (300 -
    // 50) / 2 = 125.
    EXPECT_EQ(boxInList(list, list->getItem(0)), Rect(0, 125, 100, 50));
    // Two items and two margins along: 2 x 110 = 220. It ends at 320, past the view's right edge
    // at 250.
    EXPECT_EQ(boxInList(list, list->getItem(2)), Rect(220, 125, 100, 50));
}

// One drag on a fresh list; dragBy is the finger's travel in world units, y up.
struct ScrollCase {
    const char* what;
    ListView::Direction direction;
    Vec2 dragBy;
    Vec2 expectedPosition;  // of the inner container after the drag
};

TEST_F(ListViewTest, DraggingScrollsWithinBounds) {
    // Vertical: content 540 high in 250 -> y from -290 (top) to 0 (bottom).
    // Horizontal: content 540 wide in 250 -> x from 0 (left) to -290 (right).
    const ScrollCase cases[] = {
        {"vertical: up by 100", ListView::Direction::VERTICAL, {0, 100}, {0, -190}},
        {"vertical: up past the end stops at the bottom", ListView::Direction::VERTICAL, {0, 1000}, {0, 0}},
        {"vertical: down from the top stays", ListView::Direction::VERTICAL, {0, -100}, {0, -290}},
        {"vertical: sideways does nothing", ListView::Direction::VERTICAL, {150, 0}, {0, -290}},
        {"horizontal: left by 100", ListView::Direction::HORIZONTAL, {-100, 0}, {-100, 0}},
        {"horizontal: left past the end", ListView::Direction::HORIZONTAL, {-600, 0}, {-290, 0}},
        {"horizontal: right from the start stays", ListView::Direction::HORIZONTAL, {100, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool vertical = c.direction == ListView::Direction::VERTICAL;
        // Five items of 100 with four margins of 10 give 540 along either axis, so both directions
        // share the scroll range of 290.
        ListView* list = makeList(c.direction, vertical ? Size(300, 250) : Size(250, 300), 5,
                                  vertical ? Size(100, 100) : Size(100, 100));
        // The drag starts inside the view in both shapes. The content follows the finger one to
        // one: from -290, a drag of 100 upwards ends at -190, with no travel lost at the start.
        drag({200, 200}, Vec2(200, 200) + c.dragBy, 10);
        EXPECT_EQ(list->getInnerContainerPosition(), c.expectedPosition);
        // The next case puts its list in the same place, so this one has to leave the scene or
        // both would lie under the same touches.
        list->removeFromParent();
    }
}

// Two items need 2 x 100 + 10 = 210 in a view of 500, which leaves nothing to scroll.
TEST_F(ListViewTest, AShortListDoesNotScroll) {
    ListView* list = makeList(ListView::Direction::VERTICAL, {300, 500}, 2, {100, 100});
    Vec2 before = list->getInnerContainerPosition();
    drag({200, 200}, {200, 400}, 10);
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition(), before);
    // The container never gets smaller than the view. Equal sizes make the scroll range zero, and
    // that is why the drag and the jump change nothing.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 500));
}

// The jumps take effect at once; no frame is stepped before the position is read.
TEST_F(ListViewTest, JumpsGoToEitherEnd) {
    ListView* list = makeList(ListView::Direction::VERTICAL, {300, 250}, 5, {100, 100});
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
    list->jumpToTop();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -290));
    list->setInnerContainerPosition({0, 500});  // clamped
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));

    ListView* row = makeList(ListView::Direction::HORIZONTAL, {250, 300}, 5, {100, 100});
    row->jumpToRight();
    // The far end of a row is at 250 - 540 = -290, since the content moves left to show its right
    // end.
    EXPECT_EQ(row->getInnerContainerPosition(), Vec2(-290, 0));
    row->jumpToLeft();
    EXPECT_EQ(row->getInnerContainerPosition(), Vec2(0, 0));
}

// A touch goes to the item first and is taken over by the list once it turns into a drag, while a
// small movement stays with the item.
TEST_F(ListViewTest, ADragThatStartsOnAnItemScrollsAndCancelsTheItem) {
    // Zero items, so the empty item size is not used; the buttons are added below instead.
    ListView* list = makeList(ListView::Direction::VERTICAL, {300, 250}, 0, {});
    std::vector<ui::Button*> buttons;
    for (int i = 0; i < 5; ++i) {
        auto* b = ui::Button::create();
        // Turned off so that the size set next holds and is not adapted to a picture. The buttons
        // then span the full width of the view.
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize({300, 100});
        list->pushBackCustomItem(b);
        buttons.push_back(b);
    }
    EventTrace trace;
    trace.attach(buttons[0]);  // at the top of the view: world y 250..350
    drag({250, 300}, {250, 360}, 10);
    // The finger moved up by 60: -290 + 60 = -230.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -230));
    // The button hears of the touch before the list claims it, so it must also be told of the
    // loss. Ending with C instead of E means that no click is reported.
    EXPECT_EQ(trace.events.front(), 'B');
    EXPECT_EQ(trace.events.back(), 'C');

    // The first item is now at world y 310..410, but the view ends at 350.
    trace.events.clear();
    // y = 400 lies on the button's box but above the view's top edge at 350, so the part that is
    // scrolled out must not react.
    tap({250, 400});
    EXPECT_EQ(trace.events, "");
    touchBegin({250, 330});  // a small move is still a tap
    touchMove({250, 334});
    touchEnd({250, 334});
    // The 4 units of travel are passed on to the button as a move, yet they are too few to count
    // as a drag, so it still ends in E.
    EXPECT_EQ(trace.events, "BME");
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -230));
}

// Each insertion or removal must update indices, container size and positions without a frame in
// between.
TEST_F(ListViewTest, InsertingAndRemovingItemsLaysOutAgain) {
    ListView* list = makeList(ListView::Direction::VERTICAL, {300, 250}, 3, {100, 100});
    Widget* extra = Widget::create();
    extra->setContentSize({50, 50});
    list->insertCustomItem(extra, 1);
    EXPECT_EQ(list->getIndex(extra), 1);
    EXPECT_EQ(list->getItems().size(), 4u);
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 380));  // 100 + 50 + 100 + 100 + 3 x 10
    // Down from the top at 250: item 0 takes 100, the margin 10 and this item 50, together 160.
    // Across: (300 - 50) / 2 = 125.
    EXPECT_EQ(boxInList(list, extra), Rect(125, 250 - 160, 50, 50));

    list->removeItem(0);
    EXPECT_EQ(list->getIndex(extra), 0);
    // Now the topmost item, so its lower edge is at 250 - 50 = 200.
    EXPECT_EQ(boxInList(list, extra), Rect(125, 200, 50, 50));
    list->removeLastItem();
    EXPECT_EQ(list->getItems().size(), 2u);
    // An index past the end is ignored and the list stays as it was.
    list->removeItem(7);  // no such item
    EXPECT_EQ(list->getItems().size(), 2u);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getIndex(extra), -1);
}

}  // namespace
}  // namespace kiln::uitest
