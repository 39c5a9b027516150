#include "kiln/render/texture_cache.h"

#include <cstdio>
#include <set>

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/image.h"
#include "kiln/render/picture_set.h"
#include "kiln/render/render_counters.h"

namespace kiln {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

bool TextureCache::initWithDecoded(Texture2D& texture, const DecodedPicture& decoded, PixelFormat format) {
    bool made = texture.initWithPremultiplied(decoded.rgba.data(), decoded.width, decoded.height, format);
    texture.setOpaque(made && decoded.opaque);
    if (made) ++renderCounts().pictureUploadsDecodedAhead;
    return made;
}

Texture2D* TextureCache::addImage(const std::string& path, PixelFormat format) {
    if (Texture2D* t = getTextureForKey(path)) return t;
    if (path.empty()) {
        logError("TextureCache: empty texture path");
        return nullptr;
    }
    auto* texture = new Texture2D();
    DecodedPicture decoded;
    bool made = false;
    PictureSet::Found found = PictureSet::instance().find(path);
    texture->setContentScale(found.contentScale);
    if (preloader_.take(path, decoded)) {
        texture->setContentScale(takePreloadScale(path));
        made = initWithDecoded(*texture, decoded, format);
    } else {
        Image image;
        if (!image.initWithFile(found.readPath)) {  // logged by Image
            texture->release();
            return nullptr;
        }
        image.premultiplyAlpha();  // in place: the picture is ours
        made = texture->initWithImage(image, format);
    }
    if (!made) {
        logError("TextureCache: cannot make a texture of '%s'", path.c_str());
        texture->release();
        return nullptr;
    }
    textures_[path] = texture;
    texture->release();  // the map's reference is the one that stays
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    // The key is looked up first, so a null picture is fine when the key is already cached.
    if (Texture2D* t = getTextureForKey(key)) return t;
    if (!image) {
        logError("TextureCache: no picture for '%s'", key.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithImage(*image)) {
        logError("TextureCache: cannot make a texture of '%s'", key.c_str());
        texture->release();
        return nullptr;
    }
    textures_[key] = texture;
    texture->release();
    return texture;
}

void TextureCache::preloadOnly(const std::vector<std::string>& paths) {
    // Letting go first frees memory before new work is queued. Pictures that stay are then skipped
    // by preload(), and the one being decoded is not interrupted.
    preloader_.keepOnly(std::set<std::string>(paths.begin(), paths.end()));
    preload(paths);
}

void TextureCache::preload(const std::vector<std::string>& paths) {
    FileUtils& files = FileUtils::instance();
    bool queued = false;
    for (const std::string& path : paths) {
        if (path.empty() || textures_.count(path) || preloader_.has(path)) continue;
        PictureSet::Found found = PictureSet::instance().find(path);
        std::string full = files.fullPathFor(found.readPath);
        if (full.empty()) continue;
        preloadScale_[path] = found.contentScale;
        preloader_.queue(path, full);
        queued = true;
    }
    // Uploads, too, go ahead a few a frame, so the screen that shows them finds them made.
    if (queued && uploadsAhead_)
        Director::instance().getScheduler().scheduleUpdate([this](float) { uploadPreloaded(kUploadBytesPerFrame); },
                                                           this, 0, false);
}

void TextureCache::uploadPreloaded(size_t budgetBytes) {
    size_t spent = 0;
    std::string key;
    DecodedPicture decoded;
    while (spent < budgetBytes && preloader_.takeReady(key, decoded)) {
        if (decoded.rgba.empty() || textures_.count(key)) continue;  // a failed one is decoded again, and told, when asked for
        auto* texture = new Texture2D();
        texture->setContentScale(takePreloadScale(key));
        if (initWithDecoded(*texture, decoded, PixelFormat::RGBA8888)) textures_[key] = texture;
        texture->release();
        spent += decoded.rgba.size();
    }
    if (preloader_.waitingCount() == 0) Director::instance().getScheduler().unscheduleUpdate(this);
}

float TextureCache::takePreloadScale(const std::string& key) {
    auto it = preloadScale_.find(key);
    if (it == preloadScale_.end()) return 1.0f;
    float scale = it->second;
    preloadScale_.erase(it);
    return scale;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeUnusedTextures(const std::set<std::string>& keep) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->referenceCount() == 1 && !keep.count(it->first)) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

size_t TextureCache::getTotalBytes() const {
    size_t total = 0;
    // Worked out from size and format: 1024 x 1024 counts as 4194304 bytes in RGBA8888 and half
    // that in RGB565.
    for (const auto& entry : textures_) total += entry.second->getBytes();
    return total;
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string out;
    char line[512];
    for (const auto& entry : textures_) {
        const Texture2D* t = entry.second.get();
        // snprintf cuts an entry to 511 characters, so a very long path loses the end of its line.
        // "refs 1" marks a texture held by the cache alone.
        std::snprintf(line, sizeof line, "\"%s\" %d x %d, %zu bytes, refs %d\n", entry.first.c_str(),
                      t->getPixelsWide(), t->getPixelsHigh(), t->getBytes(), t->referenceCount());
        out += line;
    }
    std::snprintf(line, sizeof line, "TextureCache: %zu textures, %.2f KB\n", textures_.size(),
                  static_cast<double>(getTotalBytes()) / 1024.0);
    out += line;
    return out;
}

}  // namespace kiln
