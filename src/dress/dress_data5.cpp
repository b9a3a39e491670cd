/*
 * Describes the sister's dress-up level as one data record and adds a rule of its own for the
 * skirt. The record ties bench to model by tags, each category naming the tag of the model row it
 * dresses. The rule travels inside the record through configTools; once run with a level's
 * context, it hooks the bench's click callback and from there shows or hides garments on the
 * model. Callers get the record through a cache that is handed the builder function.
 */
#include <array>
#include <optional>

#include "dress/dress_level.h"
#include "dress/dress_level_parts.h"
#include "toolkit/record_cache.h"

namespace {

using dress_parts::category;
using dress_parts::modelRow;
namespace tag = dress_tag;

// The skirt is worn alone: it hides the jacket and the pants, and taking it off brings them
// back as they were.
constexpr int kSkirtCategory = 3;

// Needs a context whose bench is already set, since layerBench is used without a test. The
// assignment replaces a clickEndCall set earlier, so a second rule for this bench would have to be
// joined with this one.
void skirtRule(const DressContext& context) {
    // The callback is stored on the bench; a strong pointer in it would keep the model alive for
    // as long as the bench holds the callback.
    std::weak_ptr<Layer> weakModel = context.layerModel;
    context.layerBench->clickEndCall = [weakModel](int category, bool landed) {
        auto model = weakModel.lock();
        // The skirt is the third entry of itemIconData, after jacket and pants, so kSkirtCategory
        // counts from one. Reordering those entries means changing the constant too. A model that
        // is already gone ends the call here.
        if (!model || category != kSkirtCategory) {
            return;
        }
        // The jacket pictures of this level carry the coat tag, so tag::coat is what hides the
        // jacket.
        for (int layerTag : {tag::coat, tag::pants}) {
            if (auto layer = model->getChildByTag(layerTag)) {
                // A skirt that landed (true) hides the layer; one that did not (false) shows it
                // again. Just the visibility changes, so the garment chosen before is still in
                // place.
                layer->setVisible(!landed);
            }
        }
    };
}

// The eye whites, the pupils and both blink pictures share 263, 719, and the three faces share
// 265, 650; move each group as a whole or the expressions slip off the head. Folder names and tags
// differ in places: jacket pictures use tag::coat and jewelry uses tag::handwear, in the model
// rows and the categories alike. The order of the categories also matters to skirtRule, which
// knows the skirt by its number.
DressLevelRecord buildSister() {
    return DressLevelRecord{
        .opening = {.music = "sfx/bgs/Level Music.mp3",
                    .storyImage = {"Sketch/5.png"},
                    .storyVoice = "sfx/stories/5.mp3"},
        .bgImage = dress_parts::background("backgrounds/LV5-%d.png"),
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
                modelRow("model/sister/dressup/headwear/1.png", 156, 761, 11, tag::headwear, false),
                modelRow("model/sister/dressup/skirt/1.png", 223, 259, 16, tag::skirt, false),
                modelRow("model/sister/dressup/shoes/1.png", 265, 74, 13, tag::shoes, false),
                modelRow("model/sister/dressup/jacket/1.png", 235, 459, 14, tag::coat, true),
                modelRow("model/sister/dressup/pants/2.png", 279, 114, 15, tag::pants, true),
            },
        // Fitted to our pictures (shoes from y 74, the crown up to 1061): on screen the sister
        // stands on the bench and her hat stays below the banner; in the photo the crown is
        // not cut off at the top.
        .modelProperty =
            dress_parts::placement({{-80, -16}, {-80, 44}, {-20, 12}}, {0.67f, 0.85f, 0.73f},
                                   {{-80, -50}, {-80, 0}, {-20, -40}}, {0.9f, 1, 1}),
        .benchData =
            {
                .itemIconData =
                    {
                        category("LV5/jacket/%d.png", 4, "model/sister/dressup/jacket/%s.png",
                                 tag::coat, false),
                        category("LV5/pants/%d.png", 4, "model/sister/dressup/pants/%s.png",
                                 tag::pants, false),
                        category("LV5/skirt/%d.png", 4, "model/sister/dressup/skirt/%s.png",
                                 tag::skirt, true),
                        category("LV5/shoes/%d.png", 4, "model/sister/dressup/shoes/%s.png",
                                 tag::shoes, true),
                        category("LV5/headwear/%d.png", 6, "model/sister/dressup/headwear/%s.png",
                                 tag::headwear, true),
                        category("LV5/jewelry/%d.png", 6, "model/sister/dressup/jewelry/%s.png",
                                 tag::handwear, true),
                    },
                .itemIconPos = dress_parts::itemIconPositions(),
                .typeIconData = dress_parts::typeIcons("LV5/%d.png", "LV5/%d-1.png"),
                .bgData = {.benchPath = "LV5/",
                           .buttonPath = "",
                           .x = 0,
                           .y = 0,
                           .showNextButton = false},
            },
        .beforeSaveImage = {},
        .configTools = dress_parts::configTools(skirtRule),
    };
}

}  // namespace

const DressLevelRecord& config_dress_data5() {
    // Static, so that the record behind the returned reference outlives the call.
    static RecordCache<DressLevelRecord> cache;
    return cache.get(buildSister);
}
