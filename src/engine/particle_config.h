#pragma once
// The description of a particle system, as read from a particle plist.

#include <memory>
#include <optional>
#include <string>

#include "engine/draw_state.h"
#include "engine/math.h"
#include "engine/plist.h"
#include "engine/texture.h"

namespace engine {

struct ParticleConfig {
    enum class EmitterMode { Gravity = 0, Radius = 1 };

    int maxParticles = 0;
    float duration = -1;  // seconds the emitter runs; -1 for ever
    float life = 1, lifeVar = 0;
    EmitterMode mode = EmitterMode::Gravity;
    Vec2 sourcePositionVar;
    float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: same as the start size
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};

    BlendFunc blend = BlendFunc::alpha();
    std::string textureFileName;
    std::shared_ptr<Texture> texture;  // the picture; an empty texture when none could be had

    // Emission rate in particles per second.
    float emissionRate() const { return life > 0 ? maxParticles / life : 0.0f; }
};

// Reads a particle plist (the texture is resolved beside it). A broken or missing file is
// logged and gives an empty optional.
std::optional<ParticleConfig> loadParticleConfig(const std::string& plist);
// The same from a parsed dict; `directory` is where textureFileName is looked up.
std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& root,
                                                      const std::string& directory,
                                                      const std::string& nameForLog);

}  // namespace engine
