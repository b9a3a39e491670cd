/*
 * Runs the sister's twig, hair and cut tasks by hanging touch handlers on the tools and letting
 * timed actions finish what a touch starts. The comb and the plaster box each keep a shared list
 * of what is still to be reached, test the tool point against it on each move and strike off the
 * hits. The last twig's action chain marks the comb done, starts the broom and ticks the task,
 * whereas the last cut ticks its task inside the handler itself. The dryer is handed to a shared
 * stroke counter. Delayed steps hold nodes weakly and lock them again before use.
 */
#include "care/level3/level3_tasks.h"

#include <memory>
#include <vector>

#include "care/common/care_recipes.h"
#include "care/common/care_tool.h"
#include "care/common/model_layer.h"
#include "care/level3/level3_data.h"
#include "core/canvas.h"
#include "core/value_pickers.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/audio_engine.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "toolkit/numbered_name.h"
#include "toolkit/scene_services.h"

namespace level3 {
namespace {

using engine::Vec2;
using NodeList = std::vector<std::weak_ptr<engine::Node>>;

// --- Twigs ---

constexpr const char* kTwigSound = "sfx/tool/hair.mp3";
// The sheet and its texture are loaded as a pair; blooma.png, bloomb.png and bloomc.png are then
// looked up by name.
constexpr const char* kBroomAtlas = "LV3/bloomAnimation.plist";
constexpr const char* kBroomTexture = "LV3/bloomAnimation.pvr.ccz";
// Higher than the twigs at 15, so the broom passes in front of them.
constexpr int kBroomZ = 50;
// The twigs fall to this scene height.
constexpr float kTwigFloorY = 50.0f;
// One step of the broom, and the push it gives a twig it reaches.
constexpr float kBroomStep = 40.0f;

// Set-up and sweeping both find the twigs through this one spec. If they used different tags or
// counts, some twigs would be left lying after the sweep.
const config_spa::DropThingsSpec& twigs() {
    static const config_spa::DropThingsSpec spec{
        .baseTag = level3_tag::twigBase,
        .count = 4,
        .z = 15,
        .xy = {{212, 842}, {400, 952}, {489, 888}, {283, 903}},
        .pathName = "model/sister/spa/branch/%d.png",
    };
    return spec;
}

void hideAll(const std::vector<std::shared_ptr<engine::Node>>& nodes) {
    for (const auto& node : nodes) {
        node->setVisible(false);
    }
}

// After each step: past its end mark (model x; on the tablet class it is reached at once) the
// broom goes and the twigs are hidden; before it, the twigs it reaches are pushed on.
void sweepCheck(const CareContext& ctx, const std::shared_ptr<engine::Node>& broom) {
    auto model = ctx.model();
    if (!model) {
        return;
    }
    const float endMark = G::iOSValue2(800.0f, 100.0f);
    const float x = broom->getPositionX();
    if (x >= endMark) {
        // This ends the endless rocking, stepping and frame loops begun in sweepTwigs. The
        // caller's locked pointer keeps the broom alive while it is taken off the model.
        broom->stopAllActions();
        broom->removeFromParent();
        hideAll(config_spa::getDropThings(twigs(), model));
        return;
    }
    for (const auto& twig : config_spa::getDropThings(twigs(), model)) {
        // There is no lower bound, so twigs already behind the broom are pushed as well. With the
        // broom at 300, a twig 60 wide moves once its x is 360 or less.
        if (twig->getPositionX() <= x + twig->getContentSize().width) {
            // A push lasts 0.5 s but the broom steps every 0.25 s, so two pushes overlap and a
            // swept twig keeps pace with the broom.
            twig->runAction(engine::MoveBy::create(0.5f, {kBroomStep, 0.0f}));
        }
    }
}

// A broom comes in from the right edge in three hops, then rocks, steps right and sweeps.
void sweepTwigs(const CareContext& ctx) {
    auto model = ctx.model();
    if (!model) {
        return;
    }
    // The frames have to be in the cache before a sprite can be made from a frame name.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kBroomAtlas, kBroomTexture);
    auto broom = engine::Sprite::createWithSpriteFrameName("blooma.png");
    if (!broom) {
        engine::log("level 3: no broom; the twigs are simply hidden");
        hideAll(config_spa::getDropThings(twigs(), model));
        return;
    }
    const engine::Size size = broom->getContentSize();
    // The start is given in scene coordinates, half a width beyond the right edge. As a child of
    // the model the broom is drawn at the model's scale, so its half height is scaled too: 200
    // high at scale 0.75 gives y = 75, which rests it on the bottom edge.
    broom->setPosition(model->convertToNodeSpace(
        {G::canvasSize.width + size.width / 2.0f, size.height / 2.0f * model->getScale()}));
    model->addChild(broom, kBroomZ);

    // The broom's own actions hold this pointer; a strong one would make the broom keep itself
    // alive.
    std::weak_ptr<engine::Sprite> weakBroom = broom;
    auto sweep = [ctx, weakBroom] {
        auto self = weakBroom.lock();
        if (!self) {
            return;
        }
        // The two turns cancel out, so the broom rocks without slowly turning over.
        self->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(0.6f, 20.0f), engine::RotateBy::create(0.4f, -20.0f))));
        self->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.25f, {kBroomStep, 0.0f}),
                                     engine::CallFunc::create([ctx, weakBroom] {
                                         if (auto b = weakBroom.lock()) {
                                             sweepCheck(ctx, b);
                                         }
                                     }))));
        auto frames = engine::Animation::createWithSpriteFrameNames(
            {"blooma.png", "bloomb.png", "bloomc.png"}, 0.2f, false);
        self->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    };
    // The jump is measured in model units: at scale 0.75 a full canvas width covers only three
    // quarters of the screen. The sweep starts from there, after the hops, so the two movements do
    // not mix.
    broom->runAction(engine::Sequence::create(
        engine::JumpBy::create(0.5f, {-G::canvasSize.width, 0.0f}, 50.0f, 3),
        engine::CallFunc::create(sweep)));
}

// The twig jumps out of the hair, falls to the ground and tips over; after the last one the
// comb's task is done.
void knockOut(const CareContext& ctx, const std::shared_ptr<engine::Node>& twig, bool last,
              const std::weak_ptr<CareTool>& comb) {
    auto model = ctx.model();
    if (!model) {
        return;
    }
    twig->stopAllActions();
    engine::AudioEngine::getInstance().playEffect(kTwigSound);
    const float floorY = model->convertToNodeSpace({0.0f, kTwigFloorY}).y;
    // The x of the fall is read now, before the jump runs, so the twig drifts back while falling:
    // from (212, 842) it jumps to (232, 922), then drops to x 212 at the floor.
    std::vector<std::shared_ptr<engine::FiniteTimeAction>> steps{
        engine::JumpBy::create(0.5f, {20.0f, 80.0f}, 50.0f, 1),
        engine::MoveTo::create(1.5f, {twig->getPositionX(), floorY}),
        engine::RotateBy::create(0.2f, -100.0f),
    };
    // Every twig's chain takes 2.2 s, so those hit earlier have already landed when this step
    // runs. The tick does not wait for the broom, and it comes even if the broom's picture is
    // missing.
    if (last) {
        steps.push_back(engine::CallFunc::create([ctx, comb] {
            if (auto t = comb.lock()) {
                t->isDone = true;
            }
            sweepTwigs(ctx);
            care::tickTask(ctx, 1);
        }));
    }
    twig->runAction(engine::Sequence::create(std::move(steps)));
}

// --- Cuts ---

constexpr const char* kPlasterDesign = "model/sister/spa/band aid/%d.png";
constexpr const char* kPlasterPlaceSound = "sfx/sound effect/band_aid_place_on_body.mp3";
// Well above the wounds at 15, so the plaster lies over its cut.
constexpr int kPlasterZ = 555;
constexpr int kLooseToolPriority = 1;

const config_spa::SelectBoxData& plasterBox() {
    static const config_spa::SelectBoxData box{
        .bgImage = "LV3/band aid/bg.png",
        .closeBtn = {.image = "menu/close-small.png", .x = 12, .y = 611},
        .data = {{"LV3/band aid/1.png", 102, 468, 5},
                 {"LV3/band aid/2.png", 250, 468, 5},
                 {"LV3/band aid/3.png", 398, 468, 5},
                 {"LV3/band aid/4.png", 102, 284, 5},
                 {"LV3/band aid/5.png", 250, 284, 5},
                 {"LV3/band aid/6.png", 398, 284, 5},
                 {"LV3/band aid/7.png", 102, 100, 5},
                 {"LV3/band aid/8.png", 250, 100, 5}},
    };
    return box;
}

// The model owns both nodes. Copies of this pair travel into the popup's callbacks, where an
// expired pointer is simply passed over.
struct Cut {
    std::weak_ptr<engine::Node> wound;
    // Hidden until a design is chosen for this cut.
    std::weak_ptr<CareTool> plaster;
};

// The hidden plaster of a cut, centred on it, ready to be taken off into the dish.
std::shared_ptr<CareTool> makeCutPlaster(const CareContext& ctx, const engine::Node& wound, int i) {
    auto model = ctx.model();
    auto background = ctx.background();
    if (!model || !background) {
        return nullptr;
    }
    auto plaster = CareTool::create(numberedName(kPlasterDesign, i));
    plaster->setPosition(wound.getPosition());
    plaster->setVisible(false);
    model->addChild(plaster, kPlasterZ, level3_tag::plasterBase + i);
    plaster->setTouchPriority(kLooseToolPriority);
    background->addToTouchResponders(plaster);
    care::makePlasterRemovable(ctx, plaster);
    return plaster;
}

// Design n covers the cut.
void coverCut(const Cut& cut, int design) {
    if (auto wound = cut.wound.lock()) {
        wound->setVisible(false);
    }
    if (auto plaster = cut.plaster.lock()) {
        plaster->setStateSprite(numberedName(kPlasterDesign, design), "normal");
        plaster->setVisible(true);
    }
    engine::AudioEngine::getInstance().playEffect(kPlasterPlaceSound);
}

}  // namespace

void configTwigs(const CareContext& ctx) {
    auto comb = ctx.tool(1);
    auto model = ctx.model();
    if (!comb || !model) {
        return;
    }
    // The twigs must be created before they can be looked up below. Without a comb or model the
    // method has already returned, and none appear.
    config_spa::newDropThings(twigs(), model);
    auto remaining = std::make_shared<NodeList>();
    for (const auto& twig : config_spa::getDropThings(twigs(), model)) {
        remaining->push_back(twig);
    }
    // The handler is stored on the comb, so capturing the comb strongly would form a cycle.
    std::weak_ptr<CareTool> weakComb = comb;
    comb->addTouchMovedAction([ctx, remaining, weakComb](CareTool& t, float, float) {
        if (t.isDone) {
            return;
        }
        for (auto it = remaining->begin(); it != remaining->end();) {
            auto twig = it->lock();
            if (!twig || !G::nodeWorldRect(*twig).containsPoint(t.toolPoint)) {
                ++it;
                continue;
            }
            // Erasing first makes remaining->empty() true for exactly the last twig, and stops a
            // second touch from knocking the same one again. One move may knock out several.
            it = remaining->erase(it);
            knockOut(ctx, twig, remaining->empty(), weakComb);
        }
    });
}

void configHairDrying(const CareContext& ctx) {
    auto dryer = ctx.tool(2);
    auto hair = ctx.modelPart(level3_tag::hair);
    if (!dryer || !hair) {
        return;
    }
    config_tools::playSoundOnPickup(dryer, "sfx/sound effect/hairDryerWorks.mp3", true);
    config_tools::withParticleAnimation(dryer, "particles/hairDryer.plist", std::nullopt, 5);
    const engine::Rect hairBox = care::areaOf(hair);
    // With the middle at (300, 600), the box spans x 230 to 370 and y 650 to 750.
    const Vec2 c{hairBox.getMidX(), hairBox.getMidY()};
    // A box just above the middle of the hair.
    const engine::Rect area{c.x - 70.0f, c.y + 50.0f, 140.0f, 100.0f};
    // One entry stands for each pass: the third and the sixth swap the hair's picture, the others
    // leave it as it is.
    care::countStrokesInArea(ctx, dryer, 2, "", hair, area,
                             {{},
                              {},
                              {.image = "model/sister/hair/2.png"},
                              {},
                              {},
                              {.image = "model/sister/hair/3.png"}});
}

void configCuts(const CareContext& ctx) {
    auto box = ctx.tool(4);
    auto model = ctx.model();
    if (!box || !model) {
        return;
    }
    const config_spa::DropThingsSpec wounds{
        .baseTag = level3_tag::cutBase,
        .count = 3,
        .z = 15,
        .xy = {{485, 504}, {412, 729}, {280, 690}},
        .pathName = "model/sister/spa/cuts/%d.png",
    };
    config_spa::newDropThings(wounds, model);
    auto remaining = std::make_shared<std::vector<Cut>>();
    int i = 0;
    for (const auto& wound : config_spa::getDropThings(wounds, model)) {
        // Wounds and plasters are paired here, so each design chosen later lands on the cut that
        // opened the box.
        remaining->push_back({wound, makeCutPlaster(ctx, *wound, ++i)});
    }
    box->addTouchMovedAction([ctx, remaining](CareTool& t, float, float) {
        if (t.isDone) {
            return;
        }
        for (auto it = remaining->begin(); it != remaining->end();) {
            auto wound = it->wound.lock();
            if (!wound || !G::nodeWorldRect(*wound).containsPoint(t.toolPoint)) {
                ++it;
                continue;
            }
            // Copied before the erase, which invalidates the iterator's element; the popup needs
            // the pair long after this loop. With the cut off the list, further moves over it open
            // no second box.
            const Cut reached = *it;
            it = remaining->erase(it);
            G::showPopup(
                [reached](const G::PopupClose& close) {
                    return config_spa::createSelectBox(
                        close, [reached](int design) { coverCut(reached, design); }, plasterBox(),
                        true);
                },
                ctx.root(), true);
        }
        // The list counts cuts still to be reached, so the task is ticked in the same move that
        // opens the third box, not when its design is chosen.
        if (remaining->empty()) {
            care::setFaceExpression(ctx, FACE_LAUGH);
            care::tickTask(ctx, 4);
            t.isDone = true;
        }
    });
}

}  // namespace level3
