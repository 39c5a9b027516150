// A widget's picture freed and a new one made at the same address counts as a
// picture of its own in the --stats stretch figure.
#include <gtest/gtest.h>

#include <new>

#include "kiln/render/stretch_meter.h"
#include "kiln/ui/picture.h"

namespace kiln::uitest {
namespace {

TEST(PictureStretchTest, APictureMadeWhereAFreedOneLivedIsCountedOnItsOwn) {
    StretchMeter& meter = StretchMeter::instance();
    meter.reset();
    meter.setEnabled(true);
    alignas(ui::Picture) unsigned char place[sizeof(ui::Picture)];
    auto* freed = new (place) ui::Picture();
    meter.note(freed, 1.0f, 1.0f);  // drawn true for as long as it lived
    freed->~Picture();
    auto* made = new (place) ui::Picture();
    ASSERT_EQ(static_cast<void*>(made), static_cast<void*>(freed));
    meter.note(made, 1.0f, 1.44f);  // a backdrop drawn stretched
    EXPECT_NEAR(meter.worstPercent(), 44.0f, 0.01f);
    made->~Picture();
    EXPECT_NEAR(meter.worstPercent(), 44.0f, 0.01f);
    meter.setEnabled(false);
    meter.reset();
}

}  // namespace
}  // namespace kiln::uitest
