#include "kiln/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace kiln {
namespace {

bool g_seedSet = false;
long g_nextSeed = 0;

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

long ParticleEmitter::takeNextSeed() {
    if (!g_seedSet) {
        g_nextSeed = gameRandom().next();
        g_seedSet = true;
    }
    // Counts up per emitter: after setNextSeed(7) the next two emitters get 7 and 8, which makes a
    // run repeatable.
    return g_nextSeed++;
}

void ParticleEmitter::setNextSeed(long value) {
    g_nextSeed = value;
    g_seedSet = true;
}

ParticleEmitter::ParticleEmitter() : random_(takeNextSeed()) {}

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : ParticleEmitter() { setConfig(config); }

void ParticleEmitter::setConfig(const ParticleConfig& config) {
    config_ = config;
    // reset() converts the cap to size_t for reserve(), where a negative number would turn into a
    // huge one.
    if (config_.maxParticles < 0) config_.maxParticles = 0;
    reset();
}

void ParticleEmitter::reset() {
    particles_.clear();
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
    owed_ = 0;
    elapsed_ = 0;
    active_ = true;
}

void ParticleEmitter::stop() {
    active_ = false;
    owed_ = 0;
}

void ParticleEmitter::setTotalParticles(int total) {
    config_.maxParticles = total < 0 ? 0 : total;
    if (particles_.size() > static_cast<size_t>(config_.maxParticles)) particles_.resize(config_.maxParticles);
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (!(dt > 0)) return;

    // Age and move; the dead are swapped with the last one.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // `i` stays put, because the particle moved into this slot has not been aged yet.
            // Removal costs one copy but changes the order of the particles.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        step(p, dt);
        ++i;
    }

    if (!active_) return;
    double span = dt;
    bool endless = config_.duration < 0;
    // Only time inside the duration earns particles: with duration 1, elapsed 0.75 and dt 0.5,
    // span is 0.25.
    if (!endless) span = std::min<double>(dt, std::max(0.0, config_.duration - elapsed_));
    if (config_.emissionRate > 0) {
        owed_ += static_cast<double>(config_.emissionRate) * span;
        if (owed_ >= 1.0) {
            // Whole particles due now; those with no room under the cap are
            // dropped. Counted at once, so a huge rate (a file with a tiny
            // lifespan) costs no more than filling the cap.
            const double due = std::floor(owed_);
            // At rate 10 and dt 0.25 `owed_` reaches 2.5: two are emitted and 0.5 stays, so the
            // next step reaches 3. An infinite sum is cleared, as infinity minus infinity would be
            // NaN.
            owed_ = std::isfinite(owed_) ? owed_ - due : 0.0;
            const size_t cap = static_cast<size_t>(config_.maxParticles);
            const size_t room = particles_.size() < cap ? cap - particles_.size() : 0;
            const size_t count = due < static_cast<double>(room) ? static_cast<size_t>(due) : room;
            for (size_t i = 0; i < count; ++i) emitOne(origin);
        }
    }
    elapsed_ += dt;
    // Checked after emission, so the last partial step still emits its share. A duration of 0 ends
    // on the first update without emitting.
    if (!endless && elapsed_ >= config_.duration) stop();
}

void ParticleEmitter::emitOne(Vec2 origin) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * random11());
    p.origin = origin;
    p.pos = {c.sourcePositionVariance.x * random11(), c.sourcePositionVariance.y * random11()};

    auto colour = [&](Color4F base, Color4F var) {
        // Braces: drawn red to alpha on every compiler (a call's arguments have no set order).
        return Color4F{clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                       clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11())};
    };
    Color4F start = colour(c.startColor, c.startColorVariance);
    Color4F finish = colour(c.finishColor, c.finishColorVariance);
    p.color = start;
    // A particle of no life still gets finite rates (it dies on its first step).
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.deltaColor = {(finish.r - start.r) / life, (finish.g - start.g) / life, (finish.b - start.b) / life,
                    (finish.a - start.a) / life};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    float endSize = startSize;
    if (c.finishSize != ParticleConfig::kSizeSameAsStart) endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    float startSpin = c.rotationStart + c.rotationStartVariance * random11();
    float endSpin = c.rotationEnd + c.rotationEndVariance * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    float angle = degreesToRadians(c.angle + c.angleVariance * random11());
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.speed + c.speedVariance * random11();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * random11();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * random11();
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVariance * random11();
        float endRadius = c.minRadius + c.minRadiusVariance * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * random11());
        p.dir = p.pos;  // the circle's centre: the spread offset stays put
        p.pos = p.dir + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
    particles_.push_back(p);
}

void ParticleEmitter::step(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        // `pos` is the offset from the emission origin, so this points away from it. Velocity is
        // updated before position, so the new velocity already counts in this step.
        Vec2 radial = p.pos.normalized();
        Vec2 tangential(-radial.y, radial.x);  // a quarter turn counter-clockwise
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Computed afresh from angle and radius rather than moved along, so rounding does not pull
        // the particle off its circle.
        p.pos = p.dir + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace kiln
