#pragma once
// A backend that makes no sound and writes down every call, for headless runs,
// --mute and tests. Music counts as playing from playMusic until stopMusic;
// an effect counts as playing until it is stopped (or finishEffect is called),
// because there is no clock to let it run out. Files are never opened, so an
// undecodable file "plays" here; only a missing one fails.
#include <set>
#include <vector>

#include "kiln/audio/audio_backend.h"

namespace kiln {

enum class AudioCallKind {
    PreloadMusic,
    PlayMusic,
    StopMusic,
    SetMusicVolume,
    PreloadEffect,
    UnloadEffect,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    SetEffectsVolume,
};

const char* audioCallKindName(AudioCallKind kind);

struct AudioCall {
    AudioCallKind kind = AudioCallKind::PlayEffect;
    std::string path;     // the asset path as the game gave it; "" for calls without one
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 1.0f;  // for the two SetVolume kinds
    int handle = -1;      // PlayEffect: the handle given out (-1 when nothing played); StopEffect: the one asked for
    bool ok = true;       // whether a play or preload found its file
};

class SilentAudioBackend : public AudioBackend {
public:
    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> callsOf(AudioCallKind kind) const;
    void clearCalls() { calls_.clear(); }

    // Lets a test end a sound as if it had run out.
    void finishEffect(int handle) { playing_.erase(handle); }
    void finishMusic() { musicPlaying_ = false; }

    bool preloadMusic(const AudioFile& file) override;
    bool playMusic(const AudioFile& file, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() override { return musicPlaying_; }
    void setMusicVolume(float volume) override;

    bool preloadEffect(const AudioFile& file) override;
    void unloadEffect(const AudioFile& file) override;
    bool playEffect(int handle, const AudioFile& file, const EffectParams& params) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    bool isEffectPlaying(int handle) override { return playing_.count(handle) > 0; }
    void setEffectsVolume(float volume) override;

private:
    AudioCall& record(AudioCallKind kind, const std::string& path = "");

    std::vector<AudioCall> calls_;
    std::set<int> playing_;
    bool musicPlaying_ = false;
};

}  // namespace kiln
