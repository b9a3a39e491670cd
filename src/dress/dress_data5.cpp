#include <array>
#include <optional>

#include "dress/dress_level.h"
#include "dress/dress_level_parts.h"

namespace {

using dress_parts::modelRow;
namespace tag = dress_tag;

// The skirt is worn alone: it hides the jacket and the pants, and taking it off brings them
// back as they were.
constexpr int kSkirtCategory = 3;

void skirtRule(const DressContext& context) {
    std::weak_ptr<Layer> weakModel = context.layerModel;
    context.layerBench->clickEndCall = [weakModel](int category, bool landed) {
        auto model = weakModel.lock();
        if (!model || category != kSkirtCategory) {
            return;
        }
        for (int layerTag : {tag::coat, tag::pants}) {
            if (auto layer = model->getChildByTag(layerTag)) {
                layer->setVisible(!landed);
            }
        }
    };
}

DressLevelRecord buildSister() {
    const DressByClass<float> offsetX{-80, -80, -20};
    const DressByClass<float> offsetY{0, 85, 0};
    const DressByClass<float> scale{0.75f, 0.9f, 0.85f};
    const DressByClass<float> offset2X{-80, -80, -20};
    const DressByClass<float> offset2Y{-20, 0, 0};
    const DressByClass<float> scale2{0.9f, 1.0f, 1.0f};

    auto category = [](const char* folder, int last, int layerTag, bool removable) {
        return DressCategory{
            .iconFormat = std::string("LV5/") + folder + "/%d.png",
            .first = 1,
            .last = last,
            .garmentFormat = std::string("model/sister/dressup/") + folder + "/%s.png",
            .layerTag = layerTag,
            .count = last,
            .removable = removable,
            .initialItem = 1,
        };
    };

    return DressLevelRecord{
        .baseData =
            {
                .bgImage = DressByClass<std::string>{"backgrounds/LV5-3.png",
                                                     "backgrounds/LV5-2.png",
                                                     "backgrounds/LV5-1.png"}
                               .pick(),
                .bgMusic = "sfx/bgs/Level Music.mp3",
                .storyImage = {"Sketch/5.png"},
                .storyVoice = "sfx/stories/5.mp3",
                .curentLevel = 5,
            },
        .modelData =
            {
                modelRow("model/sister/projection.png", 240, 64, 0, tag::projection, true),
                modelRow("model/sister/whites.png", 263, 719, 3, tag::eyeWhite, true),
                modelRow("model/sister/pupilla.png", 263, 719, 4, tag::pupilla, true),
                modelRow("model/sister/sister.png", 161, 75, 5, tag::body, true),
                modelRow("model/sister/laugh.png", 265, 650, 6, tag::faceExpressionLaugh, true),
                modelRow("model/sister/surprise.png", 265, 650, 6, tag::faceExpressionSurprise,
                         false),
                modelRow("model/sister/doesn't like expression.png", 265, 650, 6,
                         tag::faceExpressionHate, false),
                modelRow("model/sister/blink animation/1.png", 263, 719, 7, tag::closeEyeHalf,
                         false),
                modelRow("model/sister/blink animation/2.png", 263, 719, 7, tag::closeEye, false),
                modelRow("model/sister/hair/3.png", 184, 512, 7, tag::hair, true),
                modelRow("model/sister/dressup/jewelry/1.png", 167, 423, 16, tag::handwear, false),
                modelRow("model/sister/dressup/headwear/1.png", 156, 761, 11, tag::headwear,
                         false),
                modelRow("model/sister/dressup/skirt/1.png", 223, 259, 16, tag::skirt, false),
                modelRow("model/sister/dressup/shoes/1.png", 265, 74, 13, tag::shoes, false),
                modelRow("model/sister/dressup/jacket/1.png", 235, 459, 14, tag::coat, true),
                modelRow("model/sister/dressup/pants/2.png", 279, 114, 15, tag::pants, true),
            },
        .modelProperty =
            {
                .offset = {offsetX.pick(), offsetY.pick()},
                .scale = scale.pick(),
                .offset2 = {offset2X.pick(), offset2Y.pick()},
                .scale2 = scale2.pick(),
            },
        .benchData =
            {
                .itemIconData =
                    {
                        category("jacket", 4, tag::coat, false),
                        category("pants", 4, tag::pants, false),
                        category("skirt", 4, tag::skirt, true),
                        category("shoes", 4, tag::shoes, true),
                        category("headwear", 6, tag::headwear, true),
                        category("jewelry", 6, tag::handwear, true),
                    },
                .itemIconPos = dress_parts::itemIconPositions(),
                .typeIconData = dress_parts::typeIcons("LV5/"),
                .bgData = {.benchPath = "LV5/", .buttonPath = "", .x = 0, .y = 0, .showNextButton = false},
            },
        .saveImages = {{.name = "model-level5.png"}},
        .beforeSaveImage = {},
        .configTools = dress_parts::configTools(5, skirtRule),
    };
}

}  // namespace

const DressLevelRecord& config_dress_data5() {
    static std::array<std::optional<DressLevelRecord>, 3> records;
    auto& record = records[static_cast<size_t>(dress_parts::pickedClass())];
    if (!record) {
        record = buildSister();
    }
    return *record;
}
