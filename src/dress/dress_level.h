#pragma once

// The record a dress-up level is built from: opening (music and story), background, the character's
// layers, the clothing categories of the bench, the saved look's name and the level's own
// configuration.
//
//   const DressLevelRecord& sister = config_dress_data5();
//   auto scene = scene_dress::create(sister, host);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value_pickers.h"
#include "dress/dress_tags.h"
#include "engine/math.h"
#include "toolkit/dress_bench.h"
#include "toolkit/layout_record.h"
#include "toolkit/level_layer.h"

class Layer;
struct LevelHost;

// The character's place (from the canvas centre) and size on screen, and for the photo.
struct DressModelProperty {
    engine::Vec2 offset;
    float scale = 1.0f;
    engine::Vec2 offset2;
    float scale2 = 1.0f;
};

struct DressBenchData {
    std::vector<DressCategory> itemIconData;
    std::vector<engine::Vec2> itemIconPos;  // centres of the item icons in the item strip
    std::vector<DressTypeIcon> typeIconData;
    DressBenchBackground bgData;
};

// What the scene hands the level's configuration on entering.
struct DressContext {
    std::shared_ptr<Layer> layerBackground;
    std::shared_ptr<Layer> layerModel;
    std::shared_ptr<DressBench> layerBench;
    const LevelHost& host;
};

struct DressLevelRecord {
    // Music, story card and narration; the station comes from the station table.
    LevelOpening opening;
    std::string bgImage;
    std::vector<LayoutRecord> modelData;
    DressModelProperty modelProperty;
    DressBenchData benchData;
    std::function<void()> beforeSaveImage;
    std::function<void(const DressContext&)> configTools;
};

// The sister's level (station 5) and the brother's (station 10), built once, on first use,
// for the device class of that moment.
const DressLevelRecord& config_dress_data5();
const DressLevelRecord& config_dress_data10();
