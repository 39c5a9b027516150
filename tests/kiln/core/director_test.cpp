#include "kiln/core_fixture.h"

using namespace kiln;

using DirectorTest = CoreTest;

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    Scene* next = Scene::create();
    RefPtr<Node> oldChild = addNode();  // outlives the old scene, which is freed once replaced
    int oldTicks = 0;
    oldChild->schedule([&](float) { ++oldTicks; }, 0, "t");
    Director::instance().replaceScene(next);
    EXPECT_EQ(Director::instance().getRunningScene(), scene);
    stepFrames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(oldChild->isRunning());
    stepFrames(3);
    EXPECT_EQ(oldTicks, 0);  // the old scene's schedules stop with it
}

TEST_F(DirectorTest, ShowAllFitsTheDesignAreaInsideTheFrame) {
    struct Case { Size frame; Rect viewport; float scale; };
    const Case cases[] = {
        {{640, 960}, {0, 0, 640, 960}, 1.0f},
        {{1280, 1920}, {0, 0, 1280, 1920}, 2.0f},
        {{1080, 1920}, {0, 150, 1080, 1620}, 1.6875f},  // taller phone: bars top and bottom
        {{960, 960}, {160, 0, 640, 960}, 1.0f},          // square: bars left and right
    };
    auto& d = Director::instance();
    for (const Case& c : cases) {
        // The smaller ratio wins: 1080x1920 gives min(1080/640, 1920/960) = 1.6875, so the design
        // is 1620 high and leaves bars of 150.
        d.setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(d.getScaleX(), c.scale);
        EXPECT_EQ(d.getViewport(), c.viewport);
        // Frame y runs down while viewport and design y run up: for the tall phone 1920 - 1770 =
        // 150, which must land on design y 960.
        Vec2 topLeft = d.convertFrameToDesign({c.viewport.minX(), c.frame.height - c.viewport.maxY()});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 960, 1e-3);
        Vec2 back = d.convertDesignToFrame(d.convertFrameToDesign({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
}

TEST_F(DirectorTest, AdvanceCountsGameTimeExactly) {
    auto& d = Director::instance();
    d.advance(2.0);
    EXPECT_EQ(d.getTotalFrames(), 120u);
    EXPECT_NEAR(d.getTotalTime(), 2.0, 1e-9);
}
