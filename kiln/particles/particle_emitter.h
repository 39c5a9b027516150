#pragma once
// The particle simulation without any drawing or scene graph: emission,
// ageing and motion of particles for one emitter, stepped by update(dt).
// ParticleSystem wraps it in a Node; tests and benchmarks drive it directly.
#include <cstdint>
#include <vector>

#include "kiln/base/lcg48.h"
#include "kiln/particles/particle_config.h"

namespace kiln {

struct Particle {
    Vec2 pos;     // offset from `origin`, in the emitter's units
    Vec2 origin;  // where the emitter was (in the space of the position type) when emitted
    Color4F color, deltaColor;  // straight colour and its change per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;
    Vec2 dir;  // gravity mode: velocity; radius mode: centre of the circle (spread offset)
    // Gravity mode.
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
public:
    ParticleEmitter();
    explicit ParticleEmitter(const ParticleConfig& config);

    // Replaces the settings and restarts (particles cleared, emitting again).
    void setConfig(const ParticleConfig& config);
    const ParticleConfig& config() const { return config_; }
    ParticleConfig& mutableConfig() { return config_; }

    // One step. In order: live particles age by dt and those whose time runs
    // out die; then, while active, floor(owed) new particles are emitted at
    // `origin` (owed grows by rate x the part of dt inside the duration) and
    // start unaged; finally the duration is checked. So with a constant dt
    // the count after n steps is exact: min(max, emitted in the last
    // ceil(lifespan / dt) steps).
    void update(float dt, Vec2 origin = Vec2());

    // Stops emitting; live particles play out.
    void stop();
    // Clears all particles and starts emitting again from time 0.
    void reset();
    bool isActive() const { return active_; }
    // Not emitting any more and no particle alive.
    bool isFinished() const { return !active_ && particles_.empty(); }
    float elapsed() const { return static_cast<float>(elapsed_); }

    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Changes the cap; particles beyond the new cap are dropped. Keeps the emission rate.
    void setTotalParticles(int total);
    int getTotalParticles() const { return config_.maxParticles; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond < 0 ? 0 : perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setDuration(float seconds) { config_.duration = seconds < 0 ? ParticleConfig::kDurationInfinity : seconds; }
    float getDuration() const { return config_.duration; }

    // Every emitter draws from its own generator, so one effect never changes another's.
    void seed(long value) { random_.seed(value); }
    // The seed the next emitter gets; the first emitter takes one draw from
    // gameRandom() unless setNextSeed was called before.
    static long takeNextSeed();
    static void setNextSeed(long value);

private:
    void emitOne(Vec2 origin);
    void step(Particle& p, float dt) const;
    float random11() { return static_cast<float>(random_.nextDouble() * 2.0 - 1.0); }

    ParticleConfig config_;
    std::vector<Particle> particles_;
    Lcg48 random_;
    double owed_ = 0;
    double elapsed_ = 0;
    bool active_ = true;
};

}  // namespace kiln
