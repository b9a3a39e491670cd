// Particle descriptions, with an embedded picture (base64 of gzip) when the file has one.

#include "engine/particle_config.h"
#include "engine/plist.h"
#include "engine/texture_cache.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    auto root = engine::parsePlist(fuzz::text(data, size), "fuzz.plist");
    if (!root) {
        return 0;
    }
    if (auto config = engine::particleConfigFromPlist(*root, "particles/", "fuzz.plist")) {
        (void)config->emissionRate();
    }
    engine::TextureCache::getInstance().removeAllTextures();
    return 0;
}
