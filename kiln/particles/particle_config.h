#pragma once
// Everything a particle file says about an emitter, in the editor's units:
// seconds, points, degrees (angles counter-clockwise from +x, spins clockwise
// like Node::setRotation), colours 0..1 straight (not premultiplied).
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/render/blend_func.h"

namespace kiln {

class PlistDict;

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where live particles are kept, which decides what moving things does to them.
enum class PositionType {
    Free = 0,      // world space: moving the emitter or its parents leaves them where emitted
    Relative = 1,  // the parent's space: they follow the parent, not the emitter
    Grouped = 2,   // the emitter's space: they move with the emitter
};

struct ParticleConfig {
    int maxParticles = 0;
    float lifespan = 0, lifespanVariance = 0;
    float duration = -1;  // seconds; -1 = endless
    float emissionRate = 0;  // particles per second (maxParticles / lifespan)
    EmitterMode mode = EmitterMode::Gravity;
    PositionType positionType = PositionType::Free;

    float angle = 0, angleVariance = 0;
    Vec2 sourcePosition;          // the emitter's initial node position
    Vec2 sourcePositionVariance;  // emission point spread around the node origin

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius mode: from maxRadius in to minRadius over the particle's life.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // -1: keep the start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    // As written in the file (GL enums); ParticleSystem maps them for premultiplied textures.
    BlendFunc blend{0x0302, 0x0303};
    std::string textureFileName;
    std::string textureImageData;  // base64 text as written (decoded only when needed)
    bool textureFlippedY = false;  // yCoordFlipped == -1

    static constexpr float kDurationInfinity = -1;
    static constexpr float kSizeSameAsStart = -1;
};

// Fills `out` from a parsed particle file. False (with `error` naming the
// problem, e.g. "missing key 'maxParticles'") when a required key is missing
// or a value is out of range; `out` is then a config that emits nothing.
bool particleConfigFromPlist(const PlistDict& dict, ParticleConfig& out, std::string* error);

// Reads and parses a particle file through FileUtils. On any problem logs one
// line naming the file and the problem and returns false with an empty config.
bool loadParticleConfig(const std::string& path, ParticleConfig& out);

}  // namespace kiln
