#pragma once

// The care level record: everything a care level is, written as declarative data, plus the one
// callback (`configTools`) that wires the level's own behaviour when its scene is entered.
// A level publishes it as a function returning a record built once per device class:
//
//   const CareRecord& config_treatment_data1();      // care/level1/level1_data.h
//
//   CareRecord{
//       .opening = {.music = "sfx/bgs/Level Music.mp3", .storyImage = {"Sketch/1.png"}, ...},
//       .bgImage = backgroundFor("LV1"),
//       .modelProperty = {.isMoveEyes = true,
//                         .offset = G::pick<engine::Vec2>({{-5, -100}, {10, -85}, {30, -50}}),
//                         .scale = G::pick<float>({0.8f, 0.9f, 1.0f})},
//       .modelData = {{.cls = layoutClass<SpriteLayer>, .image = "model/zebra/zebra.png",
//                      .x = 125, .y = 188, .z = 5, .tag = care_tag::body, .touch = -1}, ...},
//       .toolsData = {...}, .checkListData = {...}, .scratchData = {...},
//       .clickSounds = {...}, .toolUseDoneSound = {...},
//       .configTools = [](const CareContext& ctx) { ... },
//   };
//
// Values that differ by device class are picked while the record is built (G::pick in
// core/value_pickers.h). Nothing in a record changes after it is built; all play state lives
// in the scene and in the closures that configTools makes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "toolkit/checklist_data.h"
#include "toolkit/layout_record.h"
#include "toolkit/level_layer.h"

struct CareContext;

// What the bench hands to a tool layer when it makes it.
struct ToolOptions {
    // The tool follows the finger and glides back to its place when let go.
    bool canPickUp = true;
    // The tool jumps under the finger, shifted by moveOnTouchCenterOffset.
    bool moveOnTouchAutoCenter = false;
    engine::Vec2 moveOnTouchCenterOffset{0.0f, 0.0f};
    // The working point inside the tool's picture; absent: the centre of the picture.
    std::optional<engine::Vec2> toolPointLocal{};
    // World rectangle that the dragged tool stays inside.
    std::optional<engine::Rect> moveBounds{};
};

// One tool of the workbench; tool n is the n-th record.
struct ToolRecord {
    std::string image;
    std::string pickupStateImage{};  // shown while held; empty: none
    std::string tip{};               // hint picture shown while held; empty: none
    // Lower-left corner on the bench.
    float x = 0.0f;
    float y = 0.0f;
    int z = 1;
    bool visible = false;
    bool touchEnable = false;
    float scale = 0.0f;  // applied when greater than 0
    ToolOptions toolOptions{};
    // Carried by the data; the bench numbers its tools by list position only.
    int tag = 0;
    int page = 0;
};

// The workbench: its picture and its tools in bench order.
struct WorkbenchRecord {
    std::string bgImage;
    engine::Vec2 bgXY{0.0f, 0.0f};
    std::vector<ToolRecord> items;
};

// A rub-off (scratchOut true) or paint-in (false) layer made on the model when the scene is
// entered; x, y: its lower-left corner in model coordinates.
struct ScratchRow {
    std::string image;
    bool scratchOut = true;
    float x = 0.0f;
    float y = 0.0f;
    int z = 0;
    int tag = 0;
};

struct ModelProperty {
    bool isMoveEyes = false;
    // Offset of the model layer's centre from the canvas centre.
    engine::Vec2 offset{0.0f, 0.0f};
    float scale = 1.0f;
};

struct CareRecord {
    // Music, story card and narration; the station comes from the station table.
    LevelOpening opening;
    std::string bgImage;  // background picture, already resolved for the device class
    // Background, yes and no pictures of the leave-level confirmation; absent: the defaults.
    std::optional<std::vector<std::string>> remindImageData{};
    ModelProperty modelProperty{};
    // The character: sprite layer rows laid out inside the model layer.
    std::vector<LayoutRecord> modelData{};
    WorkbenchRecord toolsData{};
    CheckListData checkListData{};
    // Made in list order: of two rows with the same z the later lies above.
    std::vector<ScratchRow> scratchData{};
    // Entry n - 1: the voice played when bench tool n is picked up; "" = none.
    std::vector<std::string> clickSounds{};
    // Entry n - 1: the voice played 1 s after task n is ticked; "" = none.
    std::vector<std::string> toolUseDoneSound{};
    // Called before the model is drawn into the station's saved look.
    std::function<void()> beforeSaveImage{};
    // Passed to the care menu; the second entry replaces the map button's picture.
    std::vector<std::string> menuButtonData{};
    // The level's configuration, called once each time the scene is entered.
    std::function<void(const CareContext&)> configTools{};
};

namespace care {

// "backgrounds/LV1-%d.png" for the device class: 3 iPhone-4, 2 iPhone-5, 1 tablet.
std::string backgroundFor(const std::string& level);

}  // namespace care
