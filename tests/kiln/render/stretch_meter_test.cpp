// The --stats stretch figure: a picture counts by the least stretch it was
// drawn with, so a squash for a moment does not count and a stretched
// backdrop does.
#include <gtest/gtest.h>

#include <new>

#include "kiln/base/geometry.h"
#include "kiln/render/sprite.h"
#include "kiln/render/stretch_meter.h"

namespace kiln::test {
namespace {

class StretchMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        meter_.reset();
        meter_.setEnabled(true);
    }
    void TearDown() override {
        meter_.setEnabled(false);
        meter_.reset();
    }
    StretchMeter& meter_ = StretchMeter::instance();
    int a_ = 0, b_ = 0, c_ = 0;  // three pictures' identities
};

TEST_F(StretchMeterTest, APictureCountsByTheLeastStretchItWasDrawnWith) {
    meter_.note(&a_, 1.0f, 1.44f);  // a backdrop stretched for as long as it is shown
    meter_.note(&a_, 1.0f, 1.44f);
    meter_.note(&b_, 1.2f, 0.8f);  // a tap's jelly, then at rest
    meter_.note(&b_, 1.0f, 1.0f);
    meter_.note(&b_, 0.8f, 1.2f);
    meter_.note(&c_, -2.0f, 2.0f);  // flipped and scaled evenly
    EXPECT_NEAR(meter_.worstPercent(), 44.0f, 0.01f);
}

TEST_F(StretchMeterTest, TheWorldTransformAndTheDrawnSizeBothCount) {
    AffineTransform turned = AffineTransform::rotation(0.7f);
    turned.a *= 2, turned.b *= 2, turned.c *= 2, turned.d *= 2;  // turned and scaled evenly
    meter_.note(&a_, turned);
    EXPECT_NEAR(meter_.worstPercent(), 0.0f, 0.01f);
    meter_.note(&b_, AffineTransform::scaling(1.0f, 1.5f), 1.5f, 1.0f);  // the two cancel
    EXPECT_NEAR(meter_.worstPercent(), 0.0f, 0.01f);
    meter_.note(&c_, AffineTransform::scaling(1.0f, 1.0f), 1.03f, 1.0f);
    EXPECT_NEAR(meter_.worstPercent(), 3.0f, 0.01f);
}

TEST_F(StretchMeterTest, OffItNotesNothingAndAnUnseenPictureIsNotCounted) {
    meter_.setEnabled(false);
    meter_.note(&a_, 1.0f, 2.0f);
    meter_.setEnabled(true);
    meter_.note(&b_, 0.0f, 1.0f);
    EXPECT_EQ(meter_.worstPercent(), 0.0f);
}

// A sprite freed and a new one made at the same address: the new one is a
// picture of its own, and the freed one's figure still counts.
TEST_F(StretchMeterTest, ASpriteMadeWhereAFreedOneLivedIsCountedOnItsOwn) {
    struct Case {
        const char* name;
        float freedY, newY;  // y scale over an x scale of 1
        float expected;
    };
    const Case cases[] = {
        {"a stretched sprite where a true one was freed", 1.0f, 1.44f, 44.0f},
        {"a true sprite where a stretched one was freed", 1.44f, 1.0f, 44.0f},
        {"true after true", 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meter_.reset();
        alignas(Sprite) unsigned char place[sizeof(Sprite)];
        Sprite* freed = new (place) Sprite();
        meter_.note(freed, 1.0f, c.freedY);
        freed->~Sprite();
        Sprite* made = new (place) Sprite();
        ASSERT_EQ(static_cast<void*>(made), static_cast<void*>(freed));
        meter_.note(made, 1.0f, c.newY);
        EXPECT_NEAR(meter_.worstPercent(), c.expected, 0.01f);
        made->~Sprite();
        EXPECT_NEAR(meter_.worstPercent(), c.expected, 0.01f);  // finished records still count
    }
}

}  // namespace
}  // namespace kiln::test
