// The particle simulation on its own (no scene graph, no GL), always stepped
// with a constant dt that is a power of two so counts and times are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kiln/particles/particle_emitter.h"

using namespace kiln;

namespace {

ParticleConfig emitterConfig(int maxParticles, float lifespan, float duration = -1) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    c.duration = duration;
    c.emissionRate = maxParticles / lifespan;
    c.startSize = 4;
    return c;
}

// One particle emitted on the first step, then simulated `steps` more steps.
Particle simulateOne(ParticleConfig c, float dt, int steps) {
    c.maxParticles = 1;
    c.emissionRate = 1.0f / dt;
    ParticleEmitter e(c);
    e.update(dt);
    EXPECT_EQ(e.getParticleCount(), 1);
    for (int i = 0; i < steps; ++i) e.update(dt);
    return e.particles().empty() ? Particle() : e.particles()[0];
}

}  // namespace

// After n steps of dt the live count is what was emitted in the last
// lifespan/dt steps: floor(rate*n*dt) - floor(rate*(n-W)*dt), W = lifespan/dt.
TEST(ParticleEmitter, CountOverTimeFollowsRateAndLifespan) {
    struct Case { int maxParticles; float lifespan; float dt; float rate; };  // rate 0: max / lifespan
    const Case cases[] = {
        {16, 1.0f, 0.125f, 0},     // 2 per step, steady at 16
        {10, 2.0f, 0.25f, 0},      // 1.25 per step: 1,1,1,2,...
        {3, 0.5f, 0.0625f, 0},     // 0.375 per step: one every few steps
        {300, 1.5f, 1.0f / 64, 0},
        {100, 1.0f, 0.125f, 12},   // far below the cap: deaths alone keep it at 12
    };
    for (const Case& c : cases) {
        ParticleEmitter e(emitterConfig(c.maxParticles, c.lifespan));
        if (c.rate > 0) e.setEmissionRate(c.rate);
        const double rate = e.getEmissionRate();
        const int window = static_cast<int>(std::lround(c.lifespan / c.dt));
        for (int n = 1; n <= 3 * window; ++n) {
            e.update(c.dt);
            int expected = static_cast<int>(std::floor(rate * n * c.dt)) -
                           static_cast<int>(std::floor(rate * std::max(0, n - window) * c.dt));
            ASSERT_EQ(e.getParticleCount(), expected) << "max " << c.maxParticles << " step " << n;
        }
        EXPECT_EQ(e.getParticleCount(), std::min<int>(c.maxParticles, std::lround(rate * c.lifespan)));
    }
}

// Up to a rate no loop could count out one by one: what a file with a tiny
// lifespan derives (100000 / 1e-30 per second), and an endless one.
TEST(ParticleEmitter, NeverExceedsTheCapWhenTheRateIsRaised) {
    for (float rate : {40.0f, 1e35f, INFINITY}) {
        ParticleEmitter e(emitterConfig(5, 1.0f));
        e.setEmissionRate(rate);
        e.update(0.25f);
        EXPECT_EQ(e.getParticleCount(), 5) << rate;
        for (int n = 0; n < 40; ++n) {
            e.update(0.25f);
            ASSERT_LE(e.getParticleCount(), 5) << rate;
        }
        EXPECT_EQ(e.getParticleCount(), 5) << rate;
        e.setTotalParticles(2);
        EXPECT_EQ(e.getParticleCount(), 2) << rate;
        e.update(0.25f);
        EXPECT_LE(e.getParticleCount(), 2) << rate;
    }
}

// Emission stops when the duration has run out; the last particles live their
// full lifespan, then the emitter is finished, not a step earlier.
TEST(ParticleEmitter, DurationEndsEmissionAndLastParticleEndsTheEmitter) {
    struct Case { float duration; int emitted; int stopStep; int finishStep; };
    const float dt = 0.125f;  // rate 16/s, lifespan 1 s = 8 steps
    const Case cases[] = {
        {0.5f, 8, 4, 12},
        {0.125f, 2, 1, 9},
        {0.3f, 4, 3, 10},   // the third step only counts 0.05 s: 16 * 0.3 = 4.8 -> 4
    };
    for (const Case& c : cases) {
        ParticleEmitter e(emitterConfig(16, 1.0f, c.duration));
        int peak = 0;
        int stoppedAt = -1, finishedAt = -1;
        for (int n = 1; n <= 30 && finishedAt < 0; ++n) {
            e.update(dt);
            peak = std::max(peak, e.getParticleCount());
            if (!e.isActive() && stoppedAt < 0) stoppedAt = n;
            if (e.isFinished()) finishedAt = n;
        }
        EXPECT_EQ(peak, c.emitted) << "duration " << c.duration;
        EXPECT_EQ(stoppedAt, c.stopStep) << "duration " << c.duration;
        EXPECT_EQ(finishedAt, c.finishStep) << "duration " << c.duration;
    }
}

TEST(ParticleEmitter, StopLetsParticlesPlayOutAndResetStartsAgain) {
    ParticleEmitter e(emitterConfig(16, 1.0f));
    for (int n = 0; n < 4; ++n) e.update(0.125f);
    EXPECT_EQ(e.getParticleCount(), 8);
    e.stop();
    EXPECT_FALSE(e.isActive());
    e.update(0.125f);
    EXPECT_EQ(e.getParticleCount(), 8);  // step 5: nothing new, nothing dead yet
    for (int n = 6; n <= 11; ++n) e.update(0.125f);
    EXPECT_EQ(e.getParticleCount(), 2);  // those of step 4 live until step 12
    EXPECT_FALSE(e.isFinished());
    e.update(0.125f);
    EXPECT_EQ(e.getParticleCount(), 0);
    EXPECT_TRUE(e.isFinished());
    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.getParticleCount(), 0);
    e.update(0.125f);
    EXPECT_EQ(e.getParticleCount(), 2);
}

TEST(ParticleEmitter, EmptyConfigEmitsNothing) {
    ParticleEmitter e;
    for (int n = 0; n < 10; ++n) e.update(0.5f);
    EXPECT_EQ(e.getParticleCount(), 0);
}

// Gravity mode: velocity along the angle, then gravity and the radial and
// tangential pulls, integrated velocity-first each step.
TEST(ParticleEmitter, GravityModeMotion) {
    const float dt = 0.125f;
    ParticleConfig c = emitterConfig(1, 10);

    ParticleConfig falling = c;
    falling.gravity = {0, -10};
    Particle p = simulateOne(falling, dt, 8);
    // v_k = -10 k dt, y_n = sum v_k dt = -10 dt^2 n (n + 1) / 2.
    EXPECT_FLOAT_EQ(p.pos.y, -10 * dt * dt * 8 * 9 / 2);
    EXPECT_FLOAT_EQ(p.pos.x, 0);

    ParticleConfig thrown = c;
    thrown.angle = 30;
    thrown.speed = 40;
    p = simulateOne(thrown, dt, 8);
    EXPECT_NEAR(p.pos.x, 40 * std::cos(kPi / 6), 1e-4);
    EXPECT_NEAR(p.pos.y, 40 * std::sin(kPi / 6), 1e-4);

    // Along +x: a radial pull outward speeds it up, a tangential one turns it
    // counter-clockwise (up).
    ParticleConfig plain = c;
    plain.angle = 0;
    plain.speed = 10;
    float plainX = simulateOne(plain, dt, 8).pos.x;
    ParticleConfig radial = plain;
    radial.radialAcceleration = 20;
    EXPECT_GT(simulateOne(radial, dt, 8).pos.x, plainX + 1);
    ParticleConfig tangential = plain;
    tangential.tangentialAcceleration = 20;
    p = simulateOne(tangential, dt, 8);
    EXPECT_GT(p.pos.y, 1);
    tangential.tangentialAcceleration = -20;
    EXPECT_LT(simulateOne(tangential, dt, 8).pos.y, -1);
}

// Radius mode: from maxRadius at the emission angle in to minRadius over the
// life, turning counter-clockwise by rotatePerSecond.
TEST(ParticleEmitter, RadiusModeMotion) {
    ParticleConfig c = emitterConfig(1, 1);
    c.mode = EmitterMode::Radius;
    c.maxRadius = 100;
    c.minRadius = 0;
    c.rotatePerSecond = 90;
    c.angle = 0;
    Particle start = simulateOne(c, 0.125f, 0);
    EXPECT_NEAR(start.pos.x, 100, 1e-4);
    EXPECT_NEAR(start.pos.y, 0, 1e-4);
    Particle half = simulateOne(c, 0.125f, 4);  // 0.5 s: radius 50 at 45 degrees
    EXPECT_NEAR(half.pos.x, 50 * std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(half.pos.y, 50 * std::sqrt(0.5), 1e-3);
    // Gravity has no say in radius mode.
    c.gravity = {0, -1000};
    Particle same = simulateOne(c, 0.125f, 4);
    EXPECT_NEAR(same.pos.y, half.pos.y, 1e-4);
}

TEST(ParticleEmitter, ColourSizeAndSpinMoveFromStartToFinishOverTheLife) {
    ParticleConfig c = emitterConfig(1, 1);
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 0, 1, 0};
    c.startSize = 10;
    c.finishSize = 30;
    c.rotationStart = 0;
    c.rotationEnd = 180;
    Particle p = simulateOne(c, 0.125f, 4);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.b, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.size, 20);
    EXPECT_FLOAT_EQ(p.rotation, 90);
    c.finishSize = ParticleConfig::kSizeSameAsStart;
    EXPECT_FLOAT_EQ(simulateOne(c, 0.125f, 4).size, 10);
}

TEST(ParticleEmitter, ParticlesKeepTheOriginTheyWereEmittedAt) {
    ParticleEmitter e(emitterConfig(16, 1.0f));
    e.update(0.125f, {10, 20});
    e.update(0.125f, {300, 400});
    ASSERT_EQ(e.getParticleCount(), 4);
    int atFirst = 0, atSecond = 0;
    for (const Particle& p : e.particles()) {
        atFirst += p.origin == Vec2(10, 20);
        atSecond += p.origin == Vec2(300, 400);
    }
    EXPECT_EQ(atFirst, 2);
    EXPECT_EQ(atSecond, 2);
}

// With variances everywhere, equal seeds give equal particles, other seeds not.
TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleConfig c = emitterConfig(50, 1.0f);
    c.angleVariance = 180;
    c.speed = 30;
    c.speedVariance = 20;
    c.lifespanVariance = 0.5f;
    c.sourcePositionVariance = {5, 5};
    c.startSizeVariance = 3;
    auto run = [&](long seed) {
        ParticleEmitter::setNextSeed(seed);
        ParticleEmitter e(c);
        for (int n = 0; n < 20; ++n) e.update(1.0f / 32);
        std::vector<float> out;
        for (const Particle& p : e.particles()) out.insert(out.end(), {p.pos.x, p.pos.y, p.size, p.timeToLive});
        return out;
    };
    std::vector<float> a = run(1234), b = run(1234), other = run(1235);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
}

TEST(ParticleEmitter, EachNewEmitterTakesTheNextSeed) {
    ParticleEmitter::setNextSeed(77);
    EXPECT_EQ(ParticleEmitter::takeNextSeed(), 77);
    EXPECT_EQ(ParticleEmitter::takeNextSeed(), 78);
}
