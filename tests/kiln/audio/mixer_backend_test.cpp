// The SDL2_mixer backend on SDL's dummy audio driver (CTest sets
// SDL_AUDIODRIVER=dummy): the device opens and mixes in real time, silently.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "kiln/audio/audio_engine.h"
#include "kiln/audio/mixer_audio_backend.h"
#include "tests/kiln/audio/audio_test_support.h"

using kiln::AudioEngine;
using namespace kiln_audio_test;

namespace {

class MixerBackendTest : public ::testing::Test {
protected:
    // The files are written here rather than in a constructor because a fatal assertion needs a
    // function returning void. When it fails, the test body is skipped.
    void SetUp() override {
        // The short sound is for tests that wait for an end; the half-second one is looped where
        // it must not run out.
        assets_.write("blip.wav", makeWav(0.02));
        assets_.write("hum.wav", makeWav(0.5));
        // The explicit length 16 is needed because the text contains zero bytes, which would
        // otherwise end the string early. It starts like a WAV but has junk where the first chunk
        // should be.
        assets_.write("broken.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
        ASSERT_TRUE(engine_.useMixerBackend()) << (log_.lines().empty() ? "" : log_.lines().back());
    }

    // Waiting on the audio thread, with a bound far above any real mix time.
    template <class Pred>
    static bool eventually(Pred pred) {
        // The predicate is tried before the deadline is checked, so a condition that already holds
        // returns at once, and one that never holds gives false after ten seconds instead of
        // hanging.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Built in this order so that the engine's messages are caught and its files are findable, and
    // torn down in reverse so that the engine goes first.
    LogCatcher log_;
    ScratchAssets assets_;
    AudioEngine engine_;
};

TEST_F(MixerBackendTest, OpensOnTheDummyDriver) {
    EXPECT_TRUE(engine_.isUsingMixer());
    EXPECT_EQ(engine_.silentBackend(), nullptr);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(MixerBackendTest, PlaysAGeneratedWavUntilItRunsOut) {
    int handle = engine_.playEffect("blip.wav");
    ASSERT_GT(handle, 0);
    // The end is reached by mixing in real time, so it has to be polled for.
    EXPECT_TRUE(eventually([&] { return !engine_.isEffectPlaying(handle); }));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(MixerBackendTest, StopEffectHaltsOnlyItsChannel) {
    int a = engine_.playEffect("hum.wav", true);
    int b = engine_.playEffect("hum.wav", true, 1.0f, 0.7f, 0.5f);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    engine_.stopEffect(a);
    // Checked without waiting: a stopped handle must read as not playing as soon as stopEffect()
    // returns.
    EXPECT_FALSE(engine_.isEffectPlaying(a));
    EXPECT_TRUE(engine_.isEffectPlaying(b));
    engine_.stopAllEffects();
    EXPECT_FALSE(engine_.isEffectPlaying(b));
}

TEST_F(MixerBackendTest, AFinishedHandleDoesNotStopTheNextSoundOnItsChannel) {
    int old = engine_.playEffect("blip.wav");
    ASSERT_TRUE(eventually([&] { return !engine_.isEffectPlaying(old); }));
    int next = engine_.playEffect("hum.wav", true);
    // The second sound may get the channel the first one left. A handle therefore has to stand for
    // one play, not for a channel, or this call would silence the wrong sound.
    engine_.stopEffect(old);
    EXPECT_TRUE(engine_.isEffectPlaying(next));
}

TEST_F(MixerBackendTest, MissingAndUndecodableFilesLogOnceAndPlayNothing) {
    for (const char* path : {"absent.wav", "broken.wav"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(engine_.playEffect(path), AudioEngine::kNoSound);
        EXPECT_EQ(engine_.playEffect(path, true), AudioEngine::kNoSound);
        EXPECT_FALSE(engine_.preloadEffect(path));
        EXPECT_EQ(log_.countMentioning(path), 1);
    }
    EXPECT_FALSE(engine_.playMusic("broken.wav"));
    EXPECT_FALSE(engine_.isMusicPlaying());
    // The backend must still play good files after the failed ones.
    EXPECT_GT(engine_.playEffect("blip.wav"), 0);
}

// Effects asked for ahead are decoded on the worker; one wanted before the
// worker got to it plays all the same, and one let go of while it waits is
// decoded again when wanted.
TEST_F(MixerBackendTest, EffectsAskedForAheadPlayWheneverTheyAreWanted) {
    for (int i = 0; i < 12; ++i) assets_.write("tone" + std::to_string(i) + ".wav", makeWav(0.3));
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(engine_.preloadEffect("tone" + std::to_string(i) + ".wav"));
    EXPECT_TRUE(engine_.preloadEffect("broken.wav")) << "not known to be broken before it is decoded";
    // The last ones are most likely still waiting their turn.
    EXPECT_GT(engine_.playEffect("tone11.wav"), 0);
    engine_.unloadEffect("tone10.wav");
    EXPECT_GT(engine_.playEffect("tone10.wav"), 0);
    EXPECT_TRUE(eventually([&] { return !engine_.preloadEffect("broken.wav"); }));
    EXPECT_EQ(log_.countMentioning("broken.wav"), 1);
    for (int i = 0; i < 10; ++i) EXPECT_GT(engine_.playEffect("tone" + std::to_string(i) + ".wav"), 0) << i;
}

TEST_F(MixerBackendTest, MusicPlaysLoopedUntilStopped) {
    ASSERT_TRUE(engine_.preloadMusic("hum.wav"));
    ASSERT_TRUE(engine_.playMusic("hum.wav", true));
    EXPECT_TRUE(engine_.isMusicPlaying());
    engine_.setMusicVolume(0.3f);
    EXPECT_TRUE(engine_.isMusicPlaying());
    engine_.stopMusic();
    EXPECT_FALSE(engine_.isMusicPlaying());
}

TEST_F(MixerBackendTest, UnloadingAPlayingEffectStopsIt) {
    int handle = engine_.playEffect("hum.wav", true);
    ASSERT_TRUE(engine_.isEffectPlaying(handle));
    // A channel must not go on reading samples that have been freed, so unloading has to end the
    // sound first.
    engine_.unloadEffect("hum.wav");
    EXPECT_FALSE(engine_.isEffectPlaying(handle));
    EXPECT_GT(engine_.playEffect("hum.wav"), 0);  // loads again on demand
}

TEST_F(MixerBackendTest, RunningOutOfChannelsPlaysNothingAndKeepsTheRest) {
    std::vector<int> handles;
    for (int i = 0; i < kiln::MixerAudioBackend::kChannelCount; ++i)
        handles.push_back(engine_.playEffect("hum.wav", true));
    for (int handle : handles) ASSERT_GT(handle, 0);
    // The looped sounds keep all channels busy, so one more is refused rather than taking over a
    // channel in use.
    EXPECT_EQ(engine_.playEffect("hum.wav", true), AudioEngine::kNoSound);
    for (int handle : handles) EXPECT_TRUE(engine_.isEffectPlaying(handle));
    // Freeing any one channel is enough for the next play to succeed.
    engine_.stopEffect(handles[3]);
    EXPECT_GT(engine_.playEffect("hum.wav", true), 0);
}

TEST_F(MixerBackendTest, OnlyOneEngineHoldsTheMixerAndItIsReleasedOnSwitch) {
    AudioEngine second;
    EXPECT_FALSE(second.useMixerBackend());
    EXPECT_NE(second.silentBackend(), nullptr);
    // The second refusal must add no further log line, hence the count of 1 below.
    EXPECT_FALSE(second.useMixerBackend());
    EXPECT_EQ(log_.countMentioning("cannot open the mixer"), 1);

    engine_.useSilentBackend();
    EXPECT_TRUE(second.useMixerBackend());
}

}  // namespace
