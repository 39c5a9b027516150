#pragma once
// A particle effect in the scene graph, made from a particle editor .plist
// file (see docs/particles.md). The simulation lives in ParticleEmitter; this
// node feeds it the emitter's position every frame and draws one textured
// quad per particle.
#include <string>
#include <vector>

#include "kiln/core/node.h"
#include "kiln/particles/particle_emitter.h"
#include "kiln/particles/particle_texture.h"
#include "kiln/render/renderer.h"

namespace kiln {

class ParticleSystem : public Node {
public:
    // Never null: a missing or malformed file logs one line and gives a system
    // that emits nothing (and, with auto-remove on, removes itself at once).
    static ParticleSystem* create(const std::string& plistPath);
    // A system from settings in code; white squares until setTexture.
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    ParticleSystem();
    bool initWithFile(const std::string& plistPath);
    void initWithConfig(const ParticleConfig& config);

    // True when the file was read without problems.
    bool isLoaded() const { return loaded_; }
    const std::string& getFileName() const { return fileName_; }

    // --- running ---
    void stopSystem() { emitter_.stop(); }
    // Clears the particles and starts emitting again from time 0.
    void resetSystem() { emitter_.reset(); }
    bool isActive() const { return emitter_.isActive(); }
    // Emission over and the last particle gone.
    bool isFinished() const { return emitter_.isFinished(); }
    int getParticleCount() const { return emitter_.getParticleCount(); }
    // Removes itself from its parent once finished.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // --- settings (the file's values until changed) ---
    void setTotalParticles(int total) { emitter_.setTotalParticles(total); }
    int getTotalParticles() const { return emitter_.getTotalParticles(); }
    void setEmissionRate(float perSecond) { emitter_.setEmissionRate(perSecond); }
    float getEmissionRate() const { return emitter_.getEmissionRate(); }
    void setDuration(float seconds) { emitter_.setDuration(seconds); }  // -1: endless
    float getDuration() const { return emitter_.getDuration(); }
    void setPositionType(PositionType type) { config().positionType = type; }
    PositionType getPositionType() const { return emitter_.config().positionType; }
    void setEmitterMode(EmitterMode mode) { config().mode = mode; }
    EmitterMode getEmitterMode() const { return emitter_.config().mode; }
    void setLife(float seconds) { config().lifespan = seconds; }
    void setLifeVar(float seconds) { config().lifespanVariance = seconds; }
    void setAngle(float degrees) { config().angle = degrees; }
    void setAngleVar(float degrees) { config().angleVariance = degrees; }
    void setSpeed(float speed) { config().speed = speed; }
    void setSpeedVar(float speed) { config().speedVariance = speed; }
    void setGravity(Vec2 gravity) { config().gravity = gravity; }
    void setPosVar(Vec2 spread) { config().sourcePositionVariance = spread; }
    void setStartColor(const Color4F& c) { config().startColor = c; }
    void setStartColorVar(const Color4F& c) { config().startColorVariance = c; }
    void setEndColor(const Color4F& c) { config().finishColor = c; }
    void setEndColorVar(const Color4F& c) { config().finishColorVariance = c; }
    void setStartSize(float s) { config().startSize = s; }
    void setStartSizeVar(float s) { config().startSizeVariance = s; }
    void setEndSize(float s) { config().finishSize = s; }  // ParticleConfig::kSizeSameAsStart to keep
    void setEndSizeVar(float s) { config().finishSizeVariance = s; }
    void setStartSpin(float degrees) { config().rotationStart = degrees; }
    void setStartSpinVar(float degrees) { config().rotationStartVariance = degrees; }
    void setEndSpin(float degrees) { config().rotationEnd = degrees; }
    void setEndSpinVar(float degrees) { config().rotationEndVariance = degrees; }
    // Anything else: the settings themselves (changes apply to new particles).
    ParticleConfig& config() { return emitter_.mutableConfig(); }
    const ParticleConfig& getConfig() const { return emitter_.config(); }
    ParticleEmitter& emitter() { return emitter_; }
    const ParticleEmitter& emitter() const { return emitter_; }

    // --- look ---
    // Null: back to the file's picture (or white squares).
    void setTexture(Texture2D* texture);
    // The texture drawn with; made on first use once a renderer exists.
    Texture2D* getTexture() const;
    const ParticleTextureSource& getTextureSource() const { return textureSource_; }
    // Taken as given. (The file's straight-alpha pairs are mapped at load; see docs/particles.md.)
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // Blend pair to use with premultiplied textures for a pair as written in a
    // particle file: (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) -> (ONE, ONE_MINUS_SRC_ALPHA),
    // (SRC_ALPHA, ONE) -> (ONE, ONE); any other pair unchanged.
    static BlendFunc premultipliedBlendFor(BlendFunc fileBlend);

    // --- node hooks ---
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& world) override;

    // The quads draw() would submit for `world` (node space -> target space),
    // four vertices each in drawQuad order. For tests and benchmarks.
    void buildQuads(const AffineTransform& world, std::vector<Vertex>& out) const;
    // Where particle `index` is drawn (its centre) for `world`.
    Vec2 particleCentre(size_t index, const AffineTransform& world) const;

private:
    struct Placement {
        AffineTransform toTarget;  // reference space -> target space
        AffineTransform local;     // linear: particle offsets -> reference space
        AffineTransform combined;  // linear part of toTarget * local
    };
    void applyConfig(const ParticleConfig& config);
    Placement placementFor(const AffineTransform& world) const;
    Vec2 emissionOrigin() const;

    ParticleEmitter emitter_;
    std::string fileName_;
    bool loaded_ = false;
    bool autoRemove_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
    ParticleTextureSource textureSource_;
    mutable RefPtr<Texture2D> texture_;
    mutable bool textureTried_ = false;  // made (or failed) once a renderer existed
    mutable std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace kiln
