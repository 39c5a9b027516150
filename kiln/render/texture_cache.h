#pragma once
// Textures by asset path, loaded once and shared. The cache holds one
// reference on each; removeUnusedTextures drops the ones nobody else holds.
#include <map>
#include <string>

#include "kiln/base/ref.h"
#include "kiln/render/texture2d.h"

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

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    size_t getTotalBytes() const;

    // One line per texture, "path" w x h, bytes; then a total line. For the game's texture log.
    std::string getCachedTextureInfo() const;

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace kiln
