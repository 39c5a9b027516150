#pragma once
// Finding the picture a particle file names. Looked up in order: the
// textureFileName next to the particle file, the same name as an asset path,
// then the inline textureImageData. Nothing at all -> plain white squares.
// Pictures are found and decoded at load time (no GL needed); the GL texture
// is made when a renderer exists.
#include <string>

#include "kiln/base/ref.h"
#include "kiln/render/image.h"
#include "kiln/render/texture2d.h"

namespace kiln {

struct ParticleConfig;

struct ParticleTextureSource {
    enum class Kind { White, File, Inline };
    Kind kind = Kind::White;
    std::string path;     // File: the asset path that was found
    RefPtr<Image> image;  // Inline: the decoded picture, unless the texture below was made already
    RefPtr<Texture2D> texture;  // Inline: the texture the cache already held under `key`
    std::string key;      // TextureCache key (the path, or "<plist>#textureImageData")
};

// False (with `error`) only when inline data is needed and is corrupt: bad
// base64, bad gzip/zlib, or not a PNG/JPEG picture. A missing picture is not
// an error here: the source is White. Inline data whose texture the cache
// already holds is not decoded again: the effect takes that texture.
bool resolveParticleTexture(const std::string& plistPath, const ParticleConfig& config, ParticleTextureSource& out,
                            std::string* error);

// The asset path of the picture file a particle file names, found in the
// same order as above; "" when it names none that is there.
std::string findParticleTextureFile(const std::string& plistPath, const ParticleConfig& config);
// The TextureCache key of the picture a particle file carries inline.
std::string inlineParticleTextureKey(const std::string& plistPath);

// The GL texture for `source` (shared through TextureCache); null without a
// renderer, or when the picture cannot be made into a texture (logged).
Texture2D* makeParticleTexture(const ParticleTextureSource& source);

// A small opaque white texture, shared; null without a renderer.
Texture2D* whiteParticleTexture();

}  // namespace kiln
