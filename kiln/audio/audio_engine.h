#pragma once
// The game's one sound player: a music track and any number of effects.
//
// Paths are asset paths ("Sound/android/sound_button.ogg") found through
// FileUtils. A file that is missing, or that the backend cannot decode, is
// logged once per path and plays nothing: playEffect then returns
// kNoSound (-1), which every other call accepts and ignores. Real handles
// start at 1 and are never reused, so 0 is free for "no effect" on the
// caller's side.
//
// A new engine starts on the silent backend; the game switches to the mixer
// with useMixerBackend() unless it runs headless or muted. Volumes are kept by
// the engine and carry over when the backend changes; handles do not.
// Main thread only.
#include <memory>
#include <set>
#include <string>

#include "kiln/audio/audio_backend.h"

namespace kiln {

class SilentAudioBackend;

class AudioEngine {
public:
    static constexpr int kNoSound = -1;

    static AudioEngine& instance();

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // A fresh silent backend (its call list starts empty).
    void useSilentBackend();
    // Opens SDL2_mixer; on failure logs once and stays on a silent backend.
    bool useMixerBackend();
    bool isUsingMixer() const { return usingMixer_; }
    // The recording backend while it is in use, else null.
    SilentAudioBackend* silentBackend() const;
    // Stops everything and closes the audio device; call before SDL_Quit.
    void shutdown() { useSilentBackend(); }

    // Starting music replaces the track that is playing.
    bool playMusic(const std::string& path, bool loop = true);
    void stopMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);  // clamped to 0..1
    float getMusicVolume() const { return musicVolume_; }

    // pitch > 0 (others become 1; the mixer cannot pitch-shift and ignores
    // it), pan clamped to -1..1, gain to 0..1.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int handle);
    void stopAllEffects();
    // False once the effect has run out or been stopped.
    bool isEffectPlaying(int handle) const;
    void setEffectsVolume(float volume);  // clamped to 0..1
    float getEffectsVolume() const { return effectsVolume_; }

    // Decode ahead of time so the first play does not stall; false when the
    // file is missing or undecodable.
    bool preloadEffect(const std::string& path);
    bool preloadMusic(const std::string& path);
    void unloadEffect(const std::string& path);

private:
    void install(std::unique_ptr<AudioBackend> backend, bool mixer);
    // Resolves an asset path, logging the first miss of each path.
    AudioFile locate(const std::string& path);

    std::unique_ptr<AudioBackend> backend_;
    bool usingMixer_ = false;
    bool mixerFailureLogged_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    int nextHandle_ = 1;
    std::set<std::string> reportedMissing_;
};

}  // namespace kiln
