#include <gtest/gtest.h>

#include <cstdlib>

#include "kiln/base/lcg48.h"

TEST(Lcg48Test, MatchesTheCLibraryForTenThousandDraws) {
    for (long seed : {0L, 1L, 42L, 1767225600L, -7L, 0x7fffffffL, 0x123456789aL}) {  // the last wider than 32 bits
        srand48(seed);
        kiln::Lcg48 ours(seed);
        for (int i = 0; i < 10000; ++i) {
            long expected = lrand48();
            ASSERT_EQ(ours.next(), expected) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(Lcg48Test, DoublesMatchDrand48) {
    srand48(99);
    kiln::Lcg48 ours(99);
    for (int i = 0; i < 1000; ++i) ASSERT_DOUBLE_EQ(ours.nextDouble(), drand48());
}
