// LayoutReader: what a layout file builds, and how bad layouts are reported.
#include "kiln/ui/button.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/layout.h"
#include "kiln/ui/layout_reader.h"
#include "kiln/ui/list_view.h"
#include "kiln/ui/loading_bar.h"
#include "kiln/ui/page_view.h"
#include "kiln/ui/text.h"
#include "ui_fixture.h"

namespace kiln::uitest {
namespace {

using ui::LayoutReader;

// Adds one helper to the shared fixture. The tests here load a layout from a file or an inline
// string, then read the finished tree back widget by widget.
class LayoutReaderTest : public UiTest {
protected:
    // Typed lookup by name. Both checks are non-fatal, so a missing or wrongly typed widget is
    // reported and then returned as null, and the caller must expect that.
    template <class T>
    T* find(Widget* root, const std::string& name) {
        Widget* w = ui::seekWidgetByName(root, name);
        EXPECT_NE(w, nullptr) << name;
        T* typed = dynamic_cast<T*>(w);
        // A widget that was not found has already failed the check above, so null passes here and
        // one missing name gives one failure, not two.
        EXPECT_TRUE(w == nullptr || typed != nullptr) << name << " has the wrong type";
        return typed;
    }
};

// Walks a layout that uses most widget types and checks fields whose values differ from the
// defaults, so a field that is skipped shows up as a wrong value.
TEST_F(LayoutReaderTest, AGoodLayoutBuildsTheWholeTree) {
    RefPtr<Widget> root(LayoutReader::load("layouts/good.json"));
    ASSERT_TRUE(root);
    EXPECT_EQ(LayoutReader::getLastProblemCount(), 0);
    // front() is undefined on an empty vector, hence the guard. The message is built just when the
    // check fails.
    EXPECT_EQ(problemLines(), 0u) << (log_.empty() ? "" : log_.front());

    // Another view of the same object as root, which keeps the reference. The cast also proves
    // that the root became a Layout.
    auto* panel = dynamic_cast<ui::Layout*>(root.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "root");
    EXPECT_EQ(panel->getContentSize(), Size(640, 960));
    EXPECT_EQ(panel->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 200);
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    // Counts direct children. Deeper widgets, such as ProgressBar inside ProgressBar_Back, are not
    // part of the 8.
    EXPECT_EQ(panel->getChildrenCount(), 8u);

    auto* bg = find<ui::ImageView>(root.get(), "bg");
    EXPECT_EQ(bg->getContentSize(), Size(40, 20));  // adapts to the picture
    EXPECT_EQ(bg->getPosition(), Vec2(320, 480));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Scale is kept apart from the content size: the picture still measures 40 x 20 above although
    // it is drawn 80 x 60.
    EXPECT_EQ(bg->getScaleX(), 2);
    EXPECT_EQ(bg->getScaleY(), 3);
    EXPECT_EQ(bg->getLocalZOrder(), 1);

    auto* sized = find<ui::ImageView>(root.get(), "Image_Sized");
    EXPECT_EQ(sized->getContentSize(), Size(50, 30));  // keeps the declared size
    EXPECT_EQ(sized->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(sized->getRotation(), 90);
    EXPECT_EQ(sized->getOpacity(), 128);
    EXPECT_EQ(sized->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(sized->getTag(), 42);
    EXPECT_FALSE(sized->isVisible());
    EXPECT_TRUE(sized->isTouchEnabled());

    auto* next = find<ui::Button>(root.get(), "Button_Next");
    EXPECT_TRUE(next->isTouchEnabled());
    EXPECT_TRUE(next->getPressedPicture().isLoaded());
    EXPECT_EQ(next->getTitleText(), "Next");
    EXPECT_EQ(next->getContentSize(), Size(10, 10));

    auto* label = find<ui::Text>(root.get(), "Label_Text");
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getTextHorizontalAlignment(), ui::TextHAlignment::CENTER);
    // The exact width depends on the font, so the test asks just that the text was measured at
    // all.
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_FALSE(label->isTouchEnabled());

    auto* bar = find<ui::LoadingBar>(root.get(), "ProgressBar");
    // The search by name goes below the root's own children, and the bar must hang under the
    // widget that declared it rather than under the root.
    EXPECT_EQ(bar->getParent(), ui::seekWidgetByName(root.get(), "ProgressBar_Back"));
    EXPECT_EQ(bar->getPercent(), 30);
    EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);

    auto* pages = find<ui::PageView>(root.get(), "PageView");
    EXPECT_FALSE(pages->isSwipeEnabled());
    EXPECT_FALSE(pages->isClippingEnabled());
    // Fatal, because getPage returns null for an index past the end and the next lines dereference
    // the result.
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPage(0)->getName(), "Panel_Page_1");
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(400, 200));
    EXPECT_EQ(ui::seekWidgetByName(root.get(), "Fruit_1")->getTag(), 101);

    auto* list = find<ui::ListView>(root.get(), "Panel_list");
    EXPECT_EQ(list->getDirection(), ui::ListView::Direction::HORIZONTAL);
    EXPECT_EQ(list->getItemsMargin(), 5);
    // Fatal for the same reason as the page count: item 1 is used straight away.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "Item_2");

    // Looked up as a plain Widget, so this checks name and position and says nothing about a more
    // specific type.
    Widget* marker = find<Widget>(root.get(), "Marker");
    EXPECT_EQ(marker->getPosition(), Vec2(5, 6));
}

// One failing file: a label for the trace, the path to load, and fragments that must all occur in
// the same log line.
struct FileErrorCase {
    const char* what;
    const char* path;
    std::vector<std::string> logFragments;
};

// A file that cannot be read or parsed gives no partial tree. The caller gets null, and the log
// names the file and the reason.
TEST_F(LayoutReaderTest, UnreadableLayoutsGiveNullAndOneClearLine) {
    const FileErrorCase cases[] = {
        {"missing file", "layouts/nowhere.json", {"layouts/nowhere.json", "not found"}},
        {"malformed JSON", "layouts/broken.json", {"layouts/broken.json", "not valid JSON", "line 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // log_ gathers lines for the whole test, so without this the second case would count the
        // first one's line too.
        log_.clear();
        EXPECT_EQ(LayoutReader::load(c.path), nullptr);
        EXPECT_EQ(log_.size(), 1u);
        EXPECT_TRUE(logged(c.logFragments))
            << (log_.empty() ? "nothing logged" : log_.front());
    }
}

// Five texts that must not produce a widget: an array, a string, a number, nothing at all, and
// extreme nesting. Each has to end in null and a single line naming the source.
TEST_F(LayoutReaderTest, TheRootMustBeAnObjectOfSaneDepth) {
    // Children nested 200 000 deep would overflow the stack of any recursive reader.
    std::string deep;
    // Each round opens an object and an array and closes neither, so the text ends up 400 000
    // brackets deep and about 6.2 million characters long.
    for (int i = 0; i < 200000; ++i) deep += R"({"type": "Panel", "children": [)";
    for (const std::string& text : {std::string("[1, 2]"), std::string("\"Panel\""), std::string("7"), std::string(), deep}) {
        // Cuts the label short, since the deep text would flood the failure output. substr(0, 40)
        // is also valid on the empty string.
        SCOPED_TRACE(text.substr(0, 40));
        log_.clear();
        EXPECT_EQ(LayoutReader::loadFromString(text, "inline.json"), nullptr);
        // One line even for the deep text: the failure is reported once, not once per level on the
        // way out.
        EXPECT_EQ(log_.size(), 1u);
        EXPECT_TRUE(logged({"inline.json"}));
    }
}

// Problems inside a readable layout are not fatal. Each is logged with its place, the faulty part
// is replaced or skipped, and loading goes on with the next field or widget.
TEST_F(LayoutReaderTest, ProblemsAreLoggedWithFileAndWidgetAndTheRestLoads) {
    RefPtr<Widget> root(LayoutReader::load("layouts/problems.json"));
    ASSERT_TRUE(root);
    // Each row describes one log line: the file, then the widget, then the complaint. An entry
    // without a name is given by its path with a zero-based index, as in root/children[3].
    const std::vector<std::vector<std::string>> expectedLines = {
        {"problems.json", "Odd_Thing", "unknown type \"Sprocket\""},
        {"problems.json", "Image_Missing", "images/no_such_picture.png"},
        {"problems.json", "Image_Bad_Fields", "\"position\""},
        {"problems.json", "Image_Bad_Fields", "\"opacity\"", "300"},
        {"problems.json", "Image_Bad_Fields", "\"visible\""},
        {"problems.json", "Image_Bad_Fields", "\"tag\""},
        {"problems.json", "Image_Bad_Fields", "\"scale\""},
        {"problems.json", "Image_Bad_Fields", "unknown field \"colour\""},
        {"problems.json", "root/children[3]", "not an object"},
    };
    for (const auto& fragments : expectedLines) {
        // Printing fragments 1 and 2 relies on each row having at least three entries; keep to
        // that when adding rows.
        EXPECT_TRUE(logged(fragments)) << fragments[1] << " " << fragments[2];
    }
    // A lower bound: the nine rows must be counted, but the file may raise further problems that
    // are not listed here.
    EXPECT_GE(LayoutReader::getLastProblemCount(), static_cast<int>(expectedLines.size()));

    // The unknown type stands in as a plain widget that keeps its children and place.
    Widget* odd = ui::seekWidgetByName(root.get(), "Odd_Thing");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getPosition(), Vec2(10, 10));
    ASSERT_NE(ui::seekWidgetByName(odd, "Inside_Odd"), nullptr);

    // The missing picture leaves an empty image of the declared size.
    auto* missing = dynamic_cast<ui::ImageView*>(ui::seekWidgetByName(root.get(), "Image_Missing"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->hasTexture());
    // With no picture to adapt to, the size can come just from the layout, so a missing file does
    // not collapse the space it was given.
    EXPECT_EQ(missing->getContentSize(), Size(70, 40));
    EXPECT_EQ(missing->getPosition(), Vec2(200, 200));

    // Bad fields keep their defaults; the good ones still apply.
    auto* bad = dynamic_cast<ui::ImageView*>(ui::seekWidgetByName(root.get(), "Image_Bad_Fields"));
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->hasTexture());
    EXPECT_EQ(bad->getPosition(), Vec2(0, 0));
    // 300 is out of range and is reported. 255 is the default and also where clamping would land,
    // so this value alone does not tell the two apart.
    EXPECT_EQ(bad->getOpacity(), 255);
    EXPECT_TRUE(bad->isVisible());
    EXPECT_EQ(bad->getTag(), kInvalidTag);
    EXPECT_EQ(bad->getScaleX(), 1);

    // What follows the bad entries is there.
    EXPECT_NE(ui::seekWidgetByName(root.get(), "Button_Ok"), nullptr);
    // The four widgets looked up above make up the count; the entry that is not an object leaves
    // no child behind.
    EXPECT_EQ(root->getChildrenCount(), 4u);
}

// Like FileErrorCase, but the layout is given inline, so each case shows the single mistake it is
// about.
struct InlineCase {
    const char* what;
    const char* json;
    std::vector<std::string> logFragments;
};

// Each case has one mistake in an otherwise valid layout. The root must still be built, even when
// the root itself lacks a type, and the log line must name the widget, or its path when it has no
// name.
TEST_F(LayoutReaderTest, MisplacedListsAndBadValuesAreNamed) {
    const InlineCase cases[] = {
        {"pages on a panel", R"({"type": "Panel", "name": "P", "pages": []})", {"\"P\"", "not a PageView"}},
        {"items on a panel", R"({"type": "Panel", "name": "P", "items": []})", {"\"P\"", "not a ListView"}},
        {"children not an array", R"({"type": "Panel", "name": "P", "children": {}})", {"\"P\"", "\"children\""}},
        {"a page that is not a panel", R"({"type": "PageView", "name": "PV", "pages": [{"type": "Image", "name": "I"}]})",
         {"\"I\"", "cannot be a page"}},
        {"bad direction", R"({"type": "LoadingBar", "name": "LB", "direction": "up"})", {"\"LB\"", "\"direction\""}},
        {"bad colour", R"({"type": "Panel", "name": "P", "backgroundColor": [1, 2]})", {"\"P\"", "\"backgroundColor\""}},
        {"missing type", R"({"name": "Nameless"})", {"\"Nameless\"", "no \"type\""}},
        {"unnamed widget by place", R"({"type": "Panel", "children": [{"type": "Image", "opacity": -1}]})",
         {"root/children[0]", "\"opacity\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        RefPtr<Widget> root(LayoutReader::loadFromString(c.json, "inline.json"));
        EXPECT_TRUE(root);
        std::vector<std::string> fragments(c.logFragments);
        // Added here rather than in each row: the name passed to loadFromString must appear in the
        // same line as the widget and the complaint.
        fragments.push_back("inline.json");
        EXPECT_TRUE(logged(fragments)) << (log_.empty() ? "nothing logged" : log_.front());
    }
}

// Checks that the touch, swallow, enabled and bright flags are applied one by one, to the widget
// that declares them.
TEST_F(LayoutReaderTest, TouchFlagsFollowTheLayout) {
    RefPtr<Widget> root(LayoutReader::loadFromString(R"({"type": "Panel", "touchEnabled": true, "children": [
        {"type": "Button", "name": "B", "touchEnabled": false, "swallowTouches": false},
        {"type": "Image", "name": "I", "enabled": false},
        {"type": "Button", "name": "Dim", "bright": false}]})",
                                                     "inline.json"));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isTouchEnabled());
    // An explicit false has to reach the button; the panel's own true does not spread to its
    // children.
    EXPECT_FALSE(root->seekByName("B")->isTouchEnabled());
    EXPECT_FALSE(root->seekByName("B")->isSwallowTouches());
    EXPECT_FALSE(root->seekByName("I")->isEnabled());
    EXPECT_FALSE(root->seekByName("Dim")->isBright());
    // Dimming is a matter of looks: bright false leaves the widget enabled.
    EXPECT_TRUE(root->seekByName("Dim")->isEnabled());
}

}  // namespace
}  // namespace kiln::uitest
