#include "kiln/render/texture_preloader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "kiln/files/file_limits.h"
#include "kiln/render/image.h"

namespace kiln {

namespace {

bool decodeFile(const std::string& fullPath, DecodedPicture& out) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    // Too big to be a picture: left to the main thread's own read, which says so.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > FileLimits::kPicture) return false;
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    bool alpha = true;
    bool ok = false;
    switch (Image::detectFormat(bytes.data(), bytes.size())) {
        case ImageFormat::Png: ok = decodePng(bytes.data(), bytes.size(), out.rgba, out.width, out.height, alpha, error); break;
        case ImageFormat::Jpeg:
            ok = decodeJpeg(bytes.data(), bytes.size(), out.rgba, out.width, out.height, error);
            alpha = false;
            break;
        case ImageFormat::Unknown: break;
    }
    if (!ok) return false;
    out.opaque = alpha ? premultiplyRgba(out.rgba.data(), out.rgba.size()) : true;
    return true;
}

}  // namespace

bool isOpaqueRgba(const uint8_t* rgba, size_t bytes) {
    // Alpha is the fourth byte of each pixel. Empty data counts as opaque.
    for (size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// Must run only once on a picture: a colour of 200 at alpha 128 becomes 100, and a second run
// would make it 50.
bool premultiplyRgba(uint8_t* rgba, size_t bytes) {
    bool opaque = true;
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        opaque = false;
        for (int k = 0; k < 3; ++k) {
            // c * a / 255 rounded, without a division.
            unsigned t = rgba[i + k] * a + 128;
            // For c = 200 and a = 128, t is 25728; adding t >> 8 = 100 gives 25828, and the last
            // shift gives 100 (exactly 100.39).
            rgba[i + k] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
        }
    }
    return opaque;
}

TexturePreloader::~TexturePreloader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    worker_.waitIdle();
}

void TexturePreloader::queue(const std::string& key, const std::string& fullPath) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || working_ == key || results_.count(key)) return;
        for (const Job& job : queue_)
            if (job.key == key) return;
        queue_.push_back({key, fullPath});
    }
    worker_.post([this] { decodeNext(); });
}

bool TexturePreloader::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (working_ == key || results_.count(key)) return true;
    for (const Job& job : queue_)
        if (job.key == key) return true;
    return false;
}

bool TexturePreloader::take(const std::string& key, DecodedPicture& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->key == key) {
            // Not started yet: the job is withdrawn and the caller decodes the file itself, rather
            // than wait behind the jobs ahead of it.
            queue_.erase(it);
            return false;
        }
    }
    // The wait gives up the lock, so the worker can store its result. A key that is not being
    // decoded passes straight through.
    done_.wait(lock, [&] { return working_ != key; });
    auto found = results_.find(key);
    if (found == results_.end()) return false;
    bool ok = found->second.ok;
    if (ok) out = std::move(found->second.picture);
    results_.erase(found);
    return ok;
}

bool TexturePreloader::takeReady(std::string& key, DecodedPicture& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (results_.empty()) return false;
    // The first in key order, not the first queued. A failed decode comes out as an empty picture,
    // yet the call returns true.
    auto first = results_.begin();
    key = first->first;
    out = first->second.ok ? std::move(first->second.picture) : DecodedPicture{};
    results_.erase(first);
    return true;
}

void TexturePreloader::clear() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Emptied before the wait, so the worker has no next job to take; the result it was finishing
    // is then cleared with the rest.
    queue_.clear();
    done_.wait(lock, [&] { return working_.empty(); });
    results_.clear();
}

// Does not wait: a picture being decoded now still lands in results_, even if its key is not in
// `keys`.
void TexturePreloader::keepOnly(const std::set<std::string>& keys) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Job& job) { return !keys.count(job.key); }),
                 queue_.end());
    for (auto it = results_.begin(); it != results_.end();)
        it = keys.count(it->first) ? std::next(it) : results_.erase(it);
}

size_t TexturePreloader::waitingBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t total = 0;
    for (const auto& entry : results_) total += entry.second.picture.rgba.size();
    return total;
}

size_t TexturePreloader::waitingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return results_.size() + queue_.size() + (working_.empty() ? 0 : 1);
}

void TexturePreloader::decodeNext() {
    Job job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken, cleared or dropped since it was queued: its lane job has nothing to do.
        if (stopping_ || queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        working_ = job.key;
    }
    Result result;
    result.ok = decodeFile(job.fullPath, result.picture);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        results_[job.key] = std::move(result);
        working_.clear();
    }
    done_.notify_all();
}

}  // namespace kiln
