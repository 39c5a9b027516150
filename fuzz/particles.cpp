// A particle effect's property list, read into an effect configuration, with
// its embedded texture unpacked.
#include "fuzz_support.h"
#include "kiln/particles/particle_config.h"
#include "kiln/particles/plist_dict.h"
#include "kiln/particles/texture_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::quietLogs(), true);
    (void)quiet;
    std::string xml(reinterpret_cast<const char*>(data), size);
    kiln::PlistDict dict;
    std::string error;
    if (!dict.parse(xml, &error)) return 0;
    kiln::ParticleConfig config;
    if (!kiln::particleConfigFromPlist(dict, config, &error)) return 0;
    // The embedded texture: base64, then gzip or zlib, then a picture.
    std::vector<uint8_t> picture;
    if (!config.textureImageData.empty()) kiln::decodeEmbeddedImage(config.textureImageData, picture, &error);
    return 0;
}
