/*
 * Passes play, stop and volume requests to the one installed backend, after resolving paths and
 * bringing numbers into range. The methods use backend_ unchecked because it is empty only inside
 * useMixerBackend, which installs a replacement on either outcome. Volumes are stored here as well
 * as sent on, which lets install bring a new backend to the same level.
 */
#include "kiln/audio/audio_engine.h"

#include <algorithm>
#include <climits>

#include "kiln/audio/mixer_audio_backend.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace kiln {
namespace {

// NaN fails every comparison, so it lands on `low`.
float clampOr(float value, float low, float high) { return value >= low ? std::min(value, high) : low; }

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::install(std::unique_ptr<AudioBackend> backend, bool mixer) {
    // Destroys any old backend, which ends its sounds and invalidates pointers obtained from
    // silentBackend(). The volume calls below reach the new one, so a silent backend records them
    // as its first two entries.
    backend_ = std::move(backend);
    usingMixer_ = mixer;
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::useSilentBackend() { install(std::make_unique<SilentAudioBackend>(), false); }

bool AudioEngine::useMixerBackend() {
    if (usingMixer_) return true;
    // SDL_mixer is process-wide: whatever this engine had goes before it opens.
    backend_.reset();
    std::string whyNot;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(whyNot);
    if (!mixer) {
        if (!mixerFailureLogged_) logWarning("AudioEngine: cannot open the mixer (%s), playing silently", whyNot.c_str());
        mixerFailureLogged_ = true;
        // backend_ was emptied above, so a silent one must go in before returning.
        useSilentBackend();
        return false;
    }
    install(std::move(mixer), true);
    return true;
}

SilentAudioBackend* AudioEngine::silentBackend() const {
    // The cast holds because a backend installed with mixer = false is a SilentAudioBackend, as is
    // the one from the constructor.
    return usingMixer_ ? nullptr : static_cast<SilentAudioBackend*>(backend_.get());
}

AudioFile AudioEngine::locate(const std::string& path) {
    AudioFile file{path, FileUtils::instance().fullPathFor(path)};
    // The insert runs only on a miss, and its second is true only for a path not yet in the set.
    if (file.fullPath.empty() && reportedMissing_.insert(path).second)
        logWarning("AudioEngine: sound file not found: %s", path.c_str());
    return file;
}

bool AudioEngine::playMusic(const std::string& path, bool loop) { return backend_->playMusic(locate(path), loop); }

void AudioEngine::stopMusic() { backend_->stopMusic(); }

bool AudioEngine::isMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampOr(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    EffectParams params;
    params.loop = loop;
    // NaN fails this test too and becomes 1.
    params.pitch = pitch > 0.0f ? pitch : 1.0f;
    params.pan = clampOr(pan, -1.0f, 1.0f);
    params.gain = clampOr(gain, 0.0f, 1.0f);
    int handle = nextHandle_;
    if (!backend_->playEffect(handle, locate(path), params)) return kNoSound;
    // Only a started sound uses up a handle. After INT_MAX counting restarts at 1, which avoids
    // signed overflow and keeps handles clear of 0 and kNoSound.
    nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
    return handle;
}

void AudioEngine::stopEffect(int handle) { backend_->stopEffect(handle); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

bool AudioEngine::isEffectPlaying(int handle) const { return backend_->isEffectPlaying(handle); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampOr(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

bool AudioEngine::preloadEffect(const std::string& path) { return backend_->preloadEffect(locate(path)); }

bool AudioEngine::preloadMusic(const std::string& path) { return backend_->preloadMusic(locate(path)); }

void AudioEngine::unloadEffect(const std::string& path) { backend_->unloadEffect(locate(path)); }

}  // namespace kiln
