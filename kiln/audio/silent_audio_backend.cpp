/*
 * Appends an AudioCall to calls_ for each request, then updates the small state behind the playing
 * queries: a flag for music and a set of handles for effects. A play or preload succeeds exactly
 * when the file has a full path. isMusicPlaying and isEffectPlaying are not recorded, so polling
 * them does not fill the list.
 */
#include "kiln/audio/silent_audio_backend.h"

namespace kiln {

const char* audioCallKindName(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::PreloadMusic: return "PreloadMusic";
        case AudioCallKind::PlayMusic: return "PlayMusic";
        case AudioCallKind::StopMusic: return "StopMusic";
        case AudioCallKind::SetMusicVolume: return "SetMusicVolume";
        case AudioCallKind::PreloadEffect: return "PreloadEffect";
        case AudioCallKind::UnloadEffect: return "UnloadEffect";
        case AudioCallKind::PlayEffect: return "PlayEffect";
        case AudioCallKind::StopEffect: return "StopEffect";
        case AudioCallKind::StopAllEffects: return "StopAllEffects";
        case AudioCallKind::SetEffectsVolume: return "SetEffectsVolume";
    }
    // Reached only by a value outside the enumerators. With no default label above, compilers can
    // warn when a new enumerator lacks a case.
    return "?";
}

// Returns copies in call order, so the result stays valid after further calls or clearCalls.
std::vector<AudioCall> SilentAudioBackend::callsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : calls_)
        if (call.kind == kind) out.push_back(call);
    return out;
}

// The reference points into calls_ and may dangle after the next record or clearCalls, so callers
// fill in the remaining fields at once.
AudioCall& SilentAudioBackend::record(AudioCallKind kind, const std::string& path) {
    AudioCall call;
    call.kind = kind;
    call.path = path;
    calls_.push_back(call);
    return calls_.back();
}

bool SilentAudioBackend::preloadMusic(const AudioFile& file) {
    bool found = !file.fullPath.empty();
    record(AudioCallKind::PreloadMusic, file.path).ok = found;
    return found;
}

bool SilentAudioBackend::playMusic(const AudioFile& file, bool loop) {
    bool found = !file.fullPath.empty();
    AudioCall& call = record(AudioCallKind::PlayMusic, file.path);
    call.loop = loop;
    call.ok = found;
    // Like the mixer, a new track ends the old one even when it cannot start.
    musicPlaying_ = found;
    return found;
}

void SilentAudioBackend::stopMusic() {
    record(AudioCallKind::StopMusic);
    musicPlaying_ = false;
}

void SilentAudioBackend::setMusicVolume(float volume) { record(AudioCallKind::SetMusicVolume).volume = volume; }

bool SilentAudioBackend::preloadEffect(const AudioFile& file) {
    bool found = !file.fullPath.empty();
    record(AudioCallKind::PreloadEffect, file.path).ok = found;
    return found;
}

// Effects already playing stay in playing_, whereas the mixer backend halts those that use the
// unloaded chunk.
void SilentAudioBackend::unloadEffect(const AudioFile& file) { record(AudioCallKind::UnloadEffect, file.path); }

bool SilentAudioBackend::playEffect(int handle, const AudioFile& file, const EffectParams& params) {
    bool found = !file.fullPath.empty();
    AudioCall& call = record(AudioCallKind::PlayEffect, file.path);
    call.loop = params.loop;
    call.pitch = params.pitch;
    call.pan = params.pan;
    call.gain = params.gain;
    call.ok = found;
    // The offered handle was not taken when the file is missing, so -1 is noted, matching what the
    // engine returns.
    call.handle = found ? handle : -1;
    if (found) playing_.insert(handle);
    return found;
}

void SilentAudioBackend::stopEffect(int handle) {
    // Recorded even for -1 or a finished handle, for which the erase does nothing.
    record(AudioCallKind::StopEffect).handle = handle;
    playing_.erase(handle);
}

void SilentAudioBackend::stopAllEffects() {
    record(AudioCallKind::StopAllEffects);
    playing_.clear();
}

void SilentAudioBackend::setEffectsVolume(float volume) { record(AudioCallKind::SetEffectsVolume).volume = volume; }

}  // namespace kiln
