#pragma once
// Textures by asset path, loaded once and shared. The cache holds one
// reference on each; removeUnusedTextures drops the ones nobody else holds.
// Pictures can be decoded ahead on a worker thread (preload).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/render/render_settings.h"
#include "kiln/render/texture2d.h"
#include "kiln/render/texture_preloader.h"

namespace kiln {

class Image;

class TextureCache {
public:
    static TextureCache& instance();

    // Loads (PNG or JPEG through FileUtils) on the first ask; null when the
    // file is missing or not a picture (logged with the path).
    Texture2D* addImage(const std::string& path, PixelFormat format = PixelFormat::RGBA8888);
    // Makes a texture of `image` under `key`, or returns the one already there.
    Texture2D* addImage(const Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;

    // Decodes these pictures on a worker thread ahead of their use (a scene
    // about to be shown): addImage then only uploads them. Paths already
    // cached or under way, and files that do not exist, are skipped.
    void preload(const std::vector<std::string>& paths);
    // The same, and what was decoded ahead but is not among `paths` is let go:
    // what the screens about to come want replaces what the last ones wanted.
    void preloadOnly(const std::vector<std::string>& paths);
    // Makes textures of pictures already decoded ahead, about `budgetBytes` of
    // them (at least one), without waiting for the worker. Once a frame after
    // a preload, while uploads go ahead (on by default).
    void uploadPreloaded(size_t budgetBytes);
    void setUploadsAhead(bool on) { uploadsAhead_ = on; }
    static constexpr size_t kUploadBytesPerFrame = render_settings::kUploadBytesPerFrame;
    // Forgets pictures decoded ahead that were never asked for.
    void dropPreloaded() { preloader_.clear(); }
    size_t getPreloadedCount() const { return preloader_.waitingCount(); }
    size_t getPreloadedBytes() const { return preloader_.waitingBytes(); }

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nobody but the cache holds, except those named in `keep`.
    void removeUnusedTextures(const std::set<std::string>& keep = {});
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    size_t getTotalBytes() const;

    // One line per texture, "path" w x h, bytes; then a total line. For the game's texture log.
    std::string getCachedTextureInfo() const;

private:
    // A picture decoded ahead made into `texture`, opaque if it is.
    static bool initWithDecoded(Texture2D& texture, const DecodedPicture& decoded, PixelFormat format);

    // The content scale of the set a picture decoded ahead was read from (it may be
    // another set by the time it is uploaded, after the window changed size).
    float takePreloadScale(const std::string& key);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, float> preloadScale_;
    TexturePreloader preloader_;
    bool uploadsAhead_ = true;
};

}  // namespace kiln
