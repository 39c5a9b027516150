// What widgets and loaded layouts draw, read back from a canvas.
#include <cstdio>

#include "kiln/files/file_utils.h"
#include "kiln/render/gl.h"
#include "kiln/render/image.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"
#include "kiln/ui/button.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/layout.h"
#include "kiln/ui/layout_preview.h"
#include "kiln/ui/layout_reader.h"
#include "kiln/ui/loading_bar.h"
#include "kiln/ui/page_view.h"
#include "kiln/ui/text.h"
#include "ui_fixture.h"

namespace kiln::uitest {
namespace {

// Alpha 0 marks a pixel that nothing was drawn on, which opaque black would not. It equals the
// default clear colour of renderToImage.
const Color4B kClear(0, 0, 0, 0);
const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kGreen(0, 255, 0, 255);

// Adds nothing to the fixture; the separate name groups the drawing tests.
class WidgetDrawTest : public UiTest {};

// One pixel to check after drawing. Probes are placed a few pixels away from an edge, so that
// rounding at the edge does not decide the result.
struct PixelProbe {
    int x, y;  // design space, y up
    Color4B expected;
};

// The child is pasted into a panel as JSON text. Probes inside and outside its expected box pin
// down position and size together.
struct LayoutDrawCase {
    const char* what;
    const char* child;  // one widget in a 200 x 200 panel
    std::vector<PixelProbe> probes;
};

// The probes follow from the box: 40 x 20 centred on (50, 60) covers 30..70 x 50..70, so (31, 51)
// is red and (28, 60) is clear. Scaled by (2, 0.5) around (100, 100) it covers 60..140 x 95..105.
// Turned by 90 degrees it is 20 wide and 40 high. Yellow over blue leaves opaque black, which
// differs from clear.
TEST_F(WidgetDrawTest, ALoadedLayoutDrawsItsImagesWhereDeclared) {
    const LayoutDrawCase cases[] = {
        {"centred on its position",
         R"({"type": "Image", "image": "images/red_40x20.png", "position": [50, 60]})",
         {{31, 51, kRed}, {68, 68, kRed}, {28, 60, kClear}, {50, 72, kClear}}},
        {"anchor at the bottom-left corner",
         R"({"type": "Image", "image": "images/red_40x20.png", "position": [50, 60], "anchor": [0, 0]})",
         {{52, 62, kRed}, {88, 78, kRed}, {48, 62, kClear}, {52, 58, kClear}}},
        {"scaled",
         R"({"type": "Image", "image": "images/red_40x20.png", "position": [100, 100], "scale": [2, 0.5]})",
         {{62, 100, kRed}, {138, 100, kRed}, {100, 93, kClear}}},
        {"stretched to its declared size",
         R"({"type": "Image", "image": "images/blue_10x10.png", "position": [100, 100], "size": [60, 20]})",
         {{72, 100, kBlue}, {128, 100, kBlue}, {100, 112, kClear}}},
        {"turned clockwise: its left half ends on top",
         R"({"type": "Image", "image": "images/red_blue_40x20.png", "position": [100, 100], "rotation": 90})",
         {{100, 115, kRed}, {100, 85, kBlue}, {115, 100, kClear}}},
        {"half transparent",
         R"({"type": "Image", "image": "images/red_40x20.png", "position": [100, 100], "opacity": 128})",
         {{100, 100, Color4B(128, 0, 0, 128)}}},
        {"tinted",
         R"({"type": "Image", "image": "images/blue_10x10.png", "position": [100, 100], "color": [255, 255, 0]})",
         {{100, 100, Color4B(0, 0, 0, 255)}}},
        {"hidden", R"({"type": "Image", "image": "images/red_40x20.png", "position": [100, 100], "visible": false})",
         {{100, 100, kClear}}},
        {"z-order puts the later one below",
         R"({"type": "Node", "children": [
             {"type": "Image", "image": "images/red_40x20.png", "position": [100, 100], "zOrder": 2},
             {"type": "Image", "image": "images/blue_10x10.png", "position": [100, 100], "zOrder": 1}]})",
         {{100, 100, kRed}}},
        {"a missing picture draws nothing",
         R"({"type": "Image", "image": "images/nothing.png", "position": [100, 100], "size": [50, 50]})",
         {{100, 100, kClear}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel has no background of its own, so a clear pixel means that the child did not
        // draw there.
        std::string json = std::string(R"({"type": "Panel", "size": [200, 200], "children": [)") + c.child + "]}";
        RefPtr<Widget> root(ui::LayoutReader::loadFromString(json, "inline.json"));
        ASSERT_TRUE(root);
        Image* image = renderToImage(root.get(), 200, 200);
        ASSERT_NE(image, nullptr);
        // Non-fatal, so one run lists each wrong pixel of a case. The coordinates tell which one
        // it was.
        for (const auto& p : c.probes) EXPECT_TRUE(near(at(image, p.x, p.y), p.expected)) << p.x << ", " << p.y;
    }
}

// The background's opacity multiplies with that of the panel.
TEST_F(WidgetDrawTest, PanelBackgroundColourHasItsOwnOpacity) {
    auto* panel = ui::Layout::create();
    panel->setContentSize({100, 100});
    panel->setPosition({50, 50});
    panel->setBackGroundColor(Color3B(0, 0, 255));
    panel->setBackGroundColorOpacity(128);
    Image* image = renderToImage(panel, 200, 200);
    // Colours in the canvas are premultiplied: blue 255 at 128/255 is stored as 128, with alpha
    // 128.
    EXPECT_TRUE(near(at(image, 60, 60), Color4B(0, 0, 128, 128)));
    EXPECT_TRUE(near(at(image, 40, 60), kClear));
    panel->setOpacity(128);  // fades the background further
    image = renderToImage(panel, 200, 200);
    // Both opacities apply: 255 x 128/255 x 128/255 is about 64, for the colour and for alpha.
    EXPECT_TRUE(near(at(image, 60, 60), Color4B(0, 0, 64, 64)));
}

// A background picture keeps its own size around the panel's middle at (100, 100) until stretching
// is turned on, and then fills 50..150 both ways.
TEST_F(WidgetDrawTest, PanelBackgroundImageSitsInTheCentreOrStretches) {
    auto* panel = ui::Layout::create();
    panel->setContentSize({100, 100});
    panel->setPosition({50, 50});  // 50..150
    ASSERT_TRUE(panel->setBackGroundImage("images/red_40x20.png"));
    Image* image = renderToImage(panel, 200, 200);
    EXPECT_TRUE(near(at(image, 82, 92), kRed)) << "its own size in the middle: 80..120 x 90..110";
    EXPECT_TRUE(near(at(image, 118, 108), kRed));
    EXPECT_TRUE(near(at(image, 78, 100), kClear));
    EXPECT_TRUE(near(at(image, 100, 112), kClear));
    panel->setBackGroundImageStretched(true);
    // The corners of the panel were clear before and must be red now, without the picture being
    // loaded again.
    image = renderToImage(panel, 200, 200);
    EXPECT_TRUE(near(at(image, 52, 52), kRed));
    EXPECT_TRUE(near(at(image, 148, 148), kRed));
    // A failed load returns false and also takes the old picture away, so the panel does not go on
    // showing something it was told to replace.
    EXPECT_FALSE(panel->setBackGroundImage("images/nothing.png"));
    EXPECT_TRUE(near(at(renderToImage(panel, 200, 200), 100, 100), kClear));
}

// The expected size tells the two sources apart as well as the colour does: the frame is 20 x 20,
// the file 40 x 20.
struct PictureCase {
    const char* what;
    const char* name;
    ui::TextureResType type;
    Size size;
    Color4B colour;
};

// Images come from files or from sprite frames; a name that is both is a file
// for LOCAL and a frame for PLIST.
TEST_F(WidgetDrawTest, ImagesComeFromFilesOrSpriteFrames) {
    // Fatal, since the sprite frame below is cut from this texture.
    Texture2D* sheet = TextureCache::instance().addImage("images/red_blue_40x20.png");
    ASSERT_NE(sheet, nullptr);
    // The right half of the sheet, from x = 20 on, which is the blue part.
    SpriteFrame* blueHalf = SpriteFrame::create(sheet, Rect(20, 0, 20, 20));
    SpriteFrameCache::instance().addSpriteFrame(blueHalf, "blue_half");
    // Registered under the name of a real file on purpose, so that this name can mean either a red
    // file or a blue frame.
    SpriteFrameCache::instance().addSpriteFrame(blueHalf, "images/red_40x20.png");
    // The type sets the preference. The second row shows that LOCAL still finds a frame when there
    // is no file of that name.
    const PictureCase cases[] = {
        {"a frame", "blue_half", ui::TextureResType::PLIST, {20, 20}, kBlue},
        {"a frame name given as a file", "blue_half", ui::TextureResType::LOCAL, {20, 20}, kBlue},
        {"both: LOCAL takes the file", "images/red_40x20.png", ui::TextureResType::LOCAL, {40, 20}, kRed},
        {"both: PLIST takes the frame", "images/red_40x20.png", ui::TextureResType::PLIST, {20, 20}, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = ui::ImageView::create(c.name, c.type);
        EXPECT_TRUE(view->hasTexture());
        EXPECT_EQ(view->getContentSize(), c.size);
        // With the anchor in the corner and the view at the origin, the picture covers 0..width x
        // 0..height and the probes can be taken from its size.
        view->setAnchorPoint({0, 0});
        Image* image = renderToImage(view, 60, 40);
        EXPECT_TRUE(near(at(image, 2, 2), c.colour));
        EXPECT_TRUE(near(at(image, static_cast<int>(c.size.width) - 2, static_cast<int>(c.size.height) - 2), c.colour));
        // Two pixels past the right edge: at 22 for the frame and 42 for the file, both within the
        // canvas of 60.
        EXPECT_TRUE(near(at(image, static_cast<int>(c.size.width) + 2, 2), kClear));
    }
}

// Nested clipping must use the overlap of both boxes, and turning the outer one off must leave the
// inner one working.
TEST_F(WidgetDrawTest, ClippingPanelsCutTheirChildren) {
    auto* outer = ui::Layout::create();
    outer->setContentSize({100, 100});
    outer->setPosition({50, 50});  // 50..150
    outer->setClippingEnabled(true);
    auto* inner = ui::Layout::create();
    inner->setContentSize({100, 100});
    inner->setPosition({50, 0});  // world 100..200 x 50..150, clipped to 100..150
    inner->setClippingEnabled(true);
    outer->addChild(inner);
    auto* big = ui::ImageView::create("images/blue_10x10.png");
    big->ignoreContentAdaptWithSize(false);
    big->setContentSize({300, 300});
    // Centred on the inner panel's corner at world (100, 50), the 300 x 300 picture covers
    // -50..250 x -100..200. It lies under each probe, so a clear pixel can just be the result of
    // clipping.
    big->setPosition({0, 0});
    inner->addChild(big);

    Image* image = renderToImage(outer, 200, 200);
    // The overlap of the two panels is 100..150 x 50..150.
    EXPECT_TRUE(near(at(image, 120, 100), kBlue));
    EXPECT_TRUE(near(at(image, 148, 148), kBlue));
    EXPECT_TRUE(near(at(image, 90, 100), kClear));   // left of the inner panel
    EXPECT_TRUE(near(at(image, 160, 100), kClear));  // inside inner, outside outer
    // y = 40 is below both panels, which start at 50.
    EXPECT_TRUE(near(at(image, 120, 40), kClear));

    outer->setClippingEnabled(false);
    image = renderToImage(outer, 200, 200);
    // With just the inner box left, the picture shows up to x = 200.
    EXPECT_TRUE(near(at(image, 160, 100), kBlue));
    EXPECT_TRUE(near(at(image, 90, 100), kClear));  // the inner one still clips
}

// The bar is sampled once in each half, which is enough to tell which end it fills from.
struct BarCase {
    const char* what;
    float percent;
    ui::LoadingBar::Direction direction;
    bool leftShown, rightShown;
};

// The bar covers 50..150, so half of it ends at x = 100, between the probes at 70 and 130. 250
// percent must look the same as 100.
TEST_F(WidgetDrawTest, LoadingBarsShowTheirPercentFromOneEnd) {
    const BarCase cases[] = {
        {"half from the left", 50, ui::LoadingBar::Direction::LEFT, true, false},
        {"half from the right", 50, ui::LoadingBar::Direction::RIGHT, false, true},
        {"full", 100, ui::LoadingBar::Direction::LEFT, true, true},
        {"empty", 0, ui::LoadingBar::Direction::LEFT, false, false},
        {"clamped above 100", 250, ui::LoadingBar::Direction::RIGHT, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* bar = ui::LoadingBar::create("images/green_100x10.png", c.percent);
        // The percentage is already set by create, so a change of direction has to move the
        // visible part to the other end.
        bar->setDirection(c.direction);
        bar->setPosition({100, 100});  // 50..150
        EXPECT_EQ(bar->getContentSize(), Size(100, 10));
        Image* image = renderToImage(bar, 200, 200);
        EXPECT_TRUE(near(at(image, 70, 100), c.leftShown ? kGreen : kClear));
        EXPECT_TRUE(near(at(image, 130, 100), c.rightShown ? kGreen : kClear));
    }
}

// Goes through the looks of one button: normal, pressed and dimmed, the last two first without a
// picture of their own and then with one.
TEST_F(WidgetDrawTest, ButtonsLookPressedAndDimmed) {
    auto* button = ui::Button::create("images/red_40x20.png");
    button->setPosition({100, 100});  // 80..120
    scene_->addChild(button);
    Image* image = renderToImage(button, 200, 200);
    EXPECT_TRUE(near(at(image, 100, 100), kRed));
    // One pixel past the right edge at 120. The same pixel shows the zoom in the next step.
    EXPECT_TRUE(near(at(image, 121, 100), kClear));

    button->setHighlighted(true);  // no pressed picture: zoomed to 1.1, 78..122
    image = renderToImage(button, 200, 200);
    // 40 x 1.1 = 44, so the button reaches from 78 to 122 and now covers x = 121.
    EXPECT_TRUE(near(at(image, 121, 100), kRed));

    // Loaded while the button is already highlighted, so the new picture has to show without
    // another change of state.
    button->loadTexturePressed("images/blue_10x10.png");
    image = renderToImage(button, 200, 200);
    EXPECT_TRUE(near(at(image, 100, 100), kBlue));
    EXPECT_TRUE(near(at(image, 82, 100), kBlue));  // stretched over the button's size, not zoomed

    // Cleared before dimming, so that the pressed look does not mix with the disabled one.
    button->setHighlighted(false);
    button->setBright(false);  // no disabled picture: grey
    image = renderToImage(button, 200, 200);
    // About half of the red is left while alpha stays at 255: dimming darkens the picture but does
    // not make it transparent.
    EXPECT_TRUE(near(at(image, 100, 100), Color4B(128, 0, 0, 255)));
    button->loadTextureDisabled("images/blue_10x10.png");
    image = renderToImage(button, 200, 200);
    // Full blue, not a darkened one: a disabled picture is drawn as it is, in place of the grey
    // effect.
    EXPECT_TRUE(near(at(image, 100, 100), kBlue));
}

// One red and one blue page, each filled completely, so the colour tells which page is on show.
TEST_F(WidgetDrawTest, PagesOfAPageViewShowOnlyInsideTheView) {
    auto* view = ui::PageView::create();
    view->setContentSize({100, 100});
    view->setPosition({50, 50});
    for (const char* picture : {"images/red_40x20.png", "images/blue_10x10.png"}) {
        auto* page = ui::Layout::create();
        auto* fill = ui::ImageView::create(picture);
        fill->ignoreContentAdaptWithSize(false);
        fill->setContentSize({100, 100});
        // The middle of a page of 100 x 100; with the picture centred on it, the page is covered
        // edge to edge.
        fill->setPosition({50, 50});
        page->addChild(fill);
        view->addPage(page);
    }
    // Clipping cuts the neighbour off and hiding does not draw it at all. Both ways must give the
    // same picture.
    for (bool clipping : {true, false}) {
        SCOPED_TRACE(clipping ? "clipping" : "hiding");
        view->setClippingEnabled(clipping);
        view->setCurrentPageIndex(0);
        // The canvas is wide enough to include 150..250, where page 1 lies while page 0 is
        // current. A neighbour that leaked out would be seen at x = 200.
        Image* image = renderToImage(view, 300, 200);
        EXPECT_TRUE(near(at(image, 100, 100), kRed));
        EXPECT_TRUE(near(at(image, 200, 100), kClear));  // where page 1 lies, outside the view
        view->setCurrentPageIndex(1);
        image = renderToImage(view, 300, 200);
        EXPECT_TRUE(near(at(image, 100, 100), kBlue));
    }
}

// Bounds of the pixels with any alpha, or an empty rect.
Rect inkBounds(const Image* image) {
    // The minima start past the far edge and the maxima at -1, so the first pixel with ink sets
    // all four. A maximum still at -1 means that there was none.
    int x0 = image->getWidth(), y0 = image->getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x)
            if (image->getPixel(x, y).a > 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return Rect();
    // Both ends are inclusive, hence the + 1: a single pixel at x = 5 gives a width of 1. y counts
    // image rows here, not design units.
    return Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
}

// Glyph shapes depend on the font, so the test uses bounds and relations between sizes instead of
// exact pixels.
TEST_F(WidgetDrawTest, TextDrawsItsStringInItsColour) {
    auto* text = ui::Text::create("Hello", "", 30);
    text->setTextColor(Color4B(0, 255, 0, 255));
    Size size = text->getContentSize();
    EXPECT_GT(size.width, 40);
    EXPECT_GT(size.height, 20);
    text->setAnchorPoint({0, 0});
    text->setPosition({10, 10});
    Image* image = renderToImage(text, 300, 100);
    Rect ink = inkBounds(image);
    ASSERT_GT(ink.size.width, 0);
    EXPECT_GE(ink.minX(), 10);
    // No ink may stick out of the measured box on the right, so content size and drawing have to
    // agree.
    EXPECT_LE(ink.maxX(), 10 + size.width);
    // Fully covered glyph pixels are the text colour, premultiplied.
    bool solid = false;
    // Glyph edges are partly transparent, so just pixels with alpha 255 are compared. The search
    // ends at the first one with the right colour.
    for (int y = 0; y < image->getHeight() && !solid; ++y)
        for (int x = 0; x < image->getWidth() && !solid; ++x) {
            Color4B p = image->getPixel(x, y);
            if (p.a == 255) solid = near(p, Color4B(0, 255, 0, 255));
        }
    EXPECT_TRUE(solid);

    text->setString("Hello Hello Hello Hello");
    float oneLine = text->getContentSize().height;
    // A width of 120 with height 0 wraps the text and lets the height grow with the number of
    // lines.
    text->setTextAreaSize({120, 0});
    EXPECT_LE(text->getContentSize().width, 120);
    // Two lines or more; the 2 leaves room for rounding in the line height.
    EXPECT_GE(text->getContentSize().height, 2 * oneLine - 2);
    text->setFontSize(60);
    // Twice the font size in the same width makes the lines taller, and the text must be measured
    // again at once.
    EXPECT_GT(text->getContentSize().height, 2 * oneLine);
    text->setString("");
    EXPECT_EQ(text->getContentSize(), Size(120, 0)) << "an emptied text keeps only its wrap width";
}

// On a screen of two pixels a point the text is rendered with twice the pixels
// and stays as big in points, so layouts do not move.
TEST_F(WidgetDrawTest, TextIsRenderedAtTheScreensPixelsAndKeepsItsSizeInPoints) {
    auto* text = ui::Text::create("Hello", "", 30);
    Size atOne = text->getTextSize();
    size_t bytesAtOne = text->getPixels().size();
    ui::Text::setRenderScale(2);
    Size atTwo = text->getTextSize();
    size_t bytesAtTwo = text->getPixels().size();
    ui::Text::setRenderScale(1);
    EXPECT_NEAR(atTwo.width, atOne.width, 2);
    EXPECT_NEAR(atTwo.height, atOne.height, 2);
    EXPECT_GT(bytesAtTwo, bytesAtOne * 3);
    EXPECT_EQ(text->getTextSize(), atOne) << "back at one pixel a point";
}

// A wrong font name must not make the text disappear: it is still measured with a width, and the
// log names the font that failed.
TEST_F(WidgetDrawTest, AFontThatCannotBeOpenedFallsBackToTheDefault) {
    auto* text = ui::Text::create("Hi", "Fonts/NoSuchFont.ttf", 20);
    EXPECT_GT(text->getContentSize().width, 0);
    EXPECT_TRUE(logged({"Fonts/NoSuchFont.ttf"}));
    auto* empty = ui::Text::create("", "", 20);
    // No wrap width is set here, so an empty text has no size at all, unlike the emptied one in
    // the test above.
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

// Limits for both ends of the ink, wide enough not to depend on the exact glyph widths.
struct AlignCase {
    const char* what;
    const char* text;
    ui::TextHAlignment alignment;
    float minLeft, maxLeft, minRight, maxRight;  // where the ink may start and end, x in 0..200
};

// A text with a 200-point wrap width is 200 wide; the alignment places each line in it.
TEST_F(WidgetDrawTest, AlignmentPlacesLinesWithinTheWrapWidth) {
    // Centred text must start before x = 100 and end after it. With two lines the bounds cover
    // both, so the longer one sets the left end, which is why that row allows a start from 100 on.
    const AlignCase cases[] = {
        {"left", "Hi", ui::TextHAlignment::LEFT, 0, 6, 10, 60},
        {"centre", "Hi", ui::TextHAlignment::CENTER, 70, 99, 101, 130},
        {"right", "Hi", ui::TextHAlignment::RIGHT, 140, 190, 194, 200},
        {"right, two lines", "Hi\nHello", ui::TextHAlignment::RIGHT, 100, 190, 194, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* text = ui::Text::create(c.text, "", 20);
        text->setTextHorizontalAlignment(c.alignment);
        text->setTextAreaSize({200, 0});
        // The box has the full wrap width however short the text is; without that there would be
        // no room to align in.
        EXPECT_EQ(text->getContentSize().width, 200);
        // Puts the box at x = 0..200, so positions in the image are positions within the wrap
        // width.
        text->setAnchorPoint({0, 0});
        Image* image = renderToImage(text, 200, 80);
        Rect ink = inkBounds(image);
        ASSERT_GT(ink.size.width, 0);
        EXPECT_GE(ink.minX(), c.minLeft);
        EXPECT_LE(ink.minX(), c.maxLeft);
        EXPECT_GE(ink.maxX(), c.minRight);
        EXPECT_LE(ink.maxX(), c.maxRight);
    }
}

// Goes through the file system: the preview is written as a PNG and read back, then checked at a
// few pixels.
TEST_F(WidgetDrawTest, ThePreviewRendersALayoutOverGrey) {
    std::string dir = ::testing::TempDir() + "kiln_ui_preview";
    ASSERT_TRUE(FileUtils::createDirectories(dir));
    std::string out = ui::layoutPreviewFileName("layouts/good.json", dir);
    // The name is built from the layout's base name, without its folder and extension.
    EXPECT_EQ(out, dir + "/layout_good.png");
    // Removes the result of an earlier run, so the checks below cannot pass on an old file.
    std::remove(out.c_str());
    ASSERT_TRUE(ui::renderLayoutPreview("layouts/good.json", out));
    RefPtr<Image> png(Image::createWithFile(out));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->getWidth(), 640);
    EXPECT_EQ(png->getHeight(), 960);
    // The root panel's background (10, 20, 30) at 200/255 over the grey.
    EXPECT_TRUE(near(at(png.get(), 5, 5), Color4B(36, 43, 51, 255), 4));
    // "bg": 40 x 20 red scaled (2, 3) at (320, 480) -> 280..360 x 450..510.
    EXPECT_TRUE(near(at(png.get(), 285, 455), kRed));
    EXPECT_TRUE(near(at(png.get(), 355, 505), kRed));

    // A layout that cannot be loaded makes the preview fail, and the reader's own log line still
    // names the file.
    EXPECT_FALSE(ui::renderLayoutPreview("layouts/nowhere.json", out + ".x.png"));
    EXPECT_TRUE(logged({"layouts/nowhere.json"}));
}

}  // namespace
}  // namespace kiln::uitest

namespace kiln::uitest {
namespace {

// Here the scene is drawn to the window and not to a canvas, so design units and pixels differ and
// the expected points are given in pixels.
struct ScreenClipCase {
    const char* what;
    Size design;          // drawn into the 128 x 128 window with show-all
    Vec2 insidePixel;     // window pixels (bottom-left origin) inside the panel
    Vec2 outsidePixel;    // on the child but outside the panel
};

// The clipping box on the screen follows the design-to-window scaling and the bars.
TEST_F(WidgetDrawTest, ClippingOnTheScreenFollowsTheViewport) {
    // First case: the scale is 2, so the panel covers pixels 32..96 and the child reaches 128; 60
    // is inside, 110 is on the child alone. Second: the scale is 1 with bars of (128 - 64) / 2 =
    // 32, so the panel covers 48..80 across and the child reaches 96; 72 is inside, 88 is not.
    const ScreenClipCase cases[] = {
        // Panel at design (16..48, 16..48), child reaching to 64 on the right.
        {"design twice smaller than the window", {64, 64}, {60, 60}, {110, 60}},
        {"bars left and right", {64, 128}, {32 + 40, 40}, {32 + 56, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Director& d = Director::instance();
        // Replaces the 640 x 960 frame from SetUp with the size the shared renderer was created
        // with.
        d.setFrameSize({128, 128});
        d.setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::ShowAll);
        auto* panel = ui::Layout::create();
        panel->setContentSize({32, 32});
        panel->setPosition({16, 16});
        panel->setClippingEnabled(true);
        auto* child = ui::ImageView::create("images/blue_10x10.png");
        child->ignoreContentAdaptWithSize(false);
        child->setContentSize({48, 48});
        // Lined up with the panel's corner, the 48 x 48 child sticks out by 16 at the right and at
        // the top.
        child->setAnchorPoint({0, 0});
        panel->addChild(child);
        scene_->addChild(panel);
        // Draws one frame of the running scene, which the reads below take their pixels from.
        d.step();
        uint8_t in[4] = {}, out[4] = {};
        glReadPixels(static_cast<int>(c.insidePixel.x), static_cast<int>(c.insidePixel.y), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, in);
        glReadPixels(static_cast<int>(c.outsidePixel.x), static_cast<int>(c.outsidePixel.y), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, out);
        // Alpha is replaced by 255 before comparing, so just the visible colour counts and not
        // what the window keeps as alpha.
        EXPECT_TRUE(near(Color4B(in[0], in[1], in[2], 255), kBlue));
        EXPECT_TRUE(near(Color4B(out[0], out[1], out[2], 255), Color4B(0, 0, 0, 255)));
        // The scene is used again for the next case, whose panel would otherwise be drawn together
        // with this one.
        panel->removeFromParent();
    }
}

}  // namespace
}  // namespace kiln::uitest
