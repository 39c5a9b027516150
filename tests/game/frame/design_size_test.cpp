// The design area follows the screen's aspect ratio and never shrinks below
// 640 x 960; the scale factors stretch the 640 x 960 artwork to fill it.
#include <gtest/gtest.h>

#include "Common/DesignSize.h"

namespace {

struct Screen {
    float w, h;
    float designW, designH, scaleW, scaleH;
};

class DesignSizeTest : public ::testing::TestWithParam<Screen> {};

TEST_P(DesignSizeTest, FollowsTheScreenAspect) {
    const Screen& s = GetParam();
    DesignSize size = computeDesignSize(s.w, s.h);
    EXPECT_NEAR(size.width, s.designW, 0.01f);
    EXPECT_NEAR(size.height, s.designH, 0.01f);
    EXPECT_NEAR(size.scaleW, s.scaleW, 0.0001f);
    EXPECT_NEAR(size.scaleH, s.scaleH, 0.0001f);
    EXPECT_GE(size.width, 640.0f);
    EXPECT_GE(size.height, 960.0f);
    EXPECT_NEAR(size.width / size.height, s.w / s.h, 0.0001f);
}

INSTANTIATE_TEST_SUITE_P(Screens, DesignSizeTest,
                         ::testing::Values(Screen{768, 1024, 720, 960, 1.125f, 1.0f},        // 3:4 tablet
                                           Screen{720, 1280, 640, 1137.78f, 1.0f, 1.18519f},  // 9:16 phone
                                           Screen{640, 960, 640, 960, 1.0f, 1.0f},            // exactly 2:3
                                           Screen{1280, 1920, 640, 960, 1.0f, 1.0f},          // 2:3 at twice the size
                                           Screen{1080, 2400, 640, 1422.22f, 1.0f, 1.48148f},  // tall phone
                                           Screen{1024, 768, 1280, 960, 2.0f, 1.0f}));        // landscape

// Beyond 1:3 and 4:3 the area keeps the nearest bound's shape; the view letterboxes the rest.
TEST(DesignSize, AspectsBeyondOneToThreeAndFourToThreeTakeTheBound) {
    const Screen cases[] = {{600, 2400, 640, 1920, 1.0f, 2.0f}, {2000, 1000, 1280, 960, 2.0f, 1.0f},
                            {200, 300, 640, 960, 1.0f, 1.0f}};
    for (const Screen& s : cases) {
        DesignSize size = computeDesignSize(s.w, s.h);
        EXPECT_NEAR(size.width, s.designW, 0.01f) << s.w << "x" << s.h;
        EXPECT_NEAR(size.height, s.designH, 0.01f) << s.w << "x" << s.h;
        EXPECT_NEAR(size.scaleH, s.scaleH, 0.0001f);
    }
}

TEST(DesignSize, ApplyingSetsTheGlobals) {
    applyDesignSize(768, 1024);
    EXPECT_FLOAT_EQ(DEFAULT_W, 720);
    EXPECT_FLOAT_EQ(DEFAULT_H, 960);
    EXPECT_FLOAT_EQ(SCALE_W, 1.125f);
    EXPECT_FLOAT_EQ(SCALE_H, 1.0f);
    applyDesignSize(640, 960);
    EXPECT_FLOAT_EQ(DEFAULT_W, 640);
    EXPECT_FLOAT_EQ(SCALE_H, 1.0f);
}

}  // namespace
