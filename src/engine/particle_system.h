#pragma once
// A particle emitter described by a particle plist (see ParticleConfig). The node's position
// places the emitter. Positioning of emitted particles: Free (they stay where they are in the
// world when the emitter moves), Relative (they move with the emitter's parent), Grouped (they
// move with the emitter).
//
// The system updates itself every frame while it is in the running scene; stopSystem() ends
// emission (live particles finish their life), resetSystem() clears them and emits anew.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/particle_config.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    enum class PositionType { Free, Relative, Grouped };

    ParticleSystem();
    // A broken or missing file is logged and gives a system that emits nothing.
    static std::shared_ptr<ParticleSystem> create(const std::string& plist);
    static std::shared_ptr<ParticleSystem> createWithConfig(ParticleConfig config);

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    void stopSystem();
    void resetSystem();
    // Emitting (not stopped and its duration not over).
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(count_); }
    bool isFull() const { return count_ >= particles_.size(); }
    // Removes the node from its parent once it is stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    const ParticleConfig& getConfig() const { return config_; }
    float getDuration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    void setTexture(std::shared_ptr<Texture> texture) { config_.texture = std::move(texture); }
    const std::shared_ptr<Texture>& getTexture() const { return config_.texture; }
    // Particles are random; tests fix the sequence.
    void setRandomSeed(std::uint32_t seed) { random_.seed(seed); }

    // Advances the simulation (called every frame; tests may call it directly).
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) override;

    struct Particle {
        Vec2 pos;       // offset from where the emitter was at emission (node units)
        Vec2 startPos;  // the emitter's origin at emission (world / parent / unused)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    // The live particles (tests).
    const Particle* particles() const { return particles_.data(); }
    // Where a live particle is in this node's space.
    Vec2 particlePositionInNode(const Particle& p) const;

  private:
    void setConfig(ParticleConfig config);
    void addParticle(const AffineTransform& nodeToWorld);
    float rand11() { return dist_(random_); }

    ParticleConfig config_;
    std::vector<Particle> particles_;
    size_t count_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    bool removalPosted_ = false;
    PositionType positionType_ = PositionType::Free;
    std::mt19937 random_{20130611u};
    std::uniform_real_distribution<float> dist_{-1.0f, 1.0f};
};

}  // namespace engine
