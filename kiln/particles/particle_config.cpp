#include "kiln/particles/particle_config.h"

#include <cmath>

#include "kiln/base/log.h"
#include "kiln/particles/plist_dict.h"
#include "kiln/files/file_utils.h"
#include "kiln/particles/particles_settings.h"

namespace kiln {
namespace {

constexpr int kMaxParticlesLimit = particles_settings::kMaxParticles;

Color4F readColor(const PlistDict& d, const char* prefix, Color4F fallback) {
    std::string p = prefix;
    return {static_cast<float>(d.number(p + "Red", fallback.r)), static_cast<float>(d.number(p + "Green", fallback.g)),
            static_cast<float>(d.number(p + "Blue", fallback.b)), static_cast<float>(d.number(p + "Alpha", fallback.a))};
}

}  // namespace

bool particleConfigFromPlist(const PlistDict& d, ParticleConfig& out, std::string* error) {
    out = ParticleConfig();
    // Resets `out` and returns false, so a check can end the function with `return fail(...)`;
    // `error` may be null.
    auto fail = [&](const std::string& why) {
        out = ParticleConfig();
        if (error) *error = why;
        return false;
    };
    auto f = [&](const char* key, float fallback = 0) { return static_cast<float>(d.number(key, fallback)); };

    for (const char* key : {"maxParticles", "particleLifespan", "duration", "emitterType"}) {
        if (!d.has(key)) return fail(std::string("missing key '") + key + "'");
    }
    double maxParticles = d.number("maxParticles", -1);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // cast to int further down relies on this.
    if (!(maxParticles >= 0 && maxParticles <= kMaxParticlesLimit)) return fail("maxParticles out of range");
    double type = d.number("emitterType", -1);
    // Compared as a double, so 0.5 is refused rather than truncated to 0.
    if (type != 0 && type != 1) return fail("emitterType must be 0 (gravity) or 1 (radius)");
    // Filled separately from `out`, which receives it only after the last check has passed.
    ParticleConfig c;
    c.mode = type == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    // Only the chosen mode's key is required; the other mode's values fall back to 0.
    const char* modeKey = c.mode == EmitterMode::Gravity ? "speed" : "maxRadius";
    if (!d.has(modeKey)) return fail(std::string("missing key '") + modeKey + "'");

    c.maxParticles = static_cast<int>(maxParticles);
    c.lifespan = f("particleLifespan");
    c.lifespanVariance = f("particleLifespanVariance");
    if (c.lifespan < 0) return fail("particleLifespan is negative");
    c.duration = f("duration");
    if (c.duration < 0) c.duration = ParticleConfig::kDurationInfinity;
    // The rate that keeps the cap full: 500 particles living 2 s give 250 per second. A lifespan
    // of 0 gives rate 0 instead of a division by zero, so nothing is emitted.
    c.emissionRate = c.lifespan > 0 ? static_cast<float>(c.maxParticles / static_cast<double>(c.lifespan)) : 0;
    if (d.has("positionType")) {
        double pt = d.number("positionType", 0);
        if (pt != 0 && pt != 1 && pt != 2) return fail("positionType must be 0, 1 or 2");
        c.positionType = static_cast<PositionType>(static_cast<int>(pt));
    }

    c.angle = f("angle");
    c.angleVariance = f("angleVariance");
    c.sourcePosition = {f("sourcePositionx"), f("sourcePositiony")};
    c.sourcePositionVariance = {f("sourcePositionVariancex"), f("sourcePositionVariancey")};

    c.gravity = {f("gravityx"), f("gravityy")};
    c.speed = f("speed");
    c.speedVariance = f("speedVariance");
    c.radialAcceleration = f("radialAcceleration");
    // Two spellings are accepted: the inner call supplies the long key's value as the fallback for
    // the short key, so the short one wins when both are present.
    c.radialAccelerationVariance = f("radialAccelVariance", f("radialAccelerationVariance"));
    c.tangentialAcceleration = f("tangentialAcceleration");
    c.tangentialAccelerationVariance = f("tangentialAccelVariance", f("tangentialAccelerationVariance"));

    c.maxRadius = f("maxRadius");
    c.maxRadiusVariance = f("maxRadiusVariance");
    c.minRadius = f("minRadius");
    c.minRadiusVariance = f("minRadiusVariance");
    c.rotatePerSecond = f("rotatePerSecond");
    c.rotatePerSecondVariance = f("rotatePerSecondVariance");

    c.startColor = readColor(d, "startColor", {1, 1, 1, 1});
    c.startColorVariance = readColor(d, "startColorVariance", {0, 0, 0, 0});
    c.finishColor = readColor(d, "finishColor", {1, 1, 1, 0});
    c.finishColorVariance = readColor(d, "finishColorVariance", {0, 0, 0, 0});
    c.startSize = f("startParticleSize");
    c.startSizeVariance = f("startParticleSizeVariance");
    c.finishSize = f("finishParticleSize", ParticleConfig::kSizeSameAsStart);
    c.finishSizeVariance = f("finishParticleSizeVariance");
    c.rotationStart = f("rotationStart");
    c.rotationStartVariance = f("rotationStartVariance");
    c.rotationEnd = f("rotationEnd");
    c.rotationEndVariance = f("rotationEndVariance");

    double src = d.number("blendFuncSource", 0x0302), dst = d.number("blendFuncDestination", 0x0303);
    // Checked before the cast, because converting a negative or too large double to uint32_t is
    // undefined.
    if (src < 0 || dst < 0 || src > 0xFFFF || dst > 0xFFFF) return fail("blend function out of range");
    c.blend = {static_cast<uint32_t>(src), static_cast<uint32_t>(dst)};
    c.textureFileName = d.string("textureFileName");
    c.textureImageData = d.string("textureImageData");
    c.textureFlippedY = d.number("yCoordFlipped", 1) == -1;

    out = c;
    return true;
}

bool loadParticleConfig(const std::string& path, ParticleConfig& out) {
    out = ParticleConfig();
    FileUtils& files = FileUtils::instance();
    if (path.empty() || files.fullPathFor(path).empty()) {
        logError("particles: %s: file not found", path.c_str());
        return false;
    }
    std::string text;
    bool read = files.readText(path, text, FileKind::Particles);  // a failure is logged there
    if (!read || text.empty()) {
        if (read) logError("particles: %s: file is empty", path.c_str());
        return false;
    }
    PlistDict dict;
    std::string why;
    if (!dict.parse(text, &why) || !particleConfigFromPlist(dict, out, &why)) {
        logError("particles: %s: %s", path.c_str(), why.c_str());
        out = ParticleConfig();
        return false;
    }
    return true;
}

}  // namespace kiln
