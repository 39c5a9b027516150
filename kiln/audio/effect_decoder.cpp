#include "kiln/audio/effect_decoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>


namespace kiln {

EffectDecoder::~EffectDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    worker_.waitIdle();
    for (Decoded& d : done_)
        if (d.chunk) Mix_FreeChunk(d.chunk);
}

EffectDecoder::Decoded EffectDecoder::decode(const std::string& fullPath) {
    Decoded d;
    d.fullPath = fullPath;
    d.chunk = Mix_LoadWAV(fullPath.c_str());
    if (!d.chunk) d.error = Mix_GetError();
    return d;
}

void EffectDecoder::queue(const std::string& fullPath) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        waiting_.push_back(fullPath);
    }
    worker_.post([this] { decodeNext(); });
}

bool EffectDecoder::isPending(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (working_ == fullPath) return true;
    if (std::find(waiting_.begin(), waiting_.end(), fullPath) != waiting_.end()) return true;
    for (const Decoded& d : done_)
        if (d.fullPath == fullPath) return true;
    return false;
}

std::vector<EffectDecoder::Decoded> EffectDecoder::takeDone() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Decoded> out;
    out.swap(done_);
    return out;
}

EffectDecoder::Claim EffectDecoder::claim(const std::string& fullPath, Decoded& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto queued = std::find(waiting_.begin(), waiting_.end(), fullPath);
    if (queued != waiting_.end()) {
        waiting_.erase(queued);
        return Claim::Unstarted;
    }
    // Under way: it ends sooner than decoding it again would.
    finished_.wait(lock, [&] { return working_ != fullPath; });
    for (auto it = done_.begin(); it != done_.end(); ++it) {
        if (it->fullPath != fullPath) continue;
        out = std::move(*it);
        done_.erase(it);
        return Claim::Done;
    }
    return Claim::NotPending;
}

void EffectDecoder::decodeNext() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Claimed or dropped since it was queued: this job has nothing to do.
        if (stopping_ || waiting_.empty()) return;
        working_ = waiting_.front();
        waiting_.pop_front();
        path = working_;
    }
    Decoded d = decode(path);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(d));
        working_.clear();
    }
    finished_.notify_all();
}

}  // namespace kiln
