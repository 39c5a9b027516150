// 20 particle effects of 300 live particles each, as a busy screen might
// have: the simulation step per frame, and the step plus the quads the
// renderer would be handed. Times are per frame, in microseconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "kiln/base/ref.h"
#include "kiln/particles/particle_system.h"

using namespace kiln;

namespace {

// Times the particle simulation alone, then the simulation together with quad building. Both
// benchmarks take their systems from one builder, which sets the seed and warms the emitters up
// before timing starts. The systems then keep running from one iteration to the next.
constexpr int kSystems = 20;
constexpr int kParticles = 300;
constexpr float kDt = 1.0f / 60;

ParticleConfig busyConfig(int index) {
    ParticleConfig c;
    c.maxParticles = kParticles;
    c.lifespan = 1.0f;
    c.lifespanVariance = 0;
    // 300 particles over a 1 s life make 300 births a second, or 5 per step of 1/60 s, enough to
    // replace those that expire.
    c.emissionRate = kParticles / c.lifespan;
    // Indices 3, 7, 11, 15 and 19 get Radius; being odd they are also Free, so Grouped is only
    // paired with Gravity.
    c.mode = index % 4 == 3 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.positionType = index % 2 ? PositionType::Free : PositionType::Grouped;
    c.angle = 90;
    c.angleVariance = 180;
    c.speed = 100;
    c.speedVariance = 30;
    c.gravity = {0, -100};
    c.radialAcceleration = 10;
    c.tangentialAcceleration = 5;
    c.maxRadius = 120;
    c.minRadius = 10;
    c.rotatePerSecond = 90;
    c.sourcePositionVariance = {10, 10};
    c.startColor = {1, 0.8f, 0.2f, 1};
    c.startColorVariance = {0.1f, 0.1f, 0.1f, 0};
    c.finishColor = {1, 1, 1, 0};
    c.startSize = 16;
    c.startSizeVariance = 4;
    c.finishSize = 4;
    c.rotationEnd = 360;
    return c;
}

// Systems already at their steady 300 particles.
std::vector<RefPtr<ParticleSystem>> makeSystems() {
    ParticleEmitter::setNextSeed(2024);
    std::vector<RefPtr<ParticleSystem>> systems;
    for (int i = 0; i < kSystems; ++i) {
        RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(busyConfig(i));
        s->setPosition(32.0f * i, 480);
        // 90 steps simulate 1.5 s, past the 1 s lifespan, so the first particles have already
        // expired and been replaced.
        for (int f = 0; f < 90; ++f) s->update(kDt);
        systems.push_back(s);
    }
    // Drained only now that the vector holds its own references, which keep the systems alive.
    AutoreleasePool::instance().drain();
    return systems;
}

void BM_ParticlesUpdate(benchmark::State& state) {
    auto systems = makeSystems();
    int live = 0;
    for (auto _ : state) {
        for (auto& s : systems) s->update(kDt);
        benchmark::ClobberMemory();
    }
    // Summed outside the timed loop over the 20 systems: 6000 when each holds 300.
    for (auto& s : systems) live += s->getParticleCount();
    state.counters["particles"] = live;
}
BENCHMARK(BM_ParticlesUpdate)->Unit(benchmark::kMicrosecond);

void BM_ParticlesUpdateAndQuads(benchmark::State& state) {
    auto systems = makeSystems();
    std::vector<Vertex> vertices;
    for (auto _ : state) {
        for (auto& s : systems) {
            s->update(kDt);
            s->buildQuads(s->getNodeToWorldTransform(), vertices);
            benchmark::DoNotOptimize(vertices.data());
        }
    }
}
BENCHMARK(BM_ParticlesUpdateAndQuads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
