// The game's own sound files, as built by tools/soundsynth, decode through the
// mixer: a broken encoder run or a truncated file shows up here rather than as
// a silent game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kiln/audio/audio_engine.h"
#include "kiln/files/file_utils.h"
#include "tests/kiln/audio/audio_test_support.h"

namespace {

TEST(SoundAssets, EveryGameSoundDecodesAndPlays) {
    const char* source = std::getenv("BRINDLEBAKE_SOURCE");
    if (!source) GTEST_SKIP() << "BRINDLEBAKE_SOURCE is not set (CTest sets it)";
    const std::filesystem::path resources = std::filesystem::path(source) / "Resources";
    const std::filesystem::path folder = resources / "Sound/android";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;

    // Created before the engine, so errors from opening the mixer are caught too.
    kiln_audio_test::LogCatcher log;
    auto saved = kiln::FileUtils::instance().searchPaths();
    // The root is Resources rather than the sound folder, so files are asked for by their path
    // below it, such as Sound/android/name.ogg.
    kiln::FileUtils::instance().setSearchPaths({resources.string()});
    kiln::AudioEngine engine;
    ASSERT_TRUE(engine.useMixerBackend());

    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".ogg") continue;
        const std::string path = "Sound/android/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        ++count;
        // The slash ties the match to the start of the file name.
        if (path.find("/music_") != std::string::npos) {
            EXPECT_TRUE(engine.playMusic(path, true));
            EXPECT_TRUE(engine.isMusicPlaying());
            engine.stopMusic();
        } else {
            int handle = engine.playEffect(path);
            EXPECT_GT(handle, 0);
            // Stopped at once so that the effects do not pile up and use all the mixer's channels.
            engine.stopEffect(handle);
        }
    }
    // Adding or removing an .ogg file means changing this number.
    EXPECT_EQ(count, 49) << "3 music tracks and 46 distinct effect files";
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // The search path belongs to the whole process, so later tests would otherwise inherit it.
    kiln::FileUtils::instance().setSearchPaths(saved);
}

}  // namespace
