// Sprite-frame atlases: the frames of a plist over an in-memory sheet.

#include "engine/image.h"
#include "engine/plist.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    // Built once and shared by all inputs, so each run spends its time on the frames.
    static const auto sheet = engine::Texture::create(engine::Image(64, 64), "fuzz-sheet");
    auto root = engine::parsePlist(fuzz::text(data, size), "fuzz.plist");
    if (!root) {
        return 0;
    }
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithDictionary(*root, sheet, "fuzz.plist");
    // The cache outlives the call; clearing it keeps one input's frames from affecting the next,
    // so a failure can be repeated from its input alone.
    frames.removeSpriteFrames();
    return 0;
}
