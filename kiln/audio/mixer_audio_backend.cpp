#include "kiln/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "kiln/base/log.h"

// Channels are always chosen here, never by SDL_mixer (no Mix_PlayChannel(-1)),
// so `channels_` is changed on the main thread only. A channel plays handle h
// exactly when channels_[c].handle == h and Mix_Playing(c): a sound that ran out
// on the audio thread is seen through Mix_Playing, and the channel-finished
// callback, which would run on the audio thread, is not needed.

namespace kiln {
namespace {

// Set by a successful open and cleared last in the destructor, so a second backend cannot share
// the global mixer state and close it under the first.
bool g_mixerOpen = false;

// Expects 0..1; with MIX_MAX_VOLUME at 128, a volume of 0.5 becomes 64.
int toMixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& whyNot) {
    if (g_mixerOpen) {
        whyNot = "the mixer is already open for another engine";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        logWarning("AudioEngine: no OGG decoder, only WAV will play: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        whyNot = std::string("audio device: ") + Mix_GetError();
        // The earlier init calls are undone by hand, since no object exists yet whose destructor
        // would do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must match the size of channels_, whose indices serve as channel numbers.
    Mix_AllocateChannels(kChannelCount);
    g_mixerOpen = true;
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    decoder_.reset();  // its worker decodes into the open mixer's format
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    for (auto& entry : music_) Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
}

Mix_Chunk* MixerAudioBackend::keep(EffectDecoder::Decoded& decoded) {
    if (!decoded.chunk) {
        logWarning("AudioEngine: cannot decode effect %s: %s", decoded.fullPath.c_str(), decoded.error.c_str());
        undecodable_.insert(decoded.fullPath);
        return nullptr;
    }
    Mix_Chunk*& slot = chunks_[decoded.fullPath];
    if (slot) Mix_FreeChunk(decoded.chunk);  // decoded twice: keep the first
    else slot = decoded.chunk;
    decoded.chunk = nullptr;
    return slot;
}

void MixerAudioBackend::collectDecoded() {
    for (EffectDecoder::Decoded& decoded : decoder_->takeDone()) keep(decoded);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const AudioFile& file) {
    if (file.fullPath.empty()) return nullptr;
    collectDecoded();
    auto found = chunks_.find(file.fullPath);
    if (found != chunks_.end()) return found->second;
    if (undecodable_.count(file.fullPath)) return nullptr;
    // Wanted before the worker got to it: decoded here, as one never asked
    // for ahead is; one under way is waited for.
    EffectDecoder::Decoded decoded;
    if (decoder_->claim(file.fullPath, decoded) != EffectDecoder::Claim::Done)
        decoded = EffectDecoder::decode(file.fullPath);
    return keep(decoded);
}

Mix_Music* MixerAudioBackend::musicFor(const AudioFile& file) {
    if (file.fullPath.empty()) return nullptr;
    auto found = music_.find(file.fullPath);
    if (found != music_.end()) return found->second;
    if (undecodable_.count(file.fullPath)) return nullptr;
    Mix_Music* music = Mix_LoadMUS(file.fullPath.c_str());
    if (!music) {
        logWarning("AudioEngine: cannot decode music %s: %s", file.fullPath.c_str(), Mix_GetError());
        undecodable_.insert(file.fullPath);
        return nullptr;
    }
    music_[file.fullPath] = music;
    return music;
}

bool MixerAudioBackend::preloadMusic(const AudioFile& file) { return musicFor(file) != nullptr; }

bool MixerAudioBackend::playMusic(const AudioFile& file, bool loop) {
    Mix_Music* music = musicFor(file);
    if (!music) {
        // Ends the old track, so a request for an unusable file does not leave the previous music
        // running.
        Mix_HaltMusic();
        return false;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        logWarning("AudioEngine: cannot play music %s: %s", file.fullPath.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

bool MixerAudioBackend::isMusicPlaying() { return Mix_PlayingMusic() != 0; }

void MixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(toMixerVolume(volume)); }

bool MixerAudioBackend::preloadEffect(const AudioFile& file) {
    if (file.fullPath.empty()) return false;
    collectDecoded();
    if (chunks_.count(file.fullPath)) return true;
    if (undecodable_.count(file.fullPath)) return false;
    if (!decoder_->isPending(file.fullPath)) decoder_->queue(file.fullPath);
    return true;
}

void MixerAudioBackend::unloadEffect(const AudioFile& file) {
    collectDecoded();
    EffectDecoder::Decoded pending;
    if (decoder_->claim(file.fullPath, pending) == EffectDecoder::Claim::Done && pending.chunk)
        Mix_FreeChunk(pending.chunk);
    auto found = chunks_.find(file.fullPath);
    if (found == chunks_.end()) return;
    Mix_FreeChunk(found->second);  // halts the channels still playing it
    chunks_.erase(found);
}

int MixerAudioBackend::channelOf(int handle) const {
    // Unused slots hold handle 0, so 0 would otherwise match one of them. The engine's kNoSound is
    // turned away here as well.
    if (handle <= 0) return -1;
    for (int c = 0; c < kChannelCount; ++c)
        if (channels_[c].handle == handle) return c;
    return -1;
}

int MixerAudioBackend::freeChannel() const {
    // A sound that ran out frees its channel even though the slot still holds its handle.
    for (int c = 0; c < kChannelCount; ++c)
        if (!Mix_Playing(c)) return c;
    return -1;
}

void MixerAudioBackend::applyVolume(int channel) const {
    // A gain of 0.5 at effects volume 0.5 gives 0.25, which is 32 of 128.
    Mix_Volume(channel, toMixerVolume(channels_[channel].gain * effectsVolume_));
}

bool MixerAudioBackend::playEffect(int handle, const AudioFile& file, const EffectParams& params) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return false;
    int channel = freeChannel();
    if (channel < 0) {
        logDebug("AudioEngine: all %d channels busy, %s not played", kChannelCount, file.path.c_str());
        return false;
    }
    // Replaces the handle of a finished sound, so stopping that old handle cannot halt the new
    // one. This comes before applyVolume, which reads the gain from the slot.
    channels_[channel] = Channel{handle, params.gain};
    applyVolume(channel);
    // Equal at the centre; the far side fades out as the sound moves over.
    float left = params.pan > 0 ? 1.0f - params.pan : 1.0f;
    float right = params.pan < 0 ? 1.0f + params.pan : 1.0f;
    // A pan of 0.5 gives left 0.5 and right 1, sent as 128 and 255.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
        logWarning("AudioEngine: cannot play effect %s: %s", file.fullPath.c_str(), Mix_GetError());
        channels_[channel] = Channel{};
        return false;
    }
    return true;
}

void MixerAudioBackend::stopEffect(int handle) {
    int channel = channelOf(handle);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[channel] = Channel{};
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (Channel& channel : channels_) channel = Channel{};
}

bool MixerAudioBackend::isEffectPlaying(int handle) {
    int channel = channelOf(handle);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    // Stored first because applyVolume reads it. Idle channels are set too, but get a fresh volume
    // when an effect starts on them.
    effectsVolume_ = volume;
    for (int c = 0; c < kChannelCount; ++c) applyVolume(c);
}

}  // namespace kiln
