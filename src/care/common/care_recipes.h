#pragma once

// The task recipes the care levels share: faces, blinking, the idle animation, and the ways a
// tool's task is done. A level's configuration names a recipe per tool with its values; what
// is the level's own lives in the level's folder.
//
//   care::layOutDish(ctx, "spa/dish.png");
//   care::defineWinkEyes(ctx, care::WinkStyle::OpenEyeSprite);
//   care::eyesFollowTools(ctx);
//   care::startIdleAnimation(ctx, "model/zebra/tail animation/%d.png", 4, 0.2f, {521, 261},
//                            level1_tag::tail);
//   care::bindFaceExpressions(ctx, tool, FACE_HATE, FACE_LAUGH);
//   care::cleanScratchLayer(ctx, tool, 3, mud, "sfx/tool/soap.mp3", ctx.brushSolid, {});
//
// "Tick task n" (tickTask) is: done(n) on the checklist, then restart the finish burst.
// "The area of a node" (care::areaOf) is its box in scene coordinates, taken at set-up.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "care/common/care_context.h"
#include "care/common/care_tags.h"
#include "care/common/config_tools.h"
#include "care/common/spa_panels.h"
#include "engine/math.h"

namespace care {

// Reports every this many moves of a scratching tool, and at each touch end.
inline constexpr int kReportEvery = 50;
// A rub-off layer is clean once more than this share of it is transparent.
inline constexpr float kCleanThreshold = 0.998f;

// Task n done: the checklist ticks it (once) and the finish burst restarts.
void tickTask(const CareContext& ctx, int n);

// The node's box in scene coordinates (G::nodeWorldRect); an empty rectangle for null.
engine::Rect areaOf(const std::shared_ptr<engine::Node>& node);

// The dish on the background layer: one sprite layer row, hidden, at (0, 0), z 21, tag dish.
void layOutDish(const CareContext& ctx, const std::string& image);

// Shows the face of the kind alone (FACE_NONE: none of the three); other values change
// nothing. Then the model's onFaceExpression hook, when set, gets the kind.
void setFaceExpression(const CareContext& ctx, int kind);

// On the tool's touch began the beganKind face, on its touch ended the endedKind face (each
// when given). endedOnlyWhenDone: the ended face only once the tool's isDone is set.
void bindFaceExpressions(const CareContext& ctx, const std::shared_ptr<CareTool>& tool,
                         std::optional<int> beganKind, std::optional<int> endedKind,
                         bool endedOnlyWhenDone = false);

enum class WinkStyle {
    // The zebra: an open-eye sprite (openEye) besides the two blink frames.
    OpenEyeSprite,
    // The open eyes are part of the character: only the blink frames switch.
    BlinkFramesOnly,
};

// Installs the model's winkEyes: on, a cycle of 3.5 s open, 0.1 s closed, 0.15 s half-closed,
// forever (held in the model's winkingAction); off, eyes closed and the cycle stopped.
void defineWinkEyes(const CareContext& ctx, WinkStyle style);

// The pupils (tag pupilla) look towards each of the five bench tools while it is moved
// (config_tools::moveEyes).
void eyesFollowTools(const CareContext& ctx);

// A sprite of frame 1 at the lower-left corner in the model (z 2, behind the body) running
// frames 1 ... count, frameSeconds each, forward then back, forever. frameFormat has one "%d".
void startIdleAnimation(const CareContext& ctx, const std::string& frameFormat, int count,
                        float frameSeconds, engine::Vec2 lowerLeft, int tag);

// A rub-off task: the loop sound inside the layer's area (when given); progress (p - p0) /
// (1 - p0) on the bar from the layer's fraction p0 at set-up; above 0.998 the bar hides, the
// task ticks, the tool's isDone is set and onDone runs.
void cleanScratchLayer(const CareContext& ctx, const std::shared_ptr<CareTool>& tool, int task,
                       const std::shared_ptr<ScratchLayer>& layer, const std::string& loopSound,
                       config_tools::BrushSource brush, std::function<void()> onDone);

// A paint-in task with threshold T: the loop sound inside the layer's area (when given);
// progress (1 - p) / (1 - T) on the bar; below T the bar hides, the task ticks, isDone is set
// and onDone runs.
void paintScratchLayer(const CareContext& ctx, const std::shared_ptr<CareTool>& tool, int task,
                       const std::shared_ptr<ScratchLayer>& layer, float threshold,
                       const std::string& loopSound, config_tools::BrushSource brush,
                       std::function<void()> onDone);

// One stage of countStrokesInArea, applied when the count of entries reaches `at`: the target's
// next picture, or hiding it. The last stage of the list is the final one. A stage without `at`
// counts by its place in the list (stage i at entry i).
struct StrokeStage {
    int at = 0;
    std::string image{};  // empty: the picture stays
    bool hide = false;
};

// A task counted in passes of the tool into the area: each entry (a move inside after one
// outside, or the first move inside) plays the sound (when given) and adds one to availimes;
// the stage whose `at` is reached is applied, and the last stage also sets isDone and ticks the
// task. Level 3's hair: {{.at = 3, .image = ".../2.png"}, {.at = 6, .image = ".../3.png"}}.
void countStrokesInArea(const CareContext& ctx, const std::shared_ptr<CareTool>& tool, int task,
                        const std::string& sound, const std::shared_ptr<engine::Node>& target,
                        const engine::Rect& area, const std::vector<StrokeStage>& stages);

// The tweezers task: insects (the drop-things that `spec` lays on the model, from the atlas
// "model/sister/spa/bodyinsect.plist") taken one at a time with the tool point, dropped into
// the dish at height dishY; the task ticks when the last insect has left the character.
// emptyImage / holdingImage: the tweezers' pick-up picture without and with an insect.
void pickThingsIntoDish(const CareContext& ctx, const std::shared_ptr<CareTool>& tool, int task,
                        const config_spa::DropThingsSpec& spec, float dishY,
                        const std::string& emptyImage, const std::string& holdingImage);

// The insects of the tweezers task: four endless two-frame animations of that atlas.
const std::vector<std::vector<std::string>>& insectAnimations();

// A plaster on the character (a tool with default options, priority 1 among the background
// layer's responders): picking it up brings the dish in at height 100; dropped into the dish it
// is gone for good; let go elsewhere it slides back and the dish leaves.
void makePlasterRemovable(const CareContext& ctx, const std::shared_ptr<CareTool>& plaster);

// Puts a plaster on the character: a tool with the picture, lower-left corner in the model,
// child of the model at z with the tag, priority 1 among the background layer's responders,
// removable into the dish (makePlasterRemovable). Plays the placing sound. Returns it.
std::shared_ptr<CareTool> putPlaster(const CareContext& ctx, const std::string& image,
                                     engine::Vec2 lowerLeft, int z, int tag);

}  // namespace care
