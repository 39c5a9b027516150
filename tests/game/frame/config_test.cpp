// The JSON reader parses each file once and keeps it; the tables read their
// rows from it; bad files give empty tables and one log line, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Common/Kel_str/KelString.h"
#include "Common/Kel_str/Utils.h"
#include "Config/ConfigManager.h"
#include "Config/MessageTbl.h"
#include "Json/JsonReader.h"
#include "Scene/SceneManager.h"
#include "Windows/WindowsManager.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/sprite_frame.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"
#include "support/game_harness.h"

namespace {

using game_test::GameTest;

// Feeds small hand-written JSON files to JsonReader directly, or lays a private Config/ folder
// over the assets and has the tables load from it, then checks rows, cache counts and log lines.
// The reader and the tables are singletons and the reader caches by path, so an overridden file
// must be purged before loadTbl() can see the new text, and TearDown() has to undo the override in
// the same way. The last tests cover number formatting and the sprite frame fallback.
class ConfigTest : public GameTest {
protected:
    // A file in this test's own folder; absolute paths are read as they are.
    std::string writeFile(const std::string& name, const std::string& text) {
        // The same name gives the same path, so a second call in one test replaces the file.
        std::string path = game_test::testDataDir() + "/" + name;
        kiln::FileUtils::writeFileAtomically(path, text);
        return path;
    }

    // Puts a folder with its own Config/ in front of the assets, so the
    // tables read `text` as their file.
    void overrideConfig(const std::string& file, const std::string& text) {
        // Each call gets a new folder, such as override-1 and then override-2, so nothing from an
        // earlier override is picked up.
        std::string dir = game_test::testDataDir() + "/override-" + std::to_string(++overrides_);
        kiln::FileUtils::createDirectories(dir + "/Config");
        // `file` already carries its "Config/" prefix, which is why that subfolder is created
        // above.
        kiln::FileUtils::writeFileAtomically(dir + "/" + file, text);
        // Replaces the whole list: the new folder is searched first, and the asset root behind it
        // still serves every file that is not overridden.
        kiln::FileUtils::instance().setSearchPaths({dir, game_test::assetRoot()});
        // Without this the reader would return the document it parsed earlier. The table itself is
        // not reloaded here; the caller does that with loadTbl().
        JsonReader::getInstance()->purge(file);
    }

    // The order matters: the asset path comes back first, then the cached override is dropped, and
    // only then are the tables reloaded. Reloading earlier would fill them from the override
    // again, and later tests would see those rows.
    void TearDown() override {
        if (overrides_) {
            kiln::FileUtils::instance().setSearchPaths({game_test::assetRoot()});
            JsonReader::getInstance()->purge(WindowsPathTbl::kFileName);
            JsonReader::getInstance()->purge(MessageTbl::kFileName);
            ConfigManager::getInstance()->loadConfig();
        }
        GameTest::TearDown();
    }

    // Serves both as the suffix of the next override folder and as the sign that TearDown() has
    // something to undo.
    int overrides_ = 0;
};

TEST_F(ConfigTest, OpenParsesOnceAndReturnsTheSameDocument) {
    std::string path = writeFile("once.json", R"([{"ID": 1}])");
    JsonReader* reader = JsonReader::getInstance();
    rapidjson::Document* first = reader->open(path);
    ASSERT_NE(first, nullptr);
    // Changing the file afterwards changes nothing: the document is cached.
    writeFile("once.json", R"([{"ID": 2}, {"ID": 3}])");
    rapidjson::Document* second = reader->open(path);
    // The same pointer and a size of 1 show that the two-row file now on disk was not read.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Size(), 1u);

    reader->purge(path);
    rapidjson::Document* fresh = reader->open(path);
    ASSERT_NE(fresh, nullptr);
    // Compares the size and not the pointer, since a newly allocated document may happen to get
    // the old address.
    EXPECT_EQ(fresh->Size(), 2u);
}

TEST_F(ConfigTest, TwoSpellingsOfOnePathAreTwoDocuments) {
    std::string path = writeFile("spelling.json", "[1]");
    std::string other = game_test::testDataDir() + "/./spelling.json";
    JsonReader* reader = JsonReader::getInstance();
    size_t before = reader->cachedCount();
    rapidjson::Document* a = reader->open(path);
    rapidjson::Document* b = reader->open(other);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The cache key is the path text as passed in, with no "./" removed, so one file on disk takes
    // two entries.
    EXPECT_EQ(reader->cachedCount(), before + 2);
}

TEST_F(ConfigTest, BadFilesGiveNullAndNameTheFile) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: the file does not exist
        const char* why;
    };
    // 300 000 levels of brackets: refused before parsing, never a stack overflow.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    const Case cases[] = {
        {"missing.json", std::nullopt, "not found"},
        {"empty.json", "", "empty"},
        {"broken.json", "[{\"ID\": 1,", "not valid JSON"},
        {"garbage.json", "\x01\x02 not json", "not valid JSON"},
        {"deep.json", deep, "deeper than"},
    };
    JsonReader* reader = JsonReader::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = game_test::testDataDir() + "/" + c.name;
        if (c.text) writeFile(c.name, *c.text);
        ASSERT_EQ(std::filesystem::exists(path), c.text.has_value());
        size_t before = reader->cachedCount();
        clearLog();
        EXPECT_EQ(reader->open(path), nullptr);
        EXPECT_EQ(reader->cachedCount(), before) << "a failed parse must not be cached";
        EXPECT_TRUE(logged(c.name, kiln::LogLevel::Warning));
        EXPECT_TRUE(logged(c.why, kiln::LogLevel::Warning));
    }
}

TEST_F(ConfigTest, WindowPathsComeFromTheTable) {
    WindowsPathTbl* paths = WindowsPathTbl::getInstance();
    // Every window with a layout finds one, and it exists in the assets.
    for (int index : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}) {
        SCOPED_TRACE(index);
        std::string path = paths->getWindowPath(index);
        EXPECT_FALSE(path.empty());
        const WindowInfo* info = paths->getWindowInfo(index);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getID(), index);
        EXPECT_EQ(info->getWindowIndex(), index);
    }
    // The second loading window has no row of its own: it uses index 0.
    EXPECT_EQ(paths->getWindowPath(2), "");
    // An index without a row gives an empty path, whether it is a gap in the table or far outside
    // it.
    EXPECT_EQ(paths->getWindowPath(16), "");
    EXPECT_EQ(paths->getWindowPath(99), "");
}

TEST_F(ConfigTest, LaterRowsReplaceEarlierOnesAndBadRowsAreSkipped) {
    overrideConfig("Config/UIPaths.json", R"([
        {"ID": 3, "File": "UI/first.json"},
        {"ID": "4", "File": "UI/bad-id.json"},
        {"ID": 5},
        {"ID": 3, "File": "UI/second.json"}
    ])");
    WindowsPathTbl* paths = WindowsPathTbl::getInstance();
    paths->loadTbl();
    // Of the four rows one survives: the ID \"4\" is a string, the row with ID 5 has no File, and
    // the second row with ID 3 replaces the first.
    EXPECT_EQ(paths->size(), 1u);
    EXPECT_EQ(paths->getWindowPath(3), "UI/second.json");
    EXPECT_EQ(paths->getWindowPath(4), "");
    EXPECT_TRUE(logged("Config/UIPaths.json", kiln::LogLevel::Warning));
}

TEST_F(ConfigTest, ABadTableFileLeavesTheTableEmpty) {
    struct Case {
        const char* text;
        const char* why;
    };
    // One text for each stage of failure: valid JSON of the wrong shape, JSON that breaks off, and
    // no content at all.
    const Case cases[] = {{"{\"ID\": 1, \"File\": \"x\"}", "not an array"}, {"[{", "not valid JSON"}, {"", "empty"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        overrideConfig("Config/UIPaths.json", c.text);
        clearLog();
        WindowsPathTbl::getInstance()->loadTbl();
        // A failed load must also drop the rows of the load before it, not keep stale ones.
        EXPECT_EQ(WindowsPathTbl::getInstance()->size(), 0u);
        EXPECT_EQ(WindowsPathTbl::getInstance()->getWindowPath(3), "");
        EXPECT_TRUE(logged("Config/UIPaths.json", kiln::LogLevel::Warning));
        EXPECT_TRUE(logged(c.why, kiln::LogLevel::Warning));
    }
}

TEST_F(ConfigTest, MessagesHaveFriendlyTextAndAMissingIdIsEmpty) {
    MessageTbl* messages = MessageTbl::getInstance();
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        MessageInfo* info = messages->getMessageInfoByID(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getID(), id);
        EXPECT_FALSE(messages->getStringByID(id).empty());
    }
    // Cleared so that the assert line checked below can only come from these two lookups. That
    // assert logs a warning and carries on, which is why the calls can still return null and an
    // empty string.
    clearLog();
    EXPECT_EQ(messages->getMessageInfoByID(99), nullptr);
    EXPECT_EQ(messages->getStringByID(99), "");
    EXPECT_TRUE(logged("Assert failed: MessageInfo is null", kiln::LogLevel::Warning));
}

TEST_F(ConfigTest, LoadingTwiceKeepsTheSameRows) {
    ConfigManager::getInstance()->loadConfig();
    size_t paths = WindowsPathTbl::getInstance()->size();
    size_t messages = MessageTbl::getInstance()->size();
    std::string desk = WindowsPathTbl::getInstance()->getWindowPath(3);
    std::string saved = MessageTbl::getInstance()->getStringByID(2);
    // A second load has to replace rows and not append them, or the sizes below would grow.
    ConfigManager::getInstance()->loadConfig();
    EXPECT_EQ(WindowsPathTbl::getInstance()->size(), paths);
    EXPECT_EQ(MessageTbl::getInstance()->size(), messages);
    EXPECT_EQ(WindowsPathTbl::getInstance()->getWindowPath(3), desk);
    EXPECT_EQ(MessageTbl::getInstance()->getStringByID(2), saved);

    ConfigManager::getInstance()->clearConfig();
    EXPECT_EQ(WindowsPathTbl::getInstance()->size(), 0u);
    EXPECT_EQ(MessageTbl::getInstance()->size(), 0u);
    // Also leaves the tables filled for later tests: without an override TearDown() does not
    // reload them.
    ConfigManager::getInstance()->loadConfig();
    EXPECT_EQ(WindowsPathTbl::getInstance()->size(), paths);
}

TEST(KelString, PrintsDecimalText) {
    struct Case {
        long long value;
        const char* text;
    };
    // The last value has 15 digits, the longest text that fits whole. The negative number further
    // down needs 20 characters and is cut to 15.
    const Case cases[] = {{7, "7"}, {-12, "-12"}, {0, "0"}, {301, "301"}, {999999999999999LL, "999999999999999"}};
    for (const Case& c : cases) EXPECT_EQ(KelString::int2String(c.value), c.text);
    // The 16-byte buffer keeps at most 15 characters.
    EXPECT_EQ(KelString::int2String(-1234567890123456789LL).size(), 15u);
}

TEST_F(ConfigTest, UnknownSpriteFramesFallBackToTheBoardBackground) {
    kiln::SpriteFrameCache& cache = kiln::SpriteFrameCache::instance();
    cache.removeAllSpriteFrames();
    // With the cache empty even the background frame is absent, so the fallback itself finds
    // nothing and the result is null.
    EXPECT_EQ(Utils::getSpriteFrame("nope.png"), nullptr);

    // Any picture that loads would do, because the checks compare frame pointers and not what the
    // frames show.
    kiln::Texture2D* texture = kiln::TextureCache::instance().addImage("UI/base/Button_Next.png");
    ASSERT_NE(texture, nullptr);
    auto* fallback = kiln::SpriteFrame::create(texture, kiln::Rect(0, 0, 10, 10));
    auto* named = kiln::SpriteFrame::create(texture, kiln::Rect(10, 10, 10, 10));
    cache.addSpriteFrame(fallback, "chuangketie_bg_01.png");
    cache.addSpriteFrame(named, "sticker.png");
    EXPECT_EQ(Utils::getSpriteFrame("sticker.png"), named);
    EXPECT_EQ(Utils::getSpriteFrame("nope.png"), fallback);
    // Takes the made-up frames out again, so that later tests do not find them under the real
    // background's name.
    cache.removeAllSpriteFrames();
}

}  // namespace
