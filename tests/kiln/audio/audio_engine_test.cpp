// The engine's bookkeeping, seen through the recording backend.
#include "kiln/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "kiln/audio/silent_audio_backend.h"
#include "tests/kiln/audio/audio_test_support.h"

using kiln::AudioCall;
using kiln::AudioCallKind;
using kiln::AudioEngine;
using namespace kiln_audio_test;

namespace {

// One engine for each test, on a scratch folder and with its log caught. Member order matters:
// log_ is built first, so it hears whatever the other two log, and the engine is built last, once
// the search path points at the scratch folder. Destruction runs the other way, so the engine is
// gone before its files and the log sink are.
class AudioEngineTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the folder is there to write to. Only
    // click.wav holds real audio; for music these tests need a file that can be found, not
    // decoded.
    AudioEngineTest() {
        assets_.write("click.wav", makeWav(0.05));
        assets_.write("tune.ogg", "not decoded by the silent backend");
    }
    // Asks the engine anew on each use, so after useSilentBackend() it reads the new backend's
    // record. It needs the silent backend to be the active one.
    const std::vector<AudioCall>& calls() const { return engine_.silentBackend()->calls(); }

    LogCatcher log_;
    ScratchAssets assets_;
    AudioEngine engine_;
};

TEST_F(AudioEngineTest, StartsSilentAndRecordsEveryCallWithItsArguments) {
    ASSERT_NE(engine_.silentBackend(), nullptr);
    EXPECT_FALSE(engine_.isUsingMixer());
    // Drops whatever was recorded during start-up, so the indices below count from preloadMusic at
    // 0.
    engine_.silentBackend()->clearCalls();

    engine_.preloadMusic("tune.ogg");
    engine_.playMusic("tune.ogg", false);
    engine_.preloadEffect("click.wav");
    // The three numbers differ from one another, so swapped arguments would show in the record.
    int handle = engine_.playEffect("click.wav", true, 1.5f, -0.25f, 0.5f);
    engine_.stopEffect(handle);
    engine_.stopAllEffects();
    engine_.unloadEffect("click.wav");
    engine_.stopMusic();

    const std::vector<AudioCallKind> kinds = {
        AudioCallKind::PreloadMusic, AudioCallKind::PlayMusic,  AudioCallKind::PreloadEffect,
        AudioCallKind::PlayEffect,   AudioCallKind::StopEffect, AudioCallKind::StopAllEffects,
        AudioCallKind::UnloadEffect, AudioCallKind::StopMusic,
    };
    // Fatal on purpose: the loop and the fixed indices below would read past the end of a shorter
    // record.
    ASSERT_EQ(calls().size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(calls()[i].kind, kinds[i]) << "call " << i << " is " << kiln::audioCallKindName(calls()[i].kind);

    // Indices 1, 3 and 4 are the places of PlayMusic, PlayEffect and StopEffect in the list above.
    const AudioCall& music = calls()[1];
    EXPECT_EQ(music.path, "tune.ogg");
    EXPECT_FALSE(music.loop);
    const AudioCall& play = calls()[3];
    EXPECT_EQ(play.path, "click.wav");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.pitch, 1.5f);
    EXPECT_FLOAT_EQ(play.pan, -0.25f);
    EXPECT_FLOAT_EQ(play.gain, 0.5f);
    EXPECT_EQ(play.handle, handle);
    EXPECT_EQ(calls()[4].handle, handle);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(AudioEngineTest, MissingFileLogsOncePerPathAndPlaysNothing) {
    EXPECT_EQ(engine_.playEffect("Sound/android/gone.ogg"), AudioEngine::kNoSound);
    EXPECT_EQ(engine_.playEffect("Sound/android/gone.ogg", true), AudioEngine::kNoSound);
    EXPECT_FALSE(engine_.preloadEffect("Sound/android/gone.ogg"));
    EXPECT_FALSE(engine_.playMusic("Sound/android/gone.ogg"));
    // Four failures through three different methods leave one line, so effects and music must
    // share the memory of paths already reported.
    EXPECT_EQ(log_.countMentioning("Sound/android/gone.ogg"), 1);

    EXPECT_FALSE(engine_.preloadMusic("Sound/android/also_gone.ogg"));
    EXPECT_EQ(log_.countMentioning("Sound/android/also_gone.ogg"), 1);
    EXPECT_EQ(log_.lines().size(), 2u);

    EXPECT_FALSE(engine_.isMusicPlaying());
    // A failed play may appear in the record, but then it has to be marked not ok and carry the
    // no-sound handle.
    for (const AudioCall& call : engine_.silentBackend()->callsOf(AudioCallKind::PlayEffect)) {
        EXPECT_FALSE(call.ok);
        EXPECT_EQ(call.handle, AudioEngine::kNoSound);
    }
    // The no-sound handle is safe to pass back.
    engine_.stopEffect(AudioEngine::kNoSound);
    EXPECT_FALSE(engine_.isEffectPlaying(AudioEngine::kNoSound));
}

TEST_F(AudioEngineTest, FailedPlayDoesNotStopOtherEffects) {
    // Looped, so the sound cannot end by itself and hide an unwanted stop.
    int handle = engine_.playEffect("click.wav", true);
    engine_.playEffect("missing.wav");
    EXPECT_TRUE(engine_.isEffectPlaying(handle));
}

// A volume given to both setters, and the value that the getters and the backend must both show.
struct VolumeCase {
    float asked;
    float kept;
};

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // here it must become 0, while infinity becomes 1.
    const VolumeCase cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f},
                                {1.5f, 1.0f},   {NAN, 0.0f},  {INFINITY, 1.0f}};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.asked);
        engine_.setMusicVolume(c.asked);
        engine_.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(engine_.getMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(engine_.getEffectsVolume(), c.kept);
        // Each setter adds one call, music first, so the last two entries belong to this pass.
        EXPECT_FLOAT_EQ(calls()[calls().size() - 2].volume, c.kept);
        EXPECT_FLOAT_EQ(calls().back().volume, c.kept);
    }
}

// The first three numbers go into playEffect; the last three must reach the backend.
struct EffectParamCase {
    float pitch, pan, gain;
    float wantPitch, wantPan, wantGain;
};

TEST_F(AudioEngineTest, EffectParametersAreBroughtIntoRange) {
    // Pitch that is zero, negative or NaN falls back to 1, while pan is held to -1..1 and gain to
    // 0..1. So 0, 3, 2 arrives as 1, 1, 1. A NaN pan ends at the lower bound -1, not in the
    // centre.
    const EffectParamCase cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},    {2.0f, 0.5f, 0.3f, 2.0f, 0.5f, 0.3f},
        {0.0f, 3.0f, 2.0f, 1.0f, 1.0f, 1.0f},    {-1.0f, -3.0f, -1.0f, 1.0f, -1.0f, 0.0f},
        {NAN, NAN, NAN, 1.0f, -1.0f, 0.0f},
    };
    for (const EffectParamCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.pan << " " << c.gain);
        engine_.playEffect("click.wav", false, c.pitch, c.pan, c.gain);
        // Fetched again on every pass, because the next recorded call can make the vector move its
        // elements.
        const AudioCall& call = calls().back();
        EXPECT_FLOAT_EQ(call.pitch, c.wantPitch);
        EXPECT_FLOAT_EQ(call.pan, c.wantPan);
        EXPECT_FLOAT_EQ(call.gain, c.wantGain);
    }
}

TEST_F(AudioEngineTest, HandlesArePositiveAndNeverRepeat) {
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        int handle = engine_.playEffect("click.wav", i % 2 == 0);
        EXPECT_GT(handle, 0);
        EXPECT_TRUE(seen.insert(handle).second) << "handle " << handle << " given twice";
        // Stops are mixed in with the plays, so a scheme that gives a freed handle out again would
        // be caught by the set.
        if (i % 3 == 0) engine_.stopEffect(handle);
        if (i % 10 == 0) engine_.stopAllEffects();
    }
    // Switching backend must not hand out an old handle again, or a stale
    // handle kept by the game would stop someone else's sound.
    engine_.useSilentBackend();
    EXPECT_TRUE(seen.insert(engine_.playEffect("click.wav")).second);
}

TEST_F(AudioEngineTest, StopEffectStopsOnlyThatHandle) {
    int a = engine_.playEffect("click.wav", true);
    int b = engine_.playEffect("click.wav", true);
    int c = engine_.playEffect("click.wav", false);
    engine_.stopEffect(b);
    EXPECT_TRUE(engine_.isEffectPlaying(a));
    EXPECT_FALSE(engine_.isEffectPlaying(b));
    EXPECT_TRUE(engine_.isEffectPlaying(c));

    // Stopping a handle twice, or one that was never given, must do nothing; a still playing shows
    // that neither call hit another sound.
    engine_.stopEffect(b);      // twice
    engine_.stopEffect(12345);  // never given
    EXPECT_TRUE(engine_.isEffectPlaying(a));

    engine_.stopAllEffects();
    EXPECT_FALSE(engine_.isEffectPlaying(a));
    EXPECT_FALSE(engine_.isEffectPlaying(c));
}

TEST_F(AudioEngineTest, MusicStaysOnUntilStoppedAndANewTrackReplacesIt) {
    EXPECT_FALSE(engine_.isMusicPlaying());
    EXPECT_TRUE(engine_.playMusic("tune.ogg"));
    EXPECT_TRUE(engine_.isMusicPlaying());
    // No loop argument was passed, so this pins the default: music loops.
    EXPECT_TRUE(calls().back().loop);
    // A track that cannot start still ends the old one, as on the mixer.
    EXPECT_FALSE(engine_.playMusic("missing.ogg"));
    EXPECT_FALSE(engine_.isMusicPlaying());
    engine_.playMusic("tune.ogg");
    engine_.stopMusic();
    EXPECT_FALSE(engine_.isMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesCarryOverToANewBackend) {
    engine_.setMusicVolume(0.0f);
    engine_.setEffectsVolume(0.5f);
    engine_.useSilentBackend();
    EXPECT_FLOAT_EQ(engine_.getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine_.getEffectsVolume(), 0.5f);
    // The new backend's record starts empty and the engine hands it both volumes, music first. The
    // zero has to carry over as a real value, not be taken for unset.
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].kind, AudioCallKind::SetMusicVolume);
    EXPECT_FLOAT_EQ(calls()[0].volume, 0.0f);
    EXPECT_EQ(calls()[1].kind, AudioCallKind::SetEffectsVolume);
    EXPECT_FLOAT_EQ(calls()[1].volume, 0.5f);
}

}  // namespace
