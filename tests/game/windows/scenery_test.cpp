// Backdrops fitted to taller and wider screens by bands: nothing is stretched,
// the pieces cover the fitted box without a gap, each band's anchor row lands
// where the screens' objects at that row do, and a picture laid over a backdrop
// is cut so that it stays on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Windows/Scenery.h"
#include "kiln/log_capture.h"

namespace {

const SceneryPlan kKitchen{{{0, 0, 0, 0}, {130, 360, 48, 104}, {500, 630, 503, 559}, {730, 960, 780, 786}}};
const kiln::Size kScreen(640, 960);

struct Fit {
    const char* screen;
    float scaleW, scaleH;
};
const Fit kFits[] = {{"2:3", 1, 1}, {"9:16", 1, 1.18519f}, {"9:19.5", 1, 1.44444f}, {"9:21", 1, 1.55556f},
                     {"3:4", 1.125f, 1}};

// Where row `row` of the picture is drawn, in points down from the fitted top, by the cell showing it.
// (The rows asked for here are shown by their band alone, by no fill.)
float drawnRow(const std::vector<SceneryCell>& cells, kiln::Size size, float scaleH, float row) {
    float fittedTop = (size.height + size.height * scaleH) / 2;
    for (const SceneryCell& c : cells)
        if (c.rect.origin.y <= row && row <= c.rect.origin.y + c.rect.size.height)
            return fittedTop - c.topLeft.y + (row - c.rect.origin.y) * c.scale;
    return NAN;
}

TEST(Scenery, PiecesCoverTheFittedBoxAtOneScaleWithTheAnchorsWhereTheObjectsLand) {
    for (const Fit& fit : kFits) {
        SCOPED_TRACE(fit.screen);
        std::vector<SceneryCell> cells = layoutScenery(kKitchen, kScreen, fit.scaleW, fit.scaleH);
        ASSERT_FALSE(cells.empty());
        float fittedW = 640 * fit.scaleW, fittedH = 960 * fit.scaleH;
        float left = (640 - fittedW) / 2, top = (960 + fittedH) / 2;
        // Top to bottom without a gap; overlaps only where a band is taller than its share.
        std::vector<std::pair<float, float>> spans;
        for (const SceneryCell& c : cells) {
            EXPECT_FLOAT_EQ(c.scale, fit.scaleW) << "drawn at the width's scale, so not stretched";
            EXPECT_FLOAT_EQ(c.topLeft.x, left);
            EXPECT_FLOAT_EQ(c.rect.size.width, 640);
            spans.push_back({top - c.topLeft.y, top - c.topLeft.y + c.rect.size.height * c.scale});
        }
        std::sort(spans.begin(), spans.end());
        float reached = 0;
        for (const auto& s : spans) {
            EXPECT_LE(s.first, reached + 1e-3f) << "a gap at " << reached;
            reached = std::max(reached, s.second);
        }
        EXPECT_NEAR(reached, fittedH, 1e-3f);
        if (fit.scaleW == 1)
            for (size_t b = 0; b < kKitchen.bands.size(); ++b) {
                float anchor = kKitchen.bands[b].anchor;
                EXPECT_NEAR(drawnRow(cells, kScreen, fit.scaleH, anchor), anchor * fit.scaleH, 0.01f)
                    << "anchor " << anchor;
            }
    }
}

TEST(Scenery, OnTheDesignShapeThePictureIsDrawnAsItIs) {
    std::vector<SceneryCell> cells = layoutScenery(kKitchen, kScreen, 1, 1);
    ASSERT_EQ(cells.size(), kKitchen.bands.size());
    for (const SceneryCell& c : cells) EXPECT_FLOAT_EQ(960 - c.topLeft.y, c.rect.origin.y);
}

TEST(Scenery, FillsRepeatTheNamedRows) {
    std::vector<SceneryCell> cells = layoutScenery(kKitchen, kScreen, 1, 1.5f);
    size_t fills = 0;
    for (const SceneryCell& c : cells)
        if (c.rect.size.height <= 56 && c.rect.origin.y != 0 && c.rect.origin.y != 130 && c.rect.origin.y != 500 &&
            c.rect.origin.y != 730) {
            ++fills;
            bool named = (c.rect.origin.y == 48 && c.rect.size.height <= 56) ||
                         (c.rect.origin.y == 503 && c.rect.size.height <= 56) ||
                         (c.rect.origin.y == 780 && c.rect.size.height <= 6);
            EXPECT_TRUE(named) << c.rect.origin.y << " + " << c.rect.size.height;
        }
    EXPECT_GT(fills, 3u);
}

// A door laid over the fridge rows 104..586 of its backdrop: every row of it is
// drawn where the backdrop's row under it is.
TEST(Scenery, APictureLaidOverABackdropStaysOnIt) {
    const float top = 104, height = 482;
    const kiln::Size door(492, height);
    for (const Fit& fit : kFits) {
        if (fit.scaleW != 1) continue;
        SCOPED_TRACE(fit.screen);
        SceneryPlan over = sceneryOver(kKitchen, top, height);
        ASSERT_EQ(over.bands.size(), 3u);
        EXPECT_EQ(over.bands[0].from, 0);
        std::vector<SceneryCell> backdrop = layoutScenery(kKitchen, kScreen, 1, fit.scaleH);
        std::vector<SceneryCell> cells = layoutScenery(over, door, 1, fit.scaleH);
        for (float row : {10.0f, 200.0f, 300.0f, 450.0f}) {
            // The door's fitted box is centred on its scaled centre, so its top sits at top * scaleH.
            float onDoor = top * fit.scaleH + drawnRow(cells, door, fit.scaleH, row);
            float onBackdrop = drawnRow(backdrop, kScreen, fit.scaleH, top + row);
            EXPECT_NEAR(onDoor, onBackdrop, 0.01f) << "door row " << row;
        }
    }
}

TEST(Scenery, BadBandsAreLoggedAndLeftOut) {
    std::vector<std::string> lines;
    kiln_test::LogCapture capture(lines);
    std::map<std::string, SceneryPlan> plans;
    EXPECT_TRUE(parseScenery(R"({"a.jpg": [[0, 0, 0, 0], [100, 300, 0, 40]],
                                 "up.jpg": [[0, 0, 0, 0], [100, 300, 0, 40], [50, 960, 0, 0]],
                                 "short.jpg": [[0, 0, 0]], "none.jpg": [], "text.jpg": "bands"})",
                             plans));
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans["a.jpg"].bands.size(), 2u);
    for (const char* bad : {"up.jpg", "short.jpg", "none.jpg", "text.jpg"})
        EXPECT_TRUE(kiln_test::anyLineHas(lines, {bad})) << bad;
    EXPECT_FALSE(parseScenery("[1, 2]", plans));
    EXPECT_FALSE(parseScenery("{", plans));
}

}  // namespace
