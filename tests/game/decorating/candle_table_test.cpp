// The candle table gives each candle's flame point on its picture; a broken
// file or row still lets a candle be placed, with the fallback point logged.
#include <gtest/gtest.h>

#include <string>

#include "Config/CandleTbl.h"
#include "Config/ConfigManager.h"
#include "Json/JsonReader.h"
#include "kiln/files/file_utils.h"
#include "support/game_harness.h"

namespace {

// Checks the candle table against the shipped file and against small files written by the tests.
// useCandleFile() puts a replacement in front of the assets, drops the cached JSON and reloads the
// table, after which lookups by candle tag are compared with the expected rows. The table and the
// JSON reader are shared singletons, so TearDown() reloads the shipped data after a test that
// replaced it. The broken files run through one parameterised test that expects an answer and a
// warning for each.
class CandleTableTest : public game_test::GameTest {
protected:
    // A folder with its own Config/Candle.json in front of the assets.
    void useCandleFile(const std::string& text) {
        std::string dir = game_test::testDataDir() + "/candles-" + std::to_string(++overrides_);
        kiln::FileUtils::createDirectories(dir + "/Config");
        kiln::FileUtils::writeFileAtomically(dir + "/" + CandleTbl::kFileName, text);
        kiln::FileUtils::instance().setSearchPaths({dir, game_test::assetRoot()});
        // Purging comes between the path change and the load; otherwise the reader could hand back
        // the document it parsed earlier under the same name.
        JsonReader::getInstance()->purge(CandleTbl::kFileName);
        CandleTbl::getInstance()->loadTbl();
    }

    void TearDown() override {
        // Zero means the test never replaced the file, so there is nothing to reload.
        if (overrides_) {
            kiln::FileUtils::instance().setSearchPaths({game_test::assetRoot()});
            JsonReader::getInstance()->purge(CandleTbl::kFileName);
            CandleTbl::getInstance()->loadTbl();
        }
        GameTest::TearDown();
    }

    int overrides_ = 0;
};

// Taken from the table's own constants, so the expected values follow if the fallback point
// changes.
const kiln::Vec2 kFallback(CandleTbl::kFallbackFireX, CandleTbl::kFallbackFireY);

TEST_F(CandleTableTest, ShippedTableHasAFlameInsideEveryCandlePicture) {
    ConfigManager::getInstance()->loadConfig();
    CandleTbl* table = CandleTbl::getInstance();
    ASSERT_GE(table->size(), 4u);
    // Expects the tags to run on from 901 without a gap: four rows would mean 901 to 904.
    for (int tag = 901; tag < 901 + static_cast<int>(table->size()); ++tag) {
        const CandleInfo* info = table->getCandleInfoByTag(tag);
        ASSERT_NE(info, nullptr) << tag;
        EXPECT_EQ(info->getCandleTag(), tag);
        EXPECT_FALSE(info->getCandleName().empty());
        // Tag 903 gives 3 and so lazhu_03.png. The fixed zero in the name suits the single-digit
        // numbers 901 to 909.
        std::string picture = "UI/dt_zhuangshi/lazhu_0" + std::to_string(tag % 100) + ".png";
        EXPECT_TRUE(kiln::FileUtils::instance().isFileExist(picture)) << picture;
        kiln::Vec2 fire = table->getFirePosByCandleTag(tag);
        EXPECT_GT(fire.x, 0.f);
        EXPECT_LT(fire.x, 64.f);
        EXPECT_GT(fire.y, 90.f) << "the flame sits at the wick, high on the picture";
        EXPECT_LT(fire.y, 180.f);
    }
    // A second load gives the same rows.
    size_t rows = table->size();
    // Loading must replace the rows or overwrite them by key; appending would double the count.
    ConfigManager::getInstance()->loadConfig();
    EXPECT_EQ(table->size(), rows);
}

TEST_F(CandleTableTest, RowsAreFoundByTagModuloHundred) {
    // Three rows but two IDs, 0 and 12, so two are kept. ID 0 has to count as a real key, reached
    // by tag 900 because 900 % 100 is 0.
    useCandleFile(R"([{"ID": 0, "Name": "zero", "Tag": 900, "PosX": 5, "PosY": 6},
                      {"ID": 12, "Name": "twelve", "Tag": 912, "PosX": 7, "PosY": 8},
                      {"ID": 12, "Name": "later twelve", "Tag": 912, "PosX": 9, "PosY": 10}])");
    CandleTbl* table = CandleTbl::getInstance();
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(table->getFirePosByCandleTag(900), kiln::Vec2(5, 6));
    EXPECT_EQ(table->getFirePosByCandleTag(912), kiln::Vec2(9, 10)) << "a later row replaces an earlier one";
    EXPECT_EQ(table->getCandleInfoByTag(912)->getCandleName(), "later twelve");
    // No row carries tag 1012, but 1012 % 100 is 12, so it reaches the same row as 912.
    EXPECT_EQ(table->getFirePosByCandleTag(1012), kiln::Vec2(9, 10));
}

struct BadCandleCase {
    const char* what;
    const char* file;
    size_t rows;           // rows the table keeps
    kiln::Vec2 fireOf903;  // what the table answers for candle 903
    const char* log;       // a fragment of the logged line
};

// Inherits the file replacement and the clean-up, and adds the case as a parameter.
class BadCandleFile : public CandleTableTest, public ::testing::WithParamInterface<BadCandleCase> {};

TEST_P(BadCandleFile, GivesTheFallbackFlameAndSaysSo) {
    const BadCandleCase& c = GetParam();
    useCandleFile(c.file);
    CandleTbl* table = CandleTbl::getInstance();
    EXPECT_EQ(table->size(), c.rows);
    // Has to come before the log check: in the case with no row for 903, that tag is not in the
    // file, so the message naming it can only come from this lookup.
    EXPECT_EQ(table->getFirePosByCandleTag(903), c.fireOf903);
    EXPECT_TRUE(logged(c.log, kiln::LogLevel::Warning)) << c.what;
    // The good row next to a broken one is kept as it stands.
    if (c.rows && table->getCandleInfoByTag(901)) {
        // Skipped for the files that yield no rows, as they have no candle 901 to compare.
        EXPECT_EQ(table->getFirePosByCandleTag(901), kiln::Vec2(30, 150));
    }
}

// Differs from both the fallback case values and the (3, 4) of the row without an ID, so it shows
// which row was used.
const kiln::Vec2 kRow3(30, 140);

// The row counts separate two kinds of damage. A row with an ID but no usable flame point is still
// kept, so that case has 2 rows and answers with the fallback. A row without an ID and the bare 7
// are dropped: four entries leave IDs 1 and 3, and candle 903 gets (30, 140) from the last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCandleFile,
    ::testing::Values(
        BadCandleCase{"not JSON", "[{\"ID\": 1,", 0, kFallback, "Config/Candle.json"},
        BadCandleCase{"not an array", R"({"ID": 3, "PosX": 1, "PosY": 2})", 0, kFallback, "not an array"},
        BadCandleCase{"row 903 missing",
                      R"([{"ID": 1, "Name": "a", "Tag": 901, "PosX": 30, "PosY": 150}])", 1, kFallback,
                      "no row for candle tag 903"},
        BadCandleCase{"row 903 without a flame point",
                      R"([{"ID": 1, "Name": "a", "Tag": 901, "PosX": 30, "PosY": 150},
                          {"ID": 3, "Name": "b", "Tag": 903, "PosX": "high"}])",
                      2, kFallback, "no whole-number \"PosX\"/\"PosY\""},
        BadCandleCase{"row without an ID, and a row that is not an object",
                      R"([{"ID": 1, "Name": "a", "Tag": 901, "PosX": 30, "PosY": 150},
                          {"Name": "b", "Tag": 903, "PosX": 3, "PosY": 4}, 7,
                          {"ID": 3, "Tag": 903, "PosX": 30, "PosY": 140}])",
                      2, kRow3, "has no whole-number \"ID\""}),
    [](const ::testing::TestParamInfo<BadCandleCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
