// Which part of the screen the photo shows: the frame's shape, as much of the
// screen as that holds, around the cake and the girl; larger than the screen's
// width only where the two would not fit otherwise.
#include <gtest/gtest.h>

#include "Windows/ShareWindowFraming.h"

namespace {

struct CropCase {
    const char* what;
    kiln::Size screen;
    kiln::Rect subject;
    kiln::Rect expected;
};

TEST(ShareWindowFramingTest, TheFramesShapeCutAroundTheSubject) {
    const kiln::Size frame(384, 576);
    const CropCase cases[] = {
        {"the design screen is the frame's shape: all of it", {640, 960}, {108, 190, 424, 650}, {0, 0, 640, 960}},
        {"a tablet: its sides are cut, the subject in the middle", {720, 960}, {148, 190, 424, 648}, {40, 0, 640, 960}},
        {"a subject near a side: the cut stays on the screen", {720, 960}, {0, 190, 200, 400}, {0, 0, 640, 960}},
        {"a phone: the cut is centred on the subject", {640, 1137.78f}, {108, 190, 424, 700}, {0, 60, 640, 960}},
        {"a subject at the top: the cut stays on the screen", {640, 1386}, {200, 1200, 240, 100}, {0, 426, 640, 960}},
        {"too tall for the width: wider than the screen, the subject whole", {640, 1386}, {108, 190, 424, 975},
         {-5, 190, 650, 975}},
        {"no subject: the whole screen fits", {640, 1386}, {}, {-142, 0, 924, 1386}},
        {"only what is on the screen counts", {640, 1386}, {-100, -300, 840, 1200}, {0, 0, 640, 960}},
    };
    for (const CropCase& c : cases) {
        SCOPED_TRACE(c.what);
        kiln::Rect crop = photoCrop(c.screen, frame, c.subject);
        EXPECT_EQ(crop, c.expected) << crop.minX() << " " << crop.minY() << " " << crop.size.width << " "
                                    << crop.size.height;
        EXPECT_NEAR(crop.size.width / crop.size.height, frame.width / frame.height, 0.002f);
    }
}

TEST(ShareWindowFramingTest, NoFrameOrNoScreenGivesTheScreen) {
    EXPECT_EQ(photoCrop({640, 960}, {0, 576}, {}), kiln::Rect(0, 0, 640, 960));
    EXPECT_EQ(photoCrop({0, 0}, {384, 576}, {}), kiln::Rect(0, 0, 0, 0));
}

}  // namespace
