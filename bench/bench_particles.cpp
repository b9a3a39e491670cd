// One update of a 500-particle gravity system in steady state (all particles alive), and the
// same for the radius mode.

#include <benchmark/benchmark.h>

#include "engine/particle_system.h"

using namespace engine;

namespace {

// Fields for both emitter modes are filled in, so one configuration serves either mode and the two
// runs differ only in `mode`.
std::shared_ptr<ParticleSystem> makeSystem(ParticleConfig::EmitterMode mode) {
    ParticleConfig c;
    c.maxParticles = 500;
    c.life = 2;
    c.lifeVar = 0.5f;
    c.mode = mode;
    c.angle = 90;
    c.angleVar = 30;
    c.speed = 120;
    c.speedVar = 40;
    c.gravity = Vec2(0, -200);
    c.radialAccel = 10;
    c.tangentialAccel = 20;
    c.startRadius = 100;
    c.endRadius = 10;
    c.rotatePerSecond = 90;
    c.startSize = 20;
    c.endSize = 5;
    c.startSpin = 0;
    c.endSpin = 180;
    c.texture = Texture::create(Image(8, 8), "dot");
    auto system = ParticleSystem::createWithConfig(std::move(c));
    // At this rate 0.016 s asks for 16000 particles, far beyond the 500 allowed, so a single
    // update is enough to fill the system.
    system->setEmissionRate(1e6f);  // fill up at once
    system->update(0.016f);
    // 250 a second times the mean life of 2 s gives 500, so births keep pace with deaths during
    // the measurement.
    system->setEmissionRate(250);
    return system;
}

void BM_ParticleUpdate(benchmark::State& state) {
    // The benchmark's argument is cast straight to the enum, so Arg(0) and Arg(1) depend on the
    // order of its enumerators.
    auto system = makeSystem(static_cast<ParticleConfig::EmitterMode>(state.range(0)));
    for (auto _ : state) {
        system->update(1.0f / 60.0f);
        benchmark::DoNotOptimize(system->particles());
    }
    state.counters["particles"] = system->getParticleCount();
}
BENCHMARK(BM_ParticleUpdate)->Arg(0)->Arg(1)->ArgName("radius_mode")->Unit(benchmark::kMicrosecond);

}  // namespace
