#include "kiln/particles/particle_texture.h"

#include <vector>

#include "kiln/particles/particle_config.h"
#include "kiln/particles/texture_data.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/renderer.h"
#include "kiln/render/texture_cache.h"

namespace kiln {
namespace {

// whiteParticleTexture looks up and stores under this same key, which is what makes the white
// texture shared.
constexpr const char* kWhiteKey = "<particles:white>";

// Keeps the slash so a name can be appended directly: "fx/fire.plist" gives "fx/". A path without
// a slash gives "", and both lookup candidates are then the same.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool decodePicture(const std::vector<uint8_t>& bytes, Image& image, std::string* error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    bool hasAlpha = true;
    std::string why;
    bool ok = false;
    switch (Image::detectFormat(bytes.data(), bytes.size())) {
        case ImageFormat::Png: ok = decodePng(bytes.data(), bytes.size(), rgba, w, h, hasAlpha, why); break;
        case ImageFormat::Jpeg: ok = decodeJpeg(bytes.data(), bytes.size(), rgba, w, h, why); break;
        case ImageFormat::Unknown: why = "not a PNG or JPEG picture"; break;
    }
    // `why` is still empty when decoding worked but the image refused the pixels, hence the
    // general "bad picture" text.
    if (!ok || !image.initWithRawData(rgba.data(), w, h)) {
        if (error) *error = "textureImageData: " + (why.empty() ? std::string("bad picture") : why);
        return false;
    }
    return true;
}

}  // namespace

std::string findParticleTextureFile(const std::string& plistPath, const ParticleConfig& config) {
    const std::string& name = config.textureFileName;
    if (name.empty()) return "";
    FileUtils& files = FileUtils::instance();
    for (const std::string& candidate : {directoryOf(plistPath) + name, name})
        if (!files.fullPathFor(candidate).empty()) return candidate;
    return "";
}

std::string inlineParticleTextureKey(const std::string& plistPath) { return plistPath + "#textureImageData"; }

bool resolveParticleTexture(const std::string& plistPath, const ParticleConfig& config, ParticleTextureSource& out,
                            std::string* error) {
    out = ParticleTextureSource();
    std::string file = findParticleTextureFile(plistPath, config);
    if (!file.empty()) {
        out.kind = ParticleTextureSource::Kind::File;
        out.path = file;
        out.key = file;
        return true;
    }
    if (config.textureImageData.empty()) return true;  // White

    std::string key = inlineParticleTextureKey(plistPath);
    if (Texture2D* made = TextureCache::instance().getTextureForKey(key)) {
        // Every burst of an effect would otherwise decode the same picture again.
        out.kind = ParticleTextureSource::Kind::Inline;
        out.texture = made;
        out.key = key;
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!decodeEmbeddedImage(config.textureImageData, bytes, error)) return false;
    auto* raw = new Image();
    RefPtr<Image> image(raw);
    raw->release();  // the RefPtr's reference is the one that stays
    if (!decodePicture(bytes, *image, error)) return false;
    out.kind = ParticleTextureSource::Kind::Inline;
    out.image = image;
    out.key = key;
    return true;
}

Texture2D* makeParticleTexture(const ParticleTextureSource& source) {
    if (!Renderer::instance()) return nullptr;
    switch (source.kind) {
        case ParticleTextureSource::Kind::File: return TextureCache::instance().addImage(source.path);
        case ParticleTextureSource::Kind::Inline:
            if (source.texture) return source.texture.get();
            return TextureCache::instance().addImage(source.image.get(), source.key);
        case ParticleTextureSource::Kind::White: break;
    }
    return whiteParticleTexture();
}

Texture2D* whiteParticleTexture() {
    if (!Renderer::instance()) return nullptr;
    TextureCache& cache = TextureCache::instance();
    if (Texture2D* t = cache.getTextureForKey(kWhiteKey)) return t;
    // 8 x 8 pixels of 4 bytes, 256 bytes at 255: white with full alpha.
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    Image image;
    if (!image.initWithRawData(white.data(), 8, 8)) return nullptr;
    return cache.addImage(&image, kWhiteKey);
}

}  // namespace kiln
