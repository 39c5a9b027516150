// The sound switch silences everything and survives restarts; music choice
// follows the screen; the remembered loop is the one stopSound() ends.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Scene/SceneManager.h"
#include "SoundManager/SaveManage.h"
#include "SoundManager/SoundManage.h"
#include "SoundManager/SoundMapping.h"
#include "kiln/audio/audio_engine.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/user_default.h"
#include "support/game_harness.h"

namespace {

using game_test::GameTest;

class SoundTest : public GameTest {
protected:
    SoundManage* sound() { return SoundManage::getInstance(); }
    int count(kiln::AudioCallKind kind) { return static_cast<int>(audio()->callsOf(kind).size()); }
};

TEST_F(SoundTest, TheTableHasFiftyOneSoundsThatExist) {
    EXPECT_STREQ(SoundMapping::getSoundPath(MUSIC_MAIN), "Sound/android/music_main.ogg");
    EXPECT_STREQ(SoundMapping::getSoundPath(SOUND_BUTTON), "Sound/android/sound_button.ogg");
    EXPECT_STREQ(SoundMapping::getSoundPath(SOUND_SWEEPLIGHT), "Sound/android/sound_sweeplight.ogg");
    EXPECT_STREQ(SoundMapping::getSoundPath(SOUND_LOADING_TANTIAO), "Sound/android/sound_loading_tantiao.ogg");
    // Two numbers share a file with an earlier one.
    EXPECT_STREQ(SoundMapping::getSoundPath(SOUND_LOGO_2), SoundMapping::getSoundPath(SOUND_LOGO));
    EXPECT_STREQ(SoundMapping::getSoundPath(SOUND_LIUKOUSHUI_2), SoundMapping::getSoundPath(SOUND_LIUKOUSHUI));
    EXPECT_STREQ(SoundMapping::getSoundPath(-1), "");
    EXPECT_STREQ(SoundMapping::getSoundPath(51), "");
    for (int id = 0; id < RES_SOUND_COUNT; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(kiln::FileUtils::instance().isFileExist(SoundMapping::getSoundPath(id)));
    }
}

TEST_F(SoundTest, SwitchedOffNothingPlays) {
    sound()->playSound(SOUND_SWEEPLIGHT, true, true);
    unsigned int remembered = sound()->getCurEffectID();
    ASSERT_NE(remembered, 0u);
    setSoundSwitch(false);

    sound()->playSound(SOUND_BUTTON);
    sound()->playSound(SOUND_CUTFRUIT, true, true);
    sound()->playMusic(MUSIC_PLAY);
    EXPECT_EQ(count(kiln::AudioCallKind::PlayEffect), 0);
    EXPECT_EQ(count(kiln::AudioCallKind::PlayMusic), 0);
    EXPECT_EQ(sound()->getCurEffectID(), remembered);
}

TEST_F(SoundTest, SwitchingOffAndOnKeepsTheRememberedLoop) {
    sound()->playMusic(MUSIC_PLAY);
    sound()->playSound(SOUND_SWEEPLIGHT, true, true);
    int loop = static_cast<int>(sound()->getCurEffectID());
    clearSounds();
    sound()->setSoundOn(false);
    EXPECT_FALSE(kiln::AudioEngine::instance().isMusicPlaying());
    EXPECT_FLOAT_EQ(kiln::AudioEngine::instance().getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(kiln::AudioEngine::instance().getEffectsVolume(), 0.0f);
    // The sweep runs on silently and is heard again, still the one stopSound() ends.
    EXPECT_TRUE(kiln::AudioEngine::instance().isEffectPlaying(loop));
    EXPECT_EQ(sound()->getCurEffectID(), static_cast<unsigned int>(loop));
    sound()->setSoundOn(true);
    EXPECT_TRUE(kiln::AudioEngine::instance().isEffectPlaying(loop));
    EXPECT_FLOAT_EQ(kiln::AudioEngine::instance().getEffectsVolume(), 1.0f);
    sound()->stopSound();
    EXPECT_FALSE(kiln::AudioEngine::instance().isEffectPlaying(loop));
    EXPECT_EQ(sound()->getCurEffectID(), 0u);
}

// A screen's next button stops its loop while sound is off: the loop must
// not come back on the next screen, where a newly remembered loop would take
// its place in stopSound() and leave it going for good.
TEST_F(SoundTest, ALoopStoppedWhileSwitchedOffStaysStopped) {
    sound()->playSound(SOUND_SWEEPLIGHT, true, true);
    int sweep = static_cast<int>(sound()->getCurEffectID());
    sound()->setSoundOn(false);
    sound()->stopSound();
    EXPECT_FALSE(kiln::AudioEngine::instance().isEffectPlaying(sweep));
    sound()->setSoundOn(true);
    sound()->playSound(SOUND_ZIDONGJIAOBAN, true, true);
    int stir = static_cast<int>(sound()->getCurEffectID());
    EXPECT_FALSE(kiln::AudioEngine::instance().isEffectPlaying(sweep));
    sound()->stopSound();
    EXPECT_FALSE(kiln::AudioEngine::instance().isEffectPlaying(stir));
}

TEST_F(SoundTest, SwitchingOnPlaysTheMusicOfTheScreen) {
    // Each screen asks for its track when it opens, sound on or not; the
    // switch then brings back the last one asked for.
    struct Case {
        RES_SOUND_ID asked;
        const char* music;
    };
    const Case cases[] = {{MUSIC_MAIN, "Sound/android/music_main.ogg"}, {MUSIC_PLAY, "Sound/android/music_play.ogg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        setSoundSwitch(false);
        sound()->stopMusic();
        sound()->playMusic(c.asked);
        sound()->setSoundOn(true);
        ASSERT_EQ(playedMusic().size(), 1u);
        EXPECT_EQ(playedMusic()[0], c.music);
        EXPECT_TRUE(audio()->callsOf(kiln::AudioCallKind::PlayMusic)[0].loop);
        EXPECT_FLOAT_EQ(kiln::AudioEngine::instance().getMusicVolume(), 1.0f);
        EXPECT_FLOAT_EQ(kiln::AudioEngine::instance().getEffectsVolume(), 1.0f);
    }
}

TEST_F(SoundTest, MusicAlreadyPlayingIsNotReplaced) {
    sound()->playMusic(MUSIC_LOADING);
    sound()->playMusic(MUSIC_MAIN);
    ASSERT_EQ(playedMusic().size(), 1u);
    EXPECT_EQ(playedMusic()[0], "Sound/android/music_loading.ogg");
    sound()->stopMusic();
    sound()->playMusic(MUSIC_MAIN);
    ASSERT_EQ(playedMusic().size(), 2u);
    EXPECT_EQ(playedMusic()[1], "Sound/android/music_main.ogg");
    EXPECT_TRUE(logged("stopMusic"));
}

TEST_F(SoundTest, StopSoundEndsTheRememberedLoopOnce) {
    sound()->playSound(SOUND_SWEEPLIGHT, true, true);
    auto plays = audio()->callsOf(kiln::AudioCallKind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(plays[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(plays[0].gain, 1.0f);
    int handle = plays[0].handle;
    EXPECT_EQ(sound()->getCurEffectID(), static_cast<unsigned int>(handle));

    sound()->stopSound();
    EXPECT_FALSE(kiln::AudioEngine::instance().isEffectPlaying(handle));
    EXPECT_EQ(sound()->getCurEffectID(), 0u);
    sound()->stopSound();
    EXPECT_EQ(count(kiln::AudioCallKind::StopEffect), 1);
}

TEST_F(SoundTest, OnlyTheLastRememberedEffectCanBeStopped) {
    sound()->playSound(SOUND_CUTFRUIT, true, true);
    int knife = static_cast<int>(sound()->getCurEffectID());
    sound()->playSound(SOUND_BUTTON);  // not remembered
    EXPECT_EQ(sound()->getCurEffectID(), static_cast<unsigned int>(knife));
    sound()->playSound(SOUND_SWEEPLIGHT, true, true);
    int sweep = static_cast<int>(sound()->getCurEffectID());
    sound()->stopSound();
    EXPECT_FALSE(kiln::AudioEngine::instance().isEffectPlaying(sweep));
    EXPECT_TRUE(kiln::AudioEngine::instance().isEffectPlaying(knife));
}

TEST_F(SoundTest, EveryChangeOfTheSwitchIsOnDiskAtOnce) {
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        sound()->setSoundOn(on);
        std::string file = kiln::FileUtils::instance().readText(kiln::UserDefault::instance().filePath());
        EXPECT_NE(file.find("IS_SOUND_ON"), std::string::npos);
        // What a fresh start would read back from the file.
        kiln::UserDefault::instance().reload();
        EXPECT_EQ(SaveManage::getInstance()->getSave(SAVE_IS_SOUND_ON, !on), on);
    }
    EXPECT_STREQ(SaveMapping::getSaveKey(SAVE_IS_SOUND_ON), "IS_SOUND_ON");
}

// A real restart: each death-test child below is a fresh run of this test
// binary (the "threadsafe" style re-executes it), so SoundManage is made
// anew from what the previous run saved.
class SoundRestartDeathTest : public ::testing::Test {
protected:
    // One folder per test: ctest runs the tests side by side.
    static std::string dataDir() {
        const char* binary = std::getenv("BRINDLEBAKE_BINARY");
        return std::string(binary && *binary ? binary : "/tmp") + "/test-data/sound-restart-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    static void useDataDir() {
        kiln::FileUtils& files = kiln::FileUtils::instance();
        files.setSearchPaths({game_test::assetRoot()});
        files.setWritablePath(dataDir());
        kiln::UserDefault::instance().setFilePath(dataDir() + "/UserDefault.json");
        kiln::AudioEngine::instance().useSilentBackend();
    }
    // Two more runs: the first starts switched off and switches back on, the
    // second starts switched on.
    static void expectOffThenBackOn() {
        EXPECT_EXIT(
            {
                useDataDir();
                bool off = !SoundManage::getInstance()->isSoundOn();
                SoundManage::getInstance()->setSoundOn(true);
                std::exit(off ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EXIT(
            {
                useDataDir();
                std::exit(SoundManage::getInstance()->isSoundOn() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
};

TEST_F(SoundRestartDeathTest, TheSwitchSurvivesRestarts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // First run ever: nothing saved, sound is on.
    EXPECT_EXIT(
        {
            kiln::FileUtils::createDirectories(dataDir());
            kiln::FileUtils::removeFile(dataDir() + "/UserDefault.json");
            useDataDir();
            bool on = SoundManage::getInstance()->isSoundOn();
            bool saved = kiln::UserDefault::instance().hasKey("IS_SOUND_ON");
            SoundManage::getInstance()->setSoundOn(false);
            std::exit(on && !saved ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    expectOffThenBackOn();
}

// A crash while the switch is being written: the settings file is replaced
// only once the new one is whole, so what a dead run leaves behind is at most
// a partial temporary file next to it, and the last saved switch stands.
TEST_F(SoundRestartDeathTest, TheSwitchSurvivesACrashDuringItsWrite) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = dataDir() + "/UserDefault.json";
    // A run switches sound off and is killed straight after: the switch is already on disk.
    EXPECT_EXIT(
        {
            kiln::FileUtils::createDirectories(dataDir());
            kiln::FileUtils::removeFile(file);
            useDataDir();
            SoundManage::getInstance()->setSoundOn(false);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The next run dies half-way through writing "on": a torn temporary file is left.
    {
        std::FILE* torn = std::fopen((file + ".tmp-Xy12Ab").c_str(), "wb");
        ASSERT_NE(torn, nullptr);
        std::fputs("{\"IS_SOUND_ON\": tr", torn);
        std::fclose(torn);
    }
    // The switch stands, and can still be changed and saved after the crash.
    expectOffThenBackOn();
    kiln::FileUtils::removeFile(file + ".tmp-Xy12Ab");
}

}  // namespace
