/*
 * Runs the lion's chopping, vine cutting and combing. Moving the axe into the chop area starts a
 * fixed sequence that takes the axe out of the player's hand, splits the stump and ticks task 2; a
 * shared flag stays true meanwhile and makes the touch guards of the axe and the locked tools
 * refuse touches. The scissors work through a list of vines one at a time, and the cut that
 * empties the list also finishes task 1. configStump has to run before lockUntilChopped, which
 * needs the flag it returns.
 */
#include "care/level9/level9_tasks.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "care/common/care_recipes.h"
#include "care/common/care_tool.h"
#include "care/common/model_layer.h"
#include "care/level9/level9_data.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "toolkit/numbered_name.h"
#include "toolkit/sprite_layer.h"

namespace level9 {
namespace {

// Serves as the number of the tool and as the number of the task it ticks.
constexpr int kAxe = 2;
constexpr int kWoodParticlesZ = 2000;
constexpr const char* kWoodParticles = "particles/woodParticles.plist";
constexpr const char* kAxeHitSound = "sfx/sound effect/axe_hit.mp3";
// Where the axe stands while it chops, on the bench (whose coordinates are the scene's).
constexpr engine::Vec2 kChopPlace{kChopX + kChopWidth * 2.0f / 3.0f, kChopY};
constexpr float kToChopSeconds = 0.4f;
constexpr float kSwingSeconds = 0.4f;
constexpr float kSwingDegrees = 80.0f;
constexpr float kSwingPeriod = 0.5f;
constexpr float kStumpPauseSeconds = 0.5f;
constexpr float kBackToBenchSeconds = 0.2f;

constexpr float kVineHitSize = 100.0f;
constexpr float kHideCutVineSeconds = 1.0f;
constexpr const char* kCutSound = "sfx/tool/p3_forcep sound on eyebrow.mp3";
constexpr const char* kScissorsOpen = "LV9/1b-1.png";
constexpr const char* kScissorsShut = "LV9/1b-2.png";

std::shared_ptr<engine::CallFunc> call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

// While it chops, the axe neither follows the finger nor glides home nor changes its picture.
void setAxeFree(CareTool& axe, bool on) {
    // The four switches change together. With one left on, the finger or the tool's own behaviour
    // would interfere with the chopping sequence.
    axe.moveOnTouch = on;
    axe.restoreOnTouchEnded = on;
    axe.enableAutoState = on;
    axe.autoChangeOriginalPosition = on;
}

// One swing: 80 degrees down with an elastic ease, and back up (0.8 s).
std::shared_ptr<engine::FiniteTimeAction> swing() {
    auto down = engine::EaseElasticInOut::create(
        engine::RotateBy::create(kSwingSeconds, kSwingDegrees), kSwingPeriod);
    // The way back undoes the rotation, so the axe ends each swing at its starting angle and
    // several swings do not add up.
    return engine::Sequence::create(down, down->reverse());
}

void showPicture(const std::weak_ptr<engine::Node>& node, const std::string& image) {
    if (auto picture = std::dynamic_pointer_cast<SpriteLayer>(node.lock())) {
        picture->setSprite(image);
    }
}

// The chop on the axe (4.8 s): to the stump, two swings, the stump splits, two more, it breaks,
// gone; the axe back home and task 2 ticked.
void chop(const CareContext& ctx, CareTool& axe, const std::shared_ptr<bool>& chopping) {
    setAxeFree(axe, false);
    std::weak_ptr<engine::Node> stump = ctx.modelPart(level9_tag::stump);
    std::shared_ptr<engine::ParticleSystem> wood = engine::ParticleSystem::create(kWoodParticles);
    auto model = ctx.model();
    // Without a model the particles get no parent and are released when this function returns. The
    // weak pointer is then empty, and the hits still sound but throw no splinters.
    if (wood && model) {
        wood->setPositionType(engine::ParticleSystem::PositionType::Free);
        wood->stopSystem();
        if (auto s = stump.lock()) {
            wood->setPosition(s->getPosition());
        }
        model->addChild(wood, kWoodParticlesZ);
    }
    std::weak_ptr<engine::ParticleSystem> weakWood = wood;
    // A factory rather than one action, so each blow in the sequence gets an action of its own.
    auto hit = [weakWood] {
        return call([weakWood] {
            engine::AudioEngine::getInstance().playEffect(kAxeHitSound);
            if (auto w = weakWood.lock()) {
                w->resetSystem();
            }
        });
    };
    auto stumpShows = [stump](int picture) {
        return call([stump, picture] {
            showPicture(stump, numberedName("model/lion/spa/stakes/%d.png", picture));
        });
    };
    std::weak_ptr<CareTool> weakAxe = ctx.tool(kAxe);
    // Read before the sequence starts, while the axe's home is still known. A tool without a
    // recorded home returns to where it was at this moment.
    const engine::Vec2 home = axe.originalPosition.value_or(axe.getPosition());
    // The parts add up as 0.4 s to the stump, four swings of 0.8 s, two pauses of 0.5 s and 0.2 s
    // back, which makes 4.8 s.
    axe.runAction(engine::Sequence::create(std::vector<std::shared_ptr<engine::FiniteTimeAction>>{
        engine::MoveTo::create(kToChopSeconds, kChopPlace),
        swing(),
        hit(),
        swing(),
        hit(),
        stumpShows(2),
        engine::DelayTime::create(kStumpPauseSeconds),
        swing(),
        hit(),
        swing(),
        hit(),
        stumpShows(3),
        engine::DelayTime::create(kStumpPauseSeconds),
        call([weakWood, stump, weakAxe] {
            if (auto w = weakWood.lock()) {
                w->removeFromParent();
            }
            if (auto s = stump.lock()) {
                s->setVisible(false);
            }
            // Automatic picture changes are off during the chop, so the bench picture has to be
            // put back by hand before the axe glides home.
            if (auto a = weakAxe.lock()) {
                a->setState("normal");
            }
        }),
        engine::MoveTo::create(kBackToBenchSeconds, home),
        call([ctx, weakAxe, chopping] {
            *chopping = false;
            // The axe gets its normal behaviour back only now, after the glide, so a touch cannot
            // catch it on the way.
            if (auto a = weakAxe.lock()) {
                setAxeFree(*a, true);
                a->isDone = true;
            }
            care::tickTask(ctx, kAxe);
        }),
    }));
}

struct Vine {
    // Picks the picture of the cut vine: number 3 leads to vines/3-2.png.
    int number;
    std::weak_ptr<engine::Node> node;
};

struct Vines {
    // A vine leaves this list when its cut begins, not when it disappears, so an empty list means
    // that the last cut is under way.
    std::vector<Vine> remaining;
    // A cut is running: the scissors cut nothing else meanwhile.
    bool shearing = false;
};

const config_spa::DropThingsSpec& vineSpec() {
    // Five positions are listed here; kVineCount has to change together with them.
    static const config_spa::DropThingsSpec spec{
        .baseTag = level9_tag::vineBase,
        .count = kVineCount,
        .z = 16,
        .xy = {{248, 441}, {248, 372}, {248, 262}, {241, 163}, {375, 91}},
        .pathName = "model/lion/spa/vines/%d-1.png",
    };
    return spec;
}

// The vine's hit box: 100 x 100 points centred on it, in model coordinates.
bool reaches(const engine::Node& vine, const engine::Vec2& modelPoint) {
    // A vine at (248, 441) is hit from 198 to 298 across and from 391 to 491 up. The next one, at
    // (248, 372), reaches up to 422, so the two boxes overlap and the order of the list decides.
    const engine::Vec2 c = vine.getPosition();
    const float half = kVineHitSize / 2.0f;
    return engine::Rect{c.x - half, c.y - half, kVineHitSize, kVineHitSize}.containsPoint(
        modelPoint);
}

// The cut of one vine on the scissors: they shut on it at 0.2 s, open again at 0.4 s, when
// the next cut may start; the cut vine goes 1 s later. After the last, task 1 ticks 1 s on.
void cut(const CareContext& ctx, CareTool& scissors, const Vine& vine,
         const std::shared_ptr<Vines>& vines) {
    vines->shearing = true;
    std::weak_ptr<CareTool> weakScissors = ctx.tool(1);
    // Number and node are copied out because the actions run long after the caller's vine has gone
    // out of scope.
    std::weak_ptr<engine::Node> node = vine.node;
    const int number = vine.number;
    const float half = kCutSeconds / 2.0f;
    std::vector<std::shared_ptr<engine::FiniteTimeAction>> steps{
        engine::DelayTime::create(half),
        call([weakScissors, node, number] {
            if (auto s = weakScissors.lock()) {
                s->setPickUpPicture(kScissorsShut);
            }
            engine::AudioEngine::getInstance().playEffect(kCutSound);
            if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node.lock())) {
                sprite->setTexture(numberedName("model/lion/spa/vines/%d-2.png", number));
            }
        }),
        engine::DelayTime::create(half),
        call([weakScissors, node, vines] {
            if (auto s = weakScissors.lock()) {
                s->setPickUpPicture(kScissorsOpen);
            }
            if (auto n = node.lock()) {
                // The hiding runs on the vine itself and not on the scissors, so the next cut need
                // not wait for it.
                n->runAction(engine::Sequence::create(
                    engine::DelayTime::create(kHideCutVineSeconds), engine::Hide::create()));
            }
            vines->shearing = false;
        }),
    };
    // The caller has already taken this vine off the list, so this holds for the last one alone.
    // The scissors then count as done and the task ticks after the extra wait.
    if (vines->remaining.empty()) {
        steps.push_back(engine::DelayTime::create(kLastVineWaitSeconds));
        steps.push_back(call([ctx, weakScissors] {
            if (auto s = weakScissors.lock()) {
                s->isDone = true;
            }
            care::tickTask(ctx, 1);
        }));
    }
    scissors.runAction(engine::Sequence::create(std::move(steps)));
}

}  // namespace

std::shared_ptr<const bool> configStump(const CareContext& ctx) {
    auto chopping = std::make_shared<bool>(false);
    auto axe = ctx.tool(kAxe);
    // The flag is returned even without an axe. It then stays false, and callers can read it
    // without testing for null.
    if (!axe) {
        return chopping;
    }
    // A new touch on the axe while it chops is claimed and does nothing.
    axe->touchGuard = [kept = axe->touchGuard, chopping](CareTool& t) {
        // The guard that was there before is kept and still asked, but only while no chop is
        // running.
        return !*chopping && (!kept || kept(t));
    };
    const engine::Rect chopArea{kChopX, kChopY, kChopWidth, kChopHeight};
    axe->addTouchMovedAction([ctx, chopping, chopArea](CareTool& t, float, float) {
        auto model = ctx.model();
        // The tool point is converted to model coordinates, so the area follows the lion's offset
        // and scale. Testing moveOnTouch leaves out an axe that is not being carried.
        if (t.isDone || *chopping || !t.moveOnTouch || !model ||
            !chopArea.containsPoint(model->convertToNodeSpace(t.toolPoint))) {
            return;
        }
        *chopping = true;
        chop(ctx, t, chopping);
    });
    // Callers get a pointer to const: they can watch the chop but not start or end it.
    return chopping;
}

void lockUntilChopped(const CareContext& ctx, const std::shared_ptr<CareTool>& tool,
                      std::shared_ptr<const bool> chopping) {
    if (!tool) {
        return;
    }
    config_spa::remindUsingAnotherTool(tool, ctx.tool(kAxe));
    // The axe does not jump in the middle of its chop; the tool stays locked.
    tool->touchGuard = [kept = tool->touchGuard, chopping = std::move(chopping)](CareTool& t) {
        // The flag is tested first, so during the chop the earlier guard is not even asked.
        return !*chopping && (!kept || kept(t));
    };
}

void configVines(const CareContext& ctx) {
    auto scissors = ctx.tool(1);
    auto model = ctx.model();
    if (!scissors || !model) {
        return;
    }
    const auto& spec = vineSpec();
    config_spa::newDropThings(spec, model);
    auto vines = std::make_shared<Vines>();
    for (const auto& node : config_spa::getDropThings(spec, model)) {
        // The number comes back out of the tag: a vine tagged 1103 has number 3.
        vines->remaining.push_back({.number = node->getTag() - spec.baseTag, .node = node});
    }
    std::weak_ptr<ModelLayer> weakModel = model;
    scissors->addTouchMovedAction([ctx, vines, weakModel](CareTool& t, float, float) {
        auto m = weakModel.lock();
        // Moves that arrive while the scissors are shutting are dropped, so one sweep across
        // several vines cuts them one after another.
        if (t.isDone || vines->shearing || !m) {
            return;
        }
        const engine::Vec2 point = m->convertToNodeSpace(t.toolPoint);
        for (auto it = vines->remaining.begin(); it != vines->remaining.end(); ++it) {
            auto node = it->node.lock();
            if (node && reaches(*node, point)) {
                // The vine is copied before erase destroys the entry. The erase also invalidates
                // the iterator, so the loop has to end here, and it must come before cut(), which
                // looks for an empty list.
                const Vine vine = *it;
                vines->remaining.erase(it);
                cut(ctx, t, vine, vines);
                return;
            }
        }
    });
}

void configMane(const CareContext& ctx) {
    auto comb = ctx.tool(5);
    auto mane = ctx.modelPart(level9_tag::fur);
    auto model = ctx.model();
    if (!comb || !mane || !model) {
        return;
    }
    const engine::Vec2 c = model->convertToWorldSpace(mane->getPosition());
    // The strip runs from 80 left to 20 right of the mane's position and 250 up and down. For a
    // mane at (400, 500) that is 320 to 420 across and 250 to 750 up, fixed in scene coordinates
    // at setup.
    const engine::Rect area{c.x - 80.0f, c.y - 250.0f, 100.0f, 500.0f};
    constexpr const char* kTidier = "model/lion/spa/messy mane/2.png";
    // One entry for each pass of the comb. The indexes below go up to 8, so kCombPasses must be at
    // least 9; index 8 is the ninth pass, which hides the messy mane.
    std::vector<care::StrokeStage> stages(kCombPasses);
    stages[2].image = kTidier;
    stages[5].image = kTidier;
    stages[8].hide = true;
    care::countStrokesInArea(ctx, comb, 5, "sfx/tool/hair.mp3", mane, area, stages);
}

}  // namespace level9
