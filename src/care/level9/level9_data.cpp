/*
 * Describes the lion's level as one record and wires up its five tools. The record holds the
 * pictures, positions, sounds and checklist, together with a pointer to configTools, which works
 * on the scene's context. That function sets up the face and the idle tail, then the axe, whose
 * flag locks the other four tools, and then each tool's own task. Positions and scale are picked
 * by screen class while the record is built, which is why the finished record is cached instead of
 * being a plain constant.
 */
#include "care/level9/level9_data.h"

#include "care/common/care_checklist.h"
#include "care/common/care_context.h"
#include "care/common/care_recipes.h"
#include "care/common/care_tool.h"
#include "care/common/level_ending.h"
#include "care/common/record_rows.h"
#include "care/level9/level9_tasks.h"
#include "core/value_pickers.h"
#include "toolkit/checklist.h"
#include "toolkit/record_cache.h"

namespace {

using care::benchTool;
using care::modelRow;
using engine::Vec2;
using G::pick;

// The height handed to the recipe for the dish that receives the picked insects.
constexpr float kDishY = 100.0f;

const config_spa::DropThingsSpec& insects() {
    // Built at the first call and kept. It needs no copy for each screen class because its
    // positions are points on the model, which the record scales and shifts as a whole. The count
    // has to agree with the four positions listed.
    static const config_spa::DropThingsSpec spec{
        .baseTag = level9_tag::insectBase,
        .count = 4,
        .z = 15,
        .xy = {{268, 529}, {519, 695}, {452, 354}, {278, 249}},
        .animateImages = care::insectAnimations(),
    };
    return spec;
}

void configTools(const CareContext& ctx) {
    care::layOutDish(ctx, "spa/dish.png");
    care::defineWinkEyes(ctx, care::WinkStyle::BlinkFramesOnly);
    care::startIdleAnimation(ctx, "model/lion/tail animation/%d.png", 3, 0.4f, {472, 0},
                             level9_tag::tail);
    care::eyesFollowTools(ctx);

    // The axe first: the other tools wait for its stump.
    auto axe = ctx.tool(2);
    care::bindFaceExpressions(ctx, axe, FACE_SURPRISE, FACE_LAUGH);
    care::bindFaceExpressions(ctx, axe, FACE_SURPRISE, FACE_LAUGH);
    // configStump comes before the loop because it creates the flag that the locks read. The same
    // flag goes to each lock, so one chop blocks the four tools together and frees them together.
    const auto chopping = level9::configStump(ctx);
    for (int n : {1, 3, 4, 5}) {
        // Tool 2 is left out of the list: it is the axe, and locked behind itself it could never
        // start the chop.
        level9::lockUntilChopped(ctx, ctx.tool(n), chopping);
    }

    level9::configVines(ctx);

    auto healer = ctx.tool(3);
    config_tools::withParticleAnimation(healer, "particles/trailSparkle.plist");
    // Task 3 works on the bruise layer, which the record's scratchData places on the model under
    // the same tag.
    care::cleanScratchLayer(ctx, healer, 3, ctx.scratch(level9_tag::scratchBruise), "",
                            ctx.brushSolidMedium, {});

    auto tweezers = ctx.tool(4);
    care::bindFaceExpressions(ctx, tweezers, FACE_HATE, FACE_LAUGH);
    // The insects lie at z 15, below the vines at 16 and the stump at 20, so they can be partly
    // covered until those are gone.
    care::pickThingsIntoDish(ctx, tweezers, 4, insects(), kDishY, "LV9/4b-1.png", "LV9/4b-2.png");

    care::bindFaceExpressions(ctx, ctx.tool(5), FACE_SURPRISE, FACE_LAUGH);
    level9::configMane(ctx);

    // The ending hangs on the checklist, so it follows from the ticks that the tools' tasks make
    // and not from any single tool.
    if (auto checkList = ctx.checkList()) {
        checkList->allDoneCallBack = care::levelEnding(ctx);
    }
}

CareRecord build() {
    // The z values stack the lion from the back: shadow 0, eye whites 3, pupils 4, body 5, faces
    // 6, mane 7, bruise 10, stump 20. The faces share one place and one depth, so two of them
    // shown together would overlap; the laughing one is the row without the false flag. The
    // entries of toolsData are in tool order, so the first is ctx.tool(1) and the second is the
    // axe, and moving an entry would upset the numbers used in configTools.
    return {
        .opening = {.music = "sfx/bgs/Level Music.mp3",
                    .storyImage = {"Sketch/9.png"},
                    .storyVoice = "sfx/stories/9.mp3"},
        .bgImage = care::backgroundFor("LV9"),
        .modelProperty = {.isMoveEyes = true,
                          .offset = pick<Vec2>({{-5, -100}, {10, -85}, {30, -40}}),
                          .scale = pick<float>({0.8f, 0.85f, 1.0f})},
        .modelData =
            {
                modelRow("model/lion/projection.png", 205, 68, 0, care_tag::projection),
                modelRow("model/lion/whites.png", 315, 708, 3, care_tag::eyeWhite),
                modelRow("model/lion/pupilla.png", 315, 708, 4, care_tag::pupilla),
                modelRow("model/lion/lion.png", 145, 82, 5, care_tag::body),
                modelRow("model/lion/laugh.png", 278, 495, 6, care_tag::faceExpressionLaugh),
                modelRow("model/lion/surprise.png", 278, 495, 6, care_tag::faceExpressionSurprise,
                         false),
                modelRow("model/lion/do not like.png", 278, 495, 6, care_tag::faceExpressionHate,
                         false),
                modelRow("model/lion/blink animation/1.png", 315, 708, 5, care_tag::closeEyeHalf,
                         false),
                modelRow("model/lion/blink animation/2.png", 315, 708, 5, care_tag::closeEye,
                         false),
                modelRow("model/lion/spa/messy mane/1.png", 145, 82, 7, level9_tag::fur),
                modelRow("model/lion/spa/stakes/1.png", 163, 325, 20, level9_tag::stump),
            },
        .toolsData =
            {
                .bgImage = pick<std::string>({"LV9/i4.png", "LV9/i5.png", "LV9/ipad.png"}),
                .bgXY = {0, 0},
                .items =
                    {
                        benchTool("LV9/1a.png", "LV9/1b-1.png", "LV9/1.png",
                                  pick<Vec2>({{18, 530}, {18, 610}, {17, 552}}),
                                  {.toolPointLocal = Vec2{50, 205}}),
                        benchTool("LV9/2a.png", "LV9/2b.png", "LV9/2.png",
                                  pick<Vec2>({{9, 700}, {11, 812}, {10, 714}}),
                                  {.moveOnTouchCenterOffset = {60, -30},
                                   .toolPointLocal = Vec2{50, 100}}),
                        benchTool("LV9/3a.png", "LV9/3b.png", "LV9/3.png",
                                  pick<Vec2>({{12, 356}, {12, 430}, {7, 382}}),
                                  {.toolPointLocal = Vec2{10, 50}}),
                        benchTool("LV9/4a.png", "LV9/4b-1.png", "LV9/4.png",
                                  pick<Vec2>({{10, 202}, {8, 276}, {11, 211}}),
                                  {.toolPointLocal = Vec2{10, 100}}),
                        benchTool("LV9/5a.png", "LV9/5b.png", "LV9/5.png",
                                  pick<Vec2>({{6, 26}, {4, 100}, {8, 41}}),
                                  {.toolPointLocal = Vec2{137, 206}}),
                    },
            },
        .checkListData = care::careCheckList("Checklist/lion-2.png", "Checklist/lion.png"),
        .scratchData =
            {
                {.image = "model/lion/spa/bruise.png",
                 .scratchOut = true,
                 .x = 297,
                 .y = 247,
                 .z = 10,
                 .tag = level9_tag::scratchBruise},
            },
        .clickSounds = {"sfx/Level 9/1 - scissor is really needed.mp3",
                        "sfx/Level 9/3 - let's use the axe to cut off the tree.mp3",
                        "sfx/Level 9/5 - looks hurt.mp3",
                        "sfx/Level 9/7 - get off the ugly bugs.mp3", ""},
        .toolUseDoneSound = {"sfx/Level 9/2 - Great.mp3", "sfx/Level 9/4 - Amazing.mp3",
                             "sfx/Level 9/6 - careful.mp3", "sfx/Level 9/8 - good job.mp3",
                             "sfx/Level 9/9 - lion's mane is super cool.mp3"},
        .configTools = configTools,
    };
}

}  // namespace

const CareRecord& config_treatment_data9() {
    // The cache is static, so the returned reference stays valid after the call. It calls build
    // when it has no record yet for the current class; picks made in build are therefore frozen
    // into that record.
    static RecordCache<CareRecord> cache;
    return cache.get(build);
}
