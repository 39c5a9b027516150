#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/user_default.h"

using namespace kiln;
namespace fs = std::filesystem;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ud-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "UserDefault.json").string();
        UserDefault::instance().setFilePath(path);
        setLogToStderr(false);
        setLogSink([this](LogLevel, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        setLogToStderr(true);
        fs::remove_all(dir);
    }
    std::string fileText() {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string path;
    std::vector<std::string> logs;
};

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    auto& ud = UserDefault::instance();
    EXPECT_TRUE(ud.getBoolForKey("IS_SOUND_ON", true));
    ud.setBoolForKey("IS_SOUND_ON", false);
    ud.setIntegerForKey("count", -3);
    ud.setFloatForKey("volume", 0.25f);
    ud.setStringForKey("name", "Tovrelin \"the\" baker");
    ASSERT_TRUE(ud.flush());
    ud.reload();
    EXPECT_FALSE(ud.getBoolForKey("IS_SOUND_ON", true));
    EXPECT_EQ(ud.getIntegerForKey("count"), -3);
    EXPECT_FLOAT_EQ(ud.getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(ud.getStringForKey("name"), "Tovrelin \"the\" baker");
    EXPECT_EQ(ud.getStringForKey("missing", "fallback"), "fallback");
    // No temporary files are left beside it.
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(UserDefaultTest, CorruptFileGivesDefaultsAndIsKeptAsideAtTheNextSave) {
    // Far deeper than any parser's stack: refused, not crashed on.
    std::string deep = "{\"IS_SOUND_ON\":" + std::string(300000, '[') + std::string(300000, ']') + "}";
    const std::string corrupt[] = {"{\"IS_SOUND_ON\": fal", "[1,2,3]", "", "\x01\x02garbage", deep};
    for (const std::string& text : corrupt) {
        SCOPED_TRACE(text.substr(0, 40));
        fs::remove(path + ".damaged");
        { std::ofstream(path) << text; }
        logs.clear();
        auto& ud = UserDefault::instance();
        ud.reload();
        EXPECT_TRUE(ud.getBoolForKey("IS_SOUND_ON", true));
        if (!text.empty()) {
            ASSERT_FALSE(logs.empty());
            EXPECT_NE(logs[0].find(path), std::string::npos);
        }
        EXPECT_EQ(fileText(), text);  // reading never rewrites it
        ud.setBoolForKey("IS_SOUND_ON", false);
        ASSERT_TRUE(ud.flush());
        if (!text.empty()) {
            std::ifstream aside(path + ".damaged", std::ios::binary);
            std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, text);
        }
        ud.reload();
        EXPECT_FALSE(ud.getBoolForKey("IS_SOUND_ON", true));
    }
}

TEST(FileUtilsTest, AtomicWriteReplacesWholeFilesAndSearchPathsResolveInOrder) {
    fs::path dir = fs::temp_directory_path() / ("fu-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a" / "Config");
    fs::create_directories(dir / "b" / "Config");
    std::string target = (dir / "b" / "Config" / "x.json").string();
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, std::string("first")));
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, std::string("second")));
    auto& fu = FileUtils::instance();
    auto saved = fu.searchPaths();
    fu.setSearchPaths({(dir / "a").string(), (dir / "b").string()});
    EXPECT_EQ(fu.readText("Config/x.json"), "second");
    ASSERT_TRUE(FileUtils::writeFileAtomically((dir / "a" / "Config" / "x.json").string(), std::string("front")));
    EXPECT_EQ(fu.readText("Config/x.json"), "front");
    setLogToStderr(false);
    EXPECT_EQ(fu.readText("Config/none.json"), "");
    EXPECT_FALSE(FileUtils::writeFileAtomically((dir / "missing-dir" / "f").string(), std::string("x")));
    // A write that cannot take the place of what is there leaves it, and no temporary file beside it.
    EXPECT_FALSE(FileUtils::writeFileAtomically((dir / "a" / "Config").string(), std::string("x")));
    EXPECT_TRUE(fs::is_directory(dir / "a" / "Config"));
    for (auto& e : fs::directory_iterator(dir / "a")) EXPECT_EQ(e.path().filename(), "Config");
    setLogToStderr(true);
    fu.setSearchPaths(saved);
    fs::remove_all(dir);
}

TEST(FileUtilsTest, ANewFileNeverReplacesOneThatIsThere) {
    fs::path dir = fs::temp_directory_path() / ("fu-new-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string photo = (dir / "photo.png").string();
    ASSERT_TRUE(FileUtils::writeNewFileAtomically(photo, "first", 5));
    setLogToStderr(false);
    EXPECT_FALSE(FileUtils::writeNewFileAtomically(photo, "second", 6));
    setLogToStderr(true);
    std::ifstream in(photo);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "first");
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left beside it";
    fs::remove_all(dir);
}

TEST_F(UserDefaultTest, AValueJsonCannotHoldDoesNotSpoilTheRestOfTheFile) {
    auto& ud = UserDefault::instance();
    ud.setBoolForKey("IS_SOUND_ON", false);
    ud.setFloatForKey("a_nan", std::nanf(""));
    ud.setFloatForKey("an_infinity", INFINITY);
    ud.setIntegerForKey("count", 7);
    ASSERT_TRUE(ud.flush());
    ud.reload();
    EXPECT_FALSE(ud.getBoolForKey("IS_SOUND_ON", true));
    EXPECT_EQ(ud.getIntegerForKey("count"), 7);
    EXPECT_FLOAT_EQ(ud.getFloatForKey("a_nan", 0.5f), 0.5f);
    for (const std::string& line : logs) EXPECT_EQ(line.find("corrupt"), std::string::npos) << line;
}

TEST_F(UserDefaultTest, UnreadableFileGivesDefaultsAndALogLineNamingIt) {
    struct Case { const char* name; std::string file; };
    { std::ofstream(dir / "plain") << "not a folder"; }
    fs::create_directories(dir / "UserDefault-folder.json");
    const Case cases[] = {
        {"a folder where the file should be", (dir / "UserDefault-folder.json").string()},
        {"a file where its folder should be", (dir / "plain" / "UserDefault.json").string()},
    };
    auto& ud = UserDefault::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        ud.setFilePath(c.file);
        EXPECT_TRUE(ud.getBoolForKey("IS_SOUND_ON", true));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(c.file), std::string::npos) << logs[0];
    }
    EXPECT_TRUE(fs::is_directory(dir / "UserDefault-folder.json"));
}

TEST_F(UserDefaultTest, WithoutAFileOfItsOwnItFollowsTheWritableDirectory) {
    // Asked before the game has chosen its data directory, then asked again after.
    auto& fu = FileUtils::instance();
    const std::string savedWritable = fu.writablePath();
    ASSERT_TRUE(fu.setWritablePath((dir / "early").string()));
    auto& ud = UserDefault::instance();
    ud.setFilePath("");
    EXPECT_TRUE(ud.getBoolForKey("IS_SOUND_ON", true));
    ASSERT_TRUE(fu.setWritablePath((dir / "data").string()));
    ASSERT_TRUE(FileUtils::writeFileAtomically((dir / "data" / "UserDefault.json").string(),
                                               std::string("{\"IS_SOUND_ON\":false}")));
    EXPECT_EQ(ud.filePath(), (dir / "data" / "UserDefault.json").string());
    EXPECT_FALSE(ud.getBoolForKey("IS_SOUND_ON", true));
    if (!savedWritable.empty()) fu.setWritablePath(savedWritable);
}

TEST_F(UserDefaultTest, NumbersBeyondWhatTheKeyHoldsGiveTheFallback) {
    { std::ofstream(path) << R"({"huge": 1e30, "beyond_float": 1e300, "fine": 12.75})"; }
    auto& ud = UserDefault::instance();
    ud.reload();
    EXPECT_EQ(ud.getIntegerForKey("huge", 5), 5);
    EXPECT_EQ(ud.getIntegerForKey("beyond_float", 5), 5);
    EXPECT_FLOAT_EQ(ud.getFloatForKey("beyond_float", 0.5f), 0.5f);
    EXPECT_EQ(ud.getIntegerForKey("fine", 5), 12);
    EXPECT_FLOAT_EQ(ud.getFloatForKey("fine"), 12.75f);
}
