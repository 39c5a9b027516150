#pragma once
// What the AudioEngine asks of a sound output. The engine does the bookkeeping
// that is the same everywhere (resolving asset paths, clamping, handing out
// handles, logging missing files); a backend only makes or records the sound.
// All calls come from the main thread.
#include <string>

namespace kiln {

// One sound file as the game named it and as it was found on disk.
// `fullPath` is empty when no search path holds the asset.
struct AudioFile {
    std::string path;
    std::string fullPath;
};

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;  // > 0; 1 = as recorded
    float pan = 0.0f;    // -1 left .. 1 right
    float gain = 1.0f;   // 0..1, multiplied by the effects volume
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool preloadMusic(const AudioFile& file) = 0;
    // Replaces whatever music is playing.
    virtual bool playMusic(const AudioFile& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool preloadEffect(const AudioFile& file) = 0;
    virtual void unloadEffect(const AudioFile& file) = 0;
    // Starts the effect under `handle` (chosen by the engine, never reused);
    // false when nothing plays.
    virtual bool playEffect(int handle, const AudioFile& file, const EffectParams& params) = 0;
    // Unknown or finished handles are ignored.
    virtual void stopEffect(int handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(int handle) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace kiln
