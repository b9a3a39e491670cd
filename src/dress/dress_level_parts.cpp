/*
 * Builds the pieces both dress-up records are put together from: numbered picture paths, icon
 * places, categories, and the function that sets up the bench when a level is entered. Sizes and
 * places that depend on the device class are picked at the moment of the call. The returned
 * function puts a voice-line counter on the bench, runs the level's own rules and then raises the
 * station.
 */
#include "dress/dress_level_parts.h"

#include <memory>
#include <random>

#include "engine/audio_engine.h"
#include "engine/random_seed.h"
#include "toolkit/level_host.h"

namespace dress_parts {

namespace {

constexpr int kCategoryCount = 6;

// The voice line to play, uniformly among the seven.
const char* drawVoiceLine(std::mt19937& generator) {
    std::uniform_int_distribution<size_t> pick(0, kVoiceLines.size() - 1);
    return kVoiceLines[pick(generator)];
}

}  // namespace

std::string background(const std::string& format) {
    return numbered(format, G::iOSValue(3, 2, 1));
}

DressModelProperty placement(const G::ByClass<engine::Vec2>& offset, const G::ByClass<float>& scale,
                             const G::ByClass<engine::Vec2>& offset2,
                             const G::ByClass<float>& scale2) {
    return {.offset = offset.pick(),
            .scale = scale.pick(),
            .offset2 = offset2.pick(),
            .scale2 = scale2.pick()};
}

// Only one placeholder is filled, "%s" being looked for before "%d": "LV5/%d-1.png" with 3 gives
// "LV5/3-1.png". A format with neither comes back unchanged.
std::string numbered(const std::string& format, int number) {
    std::string path = format;
    for (const char* placeholder : {"%s", "%d"}) {
        if (const auto at = path.find(placeholder); at != std::string::npos) {
            path.replace(at, 2, std::to_string(number));
            break;
        }
    }
    return path;
}

std::vector<DressTypeIcon> typeIcons(const char* imageFormat, const char* selectFormat) {
    std::vector<DressTypeIcon> icons;
    for (int n = 1; n <= kCategoryCount; ++n) {
        const auto step = static_cast<float>(n - 1);
        // The six centres run from x 50 to 550, or from 58.5 to 643.5 with the wider spacing.
        icons.push_back({.image = numbered(imageFormat, n),
                         .selectImage = numbered(selectFormat, n),
                         .x = G::iOSValue2(50.0f + 100.0f * step, 58.5f + 117.0f * step),
                         .y = G::iOSValue2(45.0f, 50.0f)});
    }
    return icons;
}

std::vector<engine::Vec2> itemIconPositions() {
    std::vector<engine::Vec2> places;
    for (int i = 0; i < kCategoryCount; ++i) {
        const auto step = static_cast<float>(i);
        places.push_back({G::iOSValue2(75.0f + 150.0f * step, 90.0f + 180.0f * step), 50.0f});
    }
    return places;
}

DressCategory category(const char* iconFormat, int last, const char* garmentFormat, int layerTag,
                       bool removable) {
    return {.iconFormat = iconFormat,
            .first = 1,
            .last = last,
            .garmentFormat = garmentFormat,
            .layerTag = layerTag,
            .count = last,
            .removable = removable,
            .initialItem = 1};
}

std::function<void(const DressContext&)> configTools(
    std::function<void(const DressContext&)> extra) {
    return [extra = std::move(extra)](const DressContext& context) {
        if (auto bench = context.layerBench) {
            bench->soundCount = 0;
            // Seeded per visit: a replay with fixed seeds hears the same lines.
            auto generator = std::make_shared<std::mt19937>(engine::nextRandomSeed());
            // The generator sits behind a shared pointer, so copies of this callback go on drawing
            // from one sequence.
            bench->itemSelectedCallBack = [generator](DressBench& b, int, int) {
                b.soundCount += 1;
                if (b.soundCount == 1) {
                    engine::AudioEngine::getInstance().playEffect(drawVoiceLine(*generator));
                }
                // Back to 0 after the fourth item, so the fifth counts as 1 and speaks again.
                if (b.soundCount >= kItemsPerVoiceLine) {
                    b.soundCount = 0;
                }
            };
        }
        if (extra) {
            // Runs after the counter is installed, so a level's rules can wrap or replace the
            // bench's callback.
            extra(context);
        }
        // Entering the level is what completes its station.
        context.host.raiseStation();
    };
}

}  // namespace dress_parts
