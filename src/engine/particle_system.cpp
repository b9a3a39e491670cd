/*
 * Simulates and draws the particles of one emitter. Applying a configuration sizes a fixed pool;
 * update() then spawns into it at the emission rate, ages and moves the live particles, and draw()
 * renders them as textured quads. Live particles fill slots 0 to count_ - 1, so a birth takes the
 * next slot and a death is filled from the end. A particle keeps its offset (pos) apart from the
 * emitter origin recorded at birth (startPos), and the position type says which space that origin
 * is in.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Adds b scaled by t without clamping, so stepped colours can drift a little outside 0 to 1;
// draw() clamps them.
Color4F add(const Color4F& a, const Color4F& b, float t) {
    return Color4F{a.r + b.r * t, a.g + b.g * t, a.b + b.b * t, a.a + b.a * t};
}

}  // namespace

// Updates are requested before any configuration exists. That is harmless because the pool is
// empty and the emission rate is 0 until setConfig() runs.
ParticleSystem::ParticleSystem() {
    scheduleUpdate();
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plist) {
    auto config = loadParticleConfig(plist);
    auto system = std::make_shared<ParticleSystem>();
    if (config) {
        system->setConfig(std::move(*config));
    } else {
        // The defaults give maxParticles 0 and life 1, hence a rate of 0 and an empty pool, so
        // update() emits nothing.
        ParticleConfig empty;
        empty.texture = Texture::createEmpty(plist);
        system->setConfig(std::move(empty));
    }
    return system;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config) {
    auto system = std::make_shared<ParticleSystem>();
    system->setConfig(std::move(config));
    return system;
}

void ParticleSystem::setConfig(ParticleConfig config) {
    config_ = std::move(config);
    // draw() and getTexture() then have an object to work with even if the configuration brought
    // no picture.
    if (!config_.texture)
        config_.texture = Texture::createEmpty();
    // A negative maximum would turn into a huge size_t, so it is raised to 0 first. The pool is
    // not resized anywhere else; its size is the limit on live particles.
    particles_.assign(static_cast<size_t>(std::max(0, config_.maxParticles)), Particle{});
    count_ = 0;
    // Kept as a copy so that setEmissionRate() can change it without touching the configuration.
    // 100 particles with a life of 2 s give 50 per second.
    emissionRate_ = config_.emissionRate();
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
}

// Ends emission only: update() goes on ageing and moving the particles that are still live.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// Dropping count_ to 0 is enough to clear the particles, as slots beyond it are not read. The
// configuration and a rate set by setEmissionRate() are kept.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
    removalPosted_ = false;
}

// The pool must have a free slot; the caller checks this. Random numbers are drawn in a fixed
// order (braced lists evaluate left to right), so adding or moving a rand11() call changes what a
// given seed produces.
void ParticleSystem::addParticle(const AffineTransform& nodeToWorld) {
    Particle& p = particles_[count_++];
    const ParticleConfig& c = config_;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * rand11());
    // Variance can bring the life down to 0, which would make the per-second deltas below infinite
    // or NaN. Only the divisor is raised; the particle itself still dies in the same update().
    const float ttl = std::max(p.timeToLive, 1e-4f);
    p.pos = Vec2{c.sourcePositionVar.x * rand11(), c.sourcePositionVar.y * rand11()};

    const Color4F start{clamp01(c.startColor.r + c.startColorVar.r * rand11()),
                        clamp01(c.startColor.g + c.startColorVar.g * rand11()),
                        clamp01(c.startColor.b + c.startColorVar.b * rand11()),
                        clamp01(c.startColor.a + c.startColorVar.a * rand11())};
    const Color4F end{clamp01(c.endColor.r + c.endColorVar.r * rand11()),
                      clamp01(c.endColor.g + c.endColorVar.g * rand11()),
                      clamp01(c.endColor.b + c.endColorVar.b * rand11()),
                      clamp01(c.endColor.a + c.endColorVar.a * rand11())};
    p.color = start;
    // Change per second: alpha going from 1 to 0 over 2 s gives -0.5.
    p.deltaColor = Color4F{(end.r - start.r) / ttl, (end.g - start.g) / ttl,
                           (end.b - start.b) / ttl, (end.a - start.a) / ttl};

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * rand11());
    p.size = startSize;
    if (c.endSize == -1) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * rand11());
        p.deltaSize = (endSize - startSize) / ttl;
    }

    const float startSpin = c.startSpin + c.startSpinVar * rand11();
    const float endSpin = c.endSpin + c.endSpinVar * rand11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    switch (positionType_) {
        case PositionType::Free:
            p.startPos = nodeToWorld.apply(Vec2{0, 0});
            break;
        case PositionType::Relative:
            // The node's origin in the parent, as Free takes it in the world: the position
            // alone is the anchor point, which differs from the origin on a sized emitter.
            p.startPos = getNodeToParentTransform().apply(Vec2{0, 0});
            break;
        case PositionType::Grouped:
            p.startPos = Vec2{0, 0};
            break;
    }

    const float a = degreesToRadians(c.angle + c.angleVar * rand11());
    if (c.mode == ParticleConfig::EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * rand11();
        p.dir = Vec2{std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVar * rand11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rand11();
        // dir comes from a counter-clockwise angle while draw() turns clockwise, hence the minus.
        // This replaces the start spin once, at birth; deltaRotation still applies afterwards.
        if (c.rotationIsDir)
            p.rotation = -radiansToDegrees(p.dir.getAngle());
    } else {
        const float startRadius = c.startRadius + c.startRadiusVar * rand11();
        const float endRadius = c.endRadius + c.endRadiusVar * rand11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / ttl;
        p.angle = a;
        // Holds radians per second, in the same unit as p.angle, to which update() adds it.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * rand11());
    }
}

void ParticleSystem::update(float dt) {
    if (dt <= 0)
        return;
    if (active_ && emissionRate_ > 0) {
        const float rate = 1.0f / emissionRate_;
        // Time is not saved up while the pool is full, otherwise a burst would follow as soon as
        // slots came free.
        if (count_ < particles_.size())
            emitCounter_ += dt;
        if (count_ < particles_.size() && emitCounter_ > rate) {
            // Fetched once for the whole batch, and only for Free, the one type that uses it.
            const AffineTransform toWorld = positionType_ == PositionType::Free
                                                ? getNodeToWorldTransform()
                                                : AffineTransform::identity();
            // At 50 per second the interval is 0.02 s, so a frame of 0.05 s emits two particles
            // and carries 0.01 s over to the next.
            while (count_ < particles_.size() && emitCounter_ > rate) {
                addParticle(toWorld);
                emitCounter_ -= rate;
            }
        }
        elapsed_ += dt;
        // Tested after emitting, so the frame that passes the duration still emits its share.
        if (config_.duration != -1 && config_.duration < elapsed_)
            stopSystem();
    }

    const bool gravity = config_.mode == ParticleConfig::EmitterMode::Gravity;
    size_t i = 0;
    // Particles born above are in this range too and age by the full dt at once.
    while (i < count_) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Swap the last live particle into the dead one's slot.
            if (i != count_ - 1)
                particles_[i] = particles_[count_ - 1];
            --count_;
            // i stays put because the slot now holds a particle that has not been stepped yet.
            continue;
        }
        if (gravity) {
            Vec2 radial{0, 0};
            // A particle exactly at the centre has no outward direction, so it feels gravity
            // alone.
            if (p.pos.x != 0 || p.pos.y != 0)
                radial = p.pos.getNormalized();
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + config_.gravity;
            // Velocity is stepped before position, so the new velocity moves the particle in this
            // same frame.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius, replacing the offset given at birth.
            // The minus signs put angle 0 on the left: radius 10 gives (-10, 0).
            p.pos = Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = add(p.color, p.deltaColor, dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (autoRemove_ && !active_ && count_ == 0 && !removalPosted_ && getParent()) {
        removalPosted_ = true;
        // The weak pointer keeps the task from prolonging the node's life; if the node is gone by
        // then, nothing happens. removalPosted_ stops later frames from posting again.
        std::weak_ptr<Node> self = shared_from_this();
        Director::getInstance().postTask([self] {
            if (auto node = self.lock())
                node->removeFromParent();
        });
    }
}

// Brings the birth origin back into node space and adds the offset untransformed, as draw() does.
// When the emitter moves, the converted origin shifts the opposite way, which holds the particle
// in place.
Vec2 ParticleSystem::particlePositionInNode(const Particle& p) const {
    switch (positionType_) {
        case PositionType::Free:
            return p.pos + getWorldToNodeTransform().apply(p.startPos);
        case PositionType::Relative:
            return p.pos + getParentToNodeTransform().apply(p.startPos);
        case PositionType::Grouped:
            break;
    }
    return p.pos;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world,
                          const DrawState& state) {
    const Texture* texture = config_.texture.get();
    if (count_ == 0 || !texture || texture->isEmpty())
        return;
    // The same mapping as in particlePositionInNode(), fetched once instead of per particle.
    const AffineTransform toNode = positionType_ == PositionType::Free ? getWorldToNodeTransform()
                                   : positionType_ == PositionType::Relative
                                       ? getParentToNodeTransform()
                                       : AffineTransform::identity();
    const Rect whole{0, 0, static_cast<float>(texture->getPixelsWide()),
                     static_cast<float>(texture->getPixelsHigh())};
    const QuadUV uv = frameUV(*texture, whole, false);
    for (size_t i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        if (p.size <= 0)
            continue;
        const Vec2 at =
            positionType_ == PositionType::Grouped ? p.pos : p.pos + toNode.apply(p.startPos);
        const float r = degreesToRadians(p.rotation);
        const float cs = std::cos(r), sn = std::sin(r);
        // Clockwise turn about the particle's centre, then to its place in the node.
        const AffineTransform local{cs, -sn, sn, cs, at.x, at.y};
        DrawState s = state;
        s.opacity *= clamp01(p.color.a);
        // Clamping keeps the product within the range of a byte, since converting a larger float
        // would be undefined. A channel of 200 with a factor of 0.5 gives 100.
        s.color = Color3B{static_cast<std::uint8_t>(state.color.r * clamp01(p.color.r)),
                          static_cast<std::uint8_t>(state.color.g * clamp01(p.color.g)),
                          static_cast<std::uint8_t>(state.color.b * clamp01(p.color.b))};
        // The quad is centred on the origin so that the rotation in local turns it about its
        // middle.
        const float h = p.size / 2;
        renderer.drawTexture(*texture, local.concat(world), Rect{-h, -h, p.size, p.size}, uv,
                             drawColor(s), config_.blend);
    }
}

}  // namespace engine
