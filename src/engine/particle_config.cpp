/*
 * Turns a particle property list into a ParticleConfig. loadParticleConfig reads the plist
 * resource and passes its root to particleConfigFromPlist, which copies the settings key by key,
 * with defaults for absent ones, and fetches the texture last. An unreadable plist, a root that is
 * no dictionary or a missing maxParticles gives nullopt; an out-of-range real or a bad embedded
 * picture is logged and loading goes on. The plist path doubles as the name in log messages and in
 * the cache key of an embedded picture.
 */
#include "engine/particle_config.h"

#include <cfloat>
#include <cmath>

#include "engine/codec.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "engine/resource_files.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

constexpr int kMaxParticles = 100000;

// Particle files are read into floats: a value that is not finite or beyond a float's range
// is refused and the default used.
float real(const PlistValue& d, const char* key, float fallback = 0) {
    const double v = d.getReal(key, static_cast<double>(fallback));
    // Checked while still a double, because narrowing a value beyond float's range is undefined.
    // For example, 1e39 is finite here but exceeds FLT_MAX (about 3.4e38), so the fallback is
    // returned.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) {
        log("particles: %s %g is out of range; using %g", key, v, static_cast<double>(fallback));
        return fallback;
    }
    return static_cast<float>(v);
}

// Builds the four keys by suffix, so "startColor" reads startColorRed to startColorAlpha. Each
// channel falls back separately: a file with only startColorRed = 0.5 over a white fallback gives
// (0.5, 1, 1, 1). Channels are not clamped to 0..1 here.
Color4F color(const PlistValue& d, const std::string& prefix, const Color4F& fallback) {
    return Color4F{real(d, (prefix + "Red").c_str(), fallback.r),
                   real(d, (prefix + "Green").c_str(), fallback.g),
                   real(d, (prefix + "Blue").c_str(), fallback.b),
                   real(d, (prefix + "Alpha").c_str(), fallback.a)};
}

// Tries the embedded picture, then the file beside the plist, then settles for an empty texture. A
// failed decoding step logs and falls through to the file instead of returning.
std::shared_ptr<Texture> loadTexture(const PlistValue& root, const std::string& directory,
                                     const std::string& name, const std::string& fileName) {
    auto& cache = TextureCache::getInstance();
    const std::string embedded = root.getString("textureImageData");
    const std::string path = fileName.empty() ? std::string() : directory + fileName;
    if (!embedded.empty()) {
        // The embedded picture wins over the file; cached under the plist's name, so it never
        // stands in for the file itself.
        const std::string key = name + "#" + (fileName.empty() ? "texture" : fileName);
        // Looked up before decoding, so loading the same plist again skips the base64, inflate and
        // image steps while the entry is cached. With name "fx/a.plist" and file "a.png" the key
        // is "fx/a.plist#a.png".
        if (auto cached = cache.getTextureForKey(key))
            return cached;
        auto packed = base64Decode(embedded);
        if (!packed) {
            log("particles %s: textureImageData is not valid base64", name.c_str());
        } else {
            std::string error;
            auto bytes = inflateBytes(*packed, &error);
            if (!bytes) {
                log("particles %s: textureImageData does not inflate (%s)", name.c_str(),
                    error.c_str());
            } else if (auto image = decodeImage(*bytes, key)) {
                return cache.addImage(std::move(*image), key);
            } else {
                log("particles %s: textureImageData is no picture", name.c_str());
            }
        }
    }
    // The path is empty only when the plist names no file, since the directory is not added to an
    // empty name.
    if (path.empty()) {
        log("particles %s: no texture", name.c_str());
        return Texture::createEmpty(name);
    }
    return cache.addImage(path);
}

}  // namespace

std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& d,
                                                      const std::string& directory,
                                                      const std::string& name) {
    if (!d.isDict()) {
        log("particles %s: the root is not a dictionary", name.c_str());
        return std::nullopt;
    }
    // Tests for the key itself, not its value, so a maxParticles of 0 still counts as a particle
    // file.
    if (!d.find("maxParticles")) {
        log("particles %s: no maxParticles; not a particle file", name.c_str());
        return std::nullopt;
    }
    ParticleConfig c;
    c.maxParticles = d.getInt("maxParticles", c.maxParticles, 0, kMaxParticles, name);
    c.duration = real(d, "duration", -1);
    c.life = real(d, "particleLifespan", 1);
    c.lifeVar = real(d, "particleLifespanVariance");
    c.mode = d.getInt("emitterType", 0, 0, 1, name) == 1 ? ParticleConfig::EmitterMode::Radius
                                                         : ParticleConfig::EmitterMode::Gravity;
    c.sourcePositionVar =
        Vec2{real(d, "sourcePositionVariancex"), real(d, "sourcePositionVariancey")};
    c.angle = real(d, "angle");
    c.angleVar = real(d, "angleVariance");

    // The gravity and radius settings are both read whatever the mode, so the config also carries
    // values for the mode not chosen.
    c.gravity = Vec2{real(d, "gravityx"), real(d, "gravityy")};
    c.speed = real(d, "speed");
    c.speedVar = real(d, "speedVariance");
    c.radialAccel = real(d, "radialAcceleration");
    c.radialAccelVar = real(d, "radialAccelVariance");
    c.tangentialAccel = real(d, "tangentialAcceleration");
    c.tangentialAccelVar = real(d, "tangentialAccelVariance");
    c.rotationIsDir = d.getBool("rotationIsDir");

    // The file's maximum is the starting radius and its minimum the ending one. They are not
    // compared or swapped, so a minRadius above maxRadius is kept as given.
    c.startRadius = real(d, "maxRadius");
    c.startRadiusVar = real(d, "maxRadiusVariance");
    c.endRadius = real(d, "minRadius");
    c.endRadiusVar = real(d, "minRadiusVariance");
    c.rotatePerSecond = real(d, "rotatePerSecond");
    c.rotatePerSecondVar = real(d, "rotatePerSecondVariance");

    c.startSize = real(d, "startParticleSize");
    c.startSizeVar = real(d, "startParticleSizeVariance");
    // Defaults to -1, not 0, so an absent end size stays distinct from an explicit 0.
    c.endSize = real(d, "finishParticleSize", -1);
    c.endSizeVar = real(d, "finishParticleSizeVariance");
    c.startSpin = real(d, "rotationStart");
    c.startSpinVar = real(d, "rotationStartVariance");
    c.endSpin = real(d, "rotationEnd");
    c.endSpinVar = real(d, "rotationEndVariance");

    c.startColor = color(d, "startColor", Color4F{1, 1, 1, 1});
    c.startColorVar = color(d, "startColorVariance", Color4F{0, 0, 0, 0});
    c.endColor = color(d, "finishColor", Color4F{1, 1, 1, 1});
    c.endColorVar = color(d, "finishColorVariance", Color4F{0, 0, 0, 0});

    // Blend factors are GL enumerants (16 bits).
    c.blend.src = static_cast<std::uint32_t>(
        d.getInt("blendFuncSource", BlendFunc::SRC_ALPHA, 0, 0xFFFF, name));
    c.blend.dst = static_cast<std::uint32_t>(
        d.getInt("blendFuncDestination", BlendFunc::ONE_MINUS_SRC_ALPHA, 0, 0xFFFF, name));

    c.textureFileName = d.getString("textureFileName");
    c.texture = loadTexture(d, directory, name, c.textureFileName);
    return c;
}

std::optional<ParticleConfig> loadParticleConfig(const std::string& plist) {
    auto root = media::readPlistResource(plist, "particles");
    if (!root)
        return std::nullopt;
    return particleConfigFromPlist(*root, media::directoryOf(plist), plist);
}

}  // namespace engine
