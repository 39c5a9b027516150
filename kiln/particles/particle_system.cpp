#include "kiln/particles/particle_system.h"

#include <cmath>
#include <set>

#include "kiln/base/log.h"
#include "kiln/particles/particles_settings.h"

namespace kiln {
namespace {

constexpr uint32_t kGlOne = 1, kGlSrcAlpha = 0x0302, kGlOneMinusSrcAlpha = 0x0303;
constexpr size_t kQuadsPerSubmission = particles_settings::kQuadsPerSubmission;

// Leaves rotation and scale, for offsets that must not be shifted by the node's position.
AffineTransform linearPart(AffineTransform t) {
    t.tx = 0;
    t.ty = 0;
    return t;
}

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// The white-squares fallback is logged once per file, not once per burst.
void warnNoTextureOnce(const std::string& path, const std::string& name) {
    static std::set<std::string> warned;
    if (!warned.insert(path).second) return;
    if (name.empty())
        logWarning("particles: %s: no texture named and no textureImageData; drawing plain white squares", path.c_str());
    else
        logWarning("particles: %s: texture '%s' not found and no textureImageData; drawing plain white squares",
                   path.c_str(), name.c_str());
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    auto* system = makeAutoreleased<ParticleSystem>();
    // The result is not passed on: a file that fails to load still yields a node, one that emits
    // nothing.
    system->initWithFile(plistPath);
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = makeAutoreleased<ParticleSystem>();
    system->initWithConfig(config);
    return system;
}

// A fresh emitter is active; this holds it stopped until applyConfig() restarts it.
ParticleSystem::ParticleSystem() { emitter_.stop(); }

bool ParticleSystem::initWithFile(const std::string& plistPath) {
    fileName_ = plistPath;
    ParticleConfig config;
    loaded_ = loadParticleConfig(plistPath, config);  // logs its own problems
    textureSource_ = ParticleTextureSource();
    if (loaded_) {
        std::string why;
        if (!resolveParticleTexture(plistPath, config, textureSource_, &why)) {
            logError("particles: %s: %s", plistPath.c_str(), why.c_str());
            loaded_ = false;
            config = ParticleConfig();
        } else if (textureSource_.kind == ParticleTextureSource::Kind::White) {
            warnNoTextureOnce(plistPath, config.textureFileName);
        }
    }
    applyConfig(config);
    // Has to follow applyConfig(), whose setConfig() call makes the emitter active again.
    if (!loaded_) emitter_.stop();
    getTexture();  // made now when a renderer exists, otherwise on first draw
    return loaded_;
}

void ParticleSystem::initWithConfig(const ParticleConfig& config) {
    fileName_.clear();
    textureSource_ = ParticleTextureSource();
    applyConfig(config);
    loaded_ = true;
}

void ParticleSystem::applyConfig(const ParticleConfig& config) {
    emitter_.setConfig(config);
    // Overwrites the node's position, so a caller places the node after init, not before.
    setPosition(config.sourcePosition);
    blend_ = premultipliedBlendFor(config.blend);
    texture_.reset();
    textureTried_ = false;
}

// buildQuads already multiplies colour by alpha, so source alpha as a factor would apply it twice:
// 1 at alpha 0.5 would end as 0.25 instead of 0.5. Two source-alpha pairs are translated; others
// pass unchanged.
BlendFunc ParticleSystem::premultipliedBlendFor(BlendFunc b) {
    if (b.src == kGlSrcAlpha && b.dst == kGlOneMinusSrcAlpha) return {kGlOne, kGlOneMinusSrcAlpha};
    if (b.src == kGlSrcAlpha && b.dst == kGlOne) return {kGlOne, kGlOne};
    return b;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
    // Null clears the flag as well, so the next getTexture() goes back to the configured picture.
    textureTried_ = texture != nullptr;
}

Texture2D* ParticleSystem::getTexture() const {
    // Without a renderer the flag stays false and the result is null, so a later call tries again.
    // With one, the work is done once.
    if (!textureTried_ && Renderer::instance()) {
        textureTried_ = true;
        texture_ = makeParticleTexture(textureSource_);
        if (!texture_) texture_ = whiteParticleTexture();  // the file's picture would not load (logged)
    }
    return texture_.get();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

Vec2 ParticleSystem::emissionOrigin() const {
    switch (emitter_.config().positionType) {
        case PositionType::Free: return getNodeToWorldTransform().apply(Vec2());
        case PositionType::Relative: return getNodeToParentTransform().apply(Vec2());
        case PositionType::Grouped: break;
    }
    return Vec2();
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, emissionOrigin());
    if (autoRemove_ && emitter_.isFinished() && getParent()) {
        // The parent may hold the last reference; keep this alive to the end of the frame.
        retain();
        removeFromParent();
        autorelease();
    }
}

ParticleSystem::Placement ParticleSystem::placementFor(const AffineTransform& world) const {
    Placement p;
    switch (emitter_.config().positionType) {
        case PositionType::Grouped:
            p.toTarget = world;
            break;
        case PositionType::Relative: {
            const AffineTransform& toParent = getNodeToParentTransform();
            p.toTarget = world * toParent.inverted();
            // `pos` is in the emitter's units, so it still needs the node's own rotation and
            // scale, but not its position, which `origin` already holds.
            p.local = linearPart(toParent);
            break;
        }
        case PositionType::Free: {
            AffineTransform toWorld = getNodeToWorldTransform();
            // The inverse takes a stored world point into the node and `world` takes it on to the
            // target. When `world` equals `toWorld` they cancel, so an origin of (100, 50) is
            // drawn at (100, 50) wherever the node has moved since.
            p.toTarget = world * toWorld.inverted();
            p.local = linearPart(toWorld);
            break;
        }
    }
    p.combined = linearPart(p.toTarget) * p.local;
    return p;
}

// Repeats the centre formula of buildQuads, so the two must stay alike. An index out of range
// gives (0, 0).
Vec2 ParticleSystem::particleCentre(size_t index, const AffineTransform& world) const {
    const auto& particles = emitter_.particles();
    if (index >= particles.size()) return Vec2();
    Placement pl = placementFor(world);
    const Particle& p = particles[index];
    return pl.toTarget.apply(pl.local.apply(p.pos) + p.origin);
}

void ParticleSystem::buildQuads(const AffineTransform& world, std::vector<Vertex>& out) const {
    const auto& particles = emitter_.particles();
    out.resize(particles.size() * 4);
    if (particles.empty()) return;
    const Placement pl = placementFor(world);
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B tint = getDisplayedColor();
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
    // Texture rows are top-first: v = 0 is the top of the picture.
    float vBottom = 1, vTop = 0;
    if (emitter_.config().textureFlippedY) std::swap(vBottom, vTop);

    Vertex* v = out.data();
    for (const Particle& p : particles) {
        Vec2 centre = pl.toTarget.apply(pl.local.apply(p.pos) + p.origin);
        float half = p.size * 0.5f;
        // Spin is clockwise on screen; turn the corner offsets the other way round in y-up maths.
        float rad = -degreesToRadians(p.rotation);
        float c = std::cos(rad) * half, s = std::sin(rad) * half;
        // Corners (-1,-1), (1,-1), (-1,1), (1,1) scaled and turned: (x*c - y*s, x*s + y*c).
        Vec2 right = pl.combined.applyToVector({c, s});
        Vec2 up = pl.combined.applyToVector({-s, c});
        float a = clamp01(p.color.a) * opacity;
        // Each colour channel is multiplied by `a`, which includes the node's opacity, so fading
        // the node dims colour and alpha together.
        Color4B colour = Color4F(clamp01(p.color.r) * tr * a, clamp01(p.color.g) * tg * a, clamp01(p.color.b) * tb * a, a)
                             .toBytes();
        Vec2 corners[4] = {centre - right - up, centre + right - up, centre - right + up, centre + right + up};
        const float us[4] = {0, 1, 0, 1};
        const float vs[4] = {vBottom, vBottom, vTop, vTop};
        for (int k = 0; k < 4; ++k) {
            v[k].x = corners[k].x;
            v[k].y = corners[k].y;
            v[k].color = colour;
            v[k].u = us[k];
            v[k].v = vs[k];
        }
        v += 4;
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || emitter_.particles().empty()) return;
    buildQuads(world, vertices_);
    const size_t quads = vertices_.size() / 4;
    const size_t needed = std::min(quads, kQuadsPerSubmission) * 6;
    // The list only grows and serves each batch, as its indices count from the batch's first
    // vertex. Quad 1 gives the triangles 4, 5, 6 and 6, 5, 7.
    if (indices_.size() < needed) {
        indices_.clear();
        for (size_t q = 0; q < needed / 6; ++q) {
            uint16_t b = static_cast<uint16_t>(q * 4);
            indices_.insert(indices_.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)});
        }
    }
    Texture2D* texture = getTexture();
    for (size_t first = 0; first < quads; first += kQuadsPerSubmission) {
        // 10000 particles go out as 4096, 4096 and 1808 quads.
        size_t n = std::min(kQuadsPerSubmission, quads - first);
        renderer->drawTriangles(texture, nullptr, blend_, vertices_.data() + first * 4, static_cast<int>(n * 4),
                                indices_.data(), static_cast<int>(n * 6));
    }
}

}  // namespace kiln
