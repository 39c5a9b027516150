// A file of each kind the game reads, one byte over its kind's cap: refused
// from its size alone with one log line, and the game goes on without it.
// The files are sparse, so even the large caps cost no disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Json/JsonReader.h"
#include "kiln/files/file_limits.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/user_default.h"
#include "kiln/particles/particle_config.h"
#include "kiln/render/image.h"
#include "kiln/render/shader_program.h"
#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton_json.h"
#include "kiln/ui/layout_reader.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

class HugeFileTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        assets = fs::temp_directory_path() / ("bb-huge-" + std::to_string(::getpid()));
        fs::remove_all(assets);
        fs::create_directories(assets);
        kiln::FileUtils::instance().addSearchPath(assets.string() + "/", true);
    }
    void TearDown() override {
        auto paths = kiln::FileUtils::instance().searchPaths();
        paths.erase(paths.begin());
        kiln::FileUtils::instance().setSearchPaths(paths);
        fs::remove_all(assets);
        GameTest::TearDown();
    }
    // A file of `size` bytes that starts like its kind and is holes after that.
    std::string hugeFile(const std::string& name, size_t size, const std::string& start) {
        fs::path path = assets / name;
        fs::create_directories(path.parent_path());
        { std::ofstream(path, std::ios::binary) << start; }
        fs::resize_file(path, size);
        return path.string();
    }

    fs::path assets;
};

struct Kind {
    const char* name;
    kiln::FileKind kind;
    const char* file;
    const char* start;
    std::function<bool(const std::string& relative)> loads;  // true when the loader handed something back
};

TEST_F(HugeFileTest, AFileOverItsKindsCapIsRefusedWithOneLine) {
    const std::vector<Kind> kinds = {
        {"table", kiln::FileKind::Table, "Config/Huge.json", "[",
         [](const std::string& f) { return JsonReader::getInstance()->open(f) != nullptr; }},
        {"layout", kiln::FileKind::Layout, "UI/UI_Huge.json", "{",
         [](const std::string& f) { return kiln::ui::LayoutReader::load(f) != nullptr; }},
        {"particle file", kiln::FileKind::Particles, "Particles/huge.plist", "<?xml",
         [](const std::string& f) {
             kiln::ParticleConfig config;
             return kiln::loadParticleConfig(f, config);
         }},
        {"atlas", kiln::FileKind::Atlas, "Ani/huge.atlas", "huge.png\n",
         [](const std::string& f) { return kiln::Atlas::loadFromFile(f) != nullptr; }},
        {"skeleton", kiln::FileKind::Skeleton, "Ani/huge.json", "{",
         [](const std::string& f) { return kiln::SkeletonJson::readFile(f, nullptr, 1.0f) != nullptr; }},
        {"shader", kiln::FileKind::Shader, "Shaders/huge.vsh", "void main(){}",
         [](const std::string& f) {
             kiln::ShaderProgram* program = kiln::ShaderProgram::createWithFiles(f, "Shaders/huge.vsh");
             return program != nullptr;
         }},
        {"picture", kiln::FileKind::Picture, "UI/huge.png", "\x89PNG\r\n\x1a\n",
         [](const std::string& f) { return kiln::Image::createWithFile(f) != nullptr; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        clearLog();
        hugeFile(k.file, kiln::FileLimits::maxBytes(k.kind) + 1, k.start);
        EXPECT_FALSE(k.loads(k.file));
        EXPECT_EQ(countLogged(std::string("more than a ") + k.name + " may have", kiln::LogLevel::Error), 1);
        EXPECT_EQ(countLogged(k.file, kiln::LogLevel::Warning), 1) << "one line names the file";
    }
}

// The settings keep what they do for any damaged file: the defaults now, the
// file kept aside at the next save.
TEST_F(HugeFileTest, AHugeSettingsFileGivesTheDefaultsAndIsKeptAside) {
    const std::string path = game_test::testDataDir() + "/huge-settings.json";
    {
        std::ofstream(path, std::ios::binary) << R"({"IS_SOUND_ON":false,)";
    }
    fs::resize_file(path, kiln::FileLimits::kSettings + 1);
    kiln::UserDefault& settings = kiln::UserDefault::instance();
    settings.setFilePath(path);
    EXPECT_TRUE(settings.getBoolForKey("IS_SOUND_ON", true));
    EXPECT_EQ(countLogged("more than a settings file may have", kiln::LogLevel::Error), 1);
    settings.setBoolForKey("IS_SOUND_ON", false);
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(fs::file_size(path + ".damaged"), kiln::FileLimits::kSettings + 1);
    settings.reload();
    EXPECT_FALSE(settings.getBoolForKey("IS_SOUND_ON", true));
    settings.setFilePath("");
    fs::remove(path);
    fs::remove(path + ".damaged");
}

}  // namespace
