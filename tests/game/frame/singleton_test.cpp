// Managers come into being on first use, once; a second construction of the
// same manager is a programming error that stops the program.
#include <gtest/gtest.h>

#include "Common/Kel_tpls/Singleton.h"

namespace {

int g_constructed = 0;

class Probe : public kel::Singleton<Probe, kel::SingletonBase> {
public:
    Probe() { ++g_constructed; }
};

class CountedManager : public kel::Singleton<CountedManager> {
public:
    int value = 7;
};

TEST(Singleton, IsMadeOnFirstUseAndOnlyOnce) {
    int before = g_constructed;
    Probe* first = Probe::getInstance();
    Probe* second = Probe::getInstance();
    EXPECT_EQ(first, second);
    EXPECT_LE(g_constructed - before, 1);
    EXPECT_EQ(g_constructed, 1);
}

TEST(Singleton, ReferenceCountedManagersKeepTheirState) {
    CountedManager::getInstance()->value = 42;
    EXPECT_EQ(CountedManager::getInstance()->value, 42);
    EXPECT_GE(CountedManager::getInstance()->referenceCount(), 1);
}

TEST(SingletonDeathTest, SecondConstructionStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Probe::getInstance();
            Probe another;
            (void)another;
        },
        "sm_pInst == 0");
}

}  // namespace
