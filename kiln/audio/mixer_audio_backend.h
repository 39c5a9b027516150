#pragma once
// Sound through SDL2_mixer: music streamed from OGG or WAV, effects decoded
// once into memory (those asked for ahead on a worker, see EffectDecoder) and
// mixed on a fixed set of channels.
//
// SDL_mixer has no pitch control, so EffectParams::pitch is ignored here.
// Only one mixer backend can be open at a time, since SDL_mixer's state is
// process-wide.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "kiln/audio/audio_backend.h"
#include "kiln/audio/effect_decoder.h"
#include "kiln/audio/audio_settings.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace kiln {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannelCount = audio_settings::kChannelCount;

    // Opens the audio device; null when it cannot, with the reason in `whyNot`.
    static std::unique_ptr<MixerAudioBackend> open(std::string& whyNot);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool preloadMusic(const AudioFile& file) override;
    bool playMusic(const AudioFile& file, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;

    // Queues the effect for the worker: true unless the file is missing or
    // known to be undecodable (one found so later is logged then, once).
    bool preloadEffect(const AudioFile& file) override;
    void unloadEffect(const AudioFile& file) override;
    bool playEffect(int handle, const AudioFile& file, const EffectParams& params) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    bool isEffectPlaying(int handle) override;
    void setEffectsVolume(float volume) override;

private:
    // Which engine handle a channel was last started for, and at what gain.
    struct Channel {
        int handle = 0;
        float gain = 1.0f;
    };

    MixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const AudioFile& file);
    // Takes in what the worker has decoded.
    void collectDecoded();
    Mix_Chunk* keep(EffectDecoder::Decoded& decoded);
    _Mix_Music* musicFor(const AudioFile& file);
    int channelOf(int handle) const;
    int freeChannel() const;
    void applyVolume(int channel) const;

    std::vector<Channel> channels_ = std::vector<Channel>(kChannelCount);
    std::map<std::string, Mix_Chunk*> chunks_;   // by full path
    std::map<std::string, _Mix_Music*> music_;   // by full path
    std::set<std::string> undecodable_;          // full paths that failed once; not retried
    float effectsVolume_ = 1.0f;
    // Gone before the mixer closes (see the destructor).
    std::unique_ptr<EffectDecoder> decoder_ = std::make_unique<EffectDecoder>();
};

}  // namespace kiln
