// The recipes that use the dish: the tweezers task and removable plasters.

#include "care/common/care_recipes.h"
#include "care/common/care_tags.h"
#include "care/common/care_tool.h"
#include "care/common/model_layer.h"
#include "core/banner_strip.h"
#include "engine/audio_engine.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "toolkit/scene_services.h"

namespace care {
namespace {

// Runs the two jobs that end with something lying in the dish: tweezers that lift insects off the
// character, and plasters that are pulled off. Both hang closures on a tool's began, moved and
// ended actions: began slides the dish in, moved hands the held thing to
// config_spa::catchDropThing, and ended decides whether the dish slides out. The dish is a single
// node on the background layer, found by its tag at each use. The tweezers closures share progress
// through one state object plus hasWorm and isDone on the tool, while a plaster needs only its
// isShow flag.
constexpr const char* kInsectAtlas = "model/sister/spa/bodyinsect.plist";
constexpr const char* kInsectTexture = "model/sister/spa/bodyinsect.pvr.ccz";
constexpr const char* kTweezersPickSound = "sfx/sound effect/tweezers_arrow_pick_up.mp3";
constexpr const char* kPlasterPickSound = "sfx/sound effect/band_aid_pick_up.mp3";
constexpr const char* kPlasterPlaceSound = "sfx/sound effect/band_aid_place_on_body.mp3";
constexpr int kHeldThingTag = care_tag::dishHeldThing;
// Fixed, whereas the tweezers' dish height comes from the caller as dishY, so changing one does
// not move the other.
constexpr float kInsectDropY = 90.0f;
constexpr float kPlasterDishY = 100.0f;
constexpr float kPlasterDropY = 70.0f;
constexpr int kLooseToolPriority = 1;

// Gives null when there is no background layer or no dish on it, so callers test the result before
// moving the dish.
std::shared_ptr<engine::Node> dishOf(const CareContext& ctx) {
    auto background = ctx.background();
    return background ? background->getChildByTag(care_tag::dish) : nullptr;
}

// A null node fails both casts and gives null, so callers may pass the result of a failed child
// lookup.
std::shared_ptr<engine::SpriteFrame> currentFrame(const std::shared_ptr<engine::Node>& node) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node)) {
        return sprite->getSpriteFrame();
    }
    if (auto layer = std::dynamic_pointer_cast<SpriteLayer>(node)) {
        if (auto picture = layer->getSprite()) {
            return picture->getSpriteFrame();
        }
    }
    return nullptr;
}

struct TweezersState {
    // Insects not yet picked up. An entry goes when the tweezers take the insect, not when it
    // lands in the dish.
    std::vector<std::weak_ptr<engine::Node>> remaining;
    std::shared_ptr<engine::Node> held;  // the insect on the character that is held
};

}  // namespace

const std::vector<std::vector<std::string>>& insectAnimations() {
    static const std::vector<std::vector<std::string>> frames{
        {"insect1-1.png", "insect1-2.png"},
        {"insect2-2.png", "insect2-1.png"},
        {"insect3-1.png", "insect3-2.png"},
        {"insect4-2.png", "insect4-1.png"},
    };
    return frames;
}

void pickThingsIntoDish(const CareContext& ctx, const std::shared_ptr<CareTool>& tool, int task,
                        const config_spa::DropThingsSpec& spec, float dishY,
                        const std::string& emptyImage, const std::string& holdingImage) {
    auto model = ctx.model();
    if (!tool || !model) {
        return;
    }
    // The frames are registered before the insects are laid out, because their animations name
    // frames of this atlas.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kInsectAtlas, kInsectTexture);
    config_spa::newDropThings(spec, model);
    // The tweezers stay where they are let go while the task is open: kept where the child
    // sees them, on the canvas and below the banner.
    if (!tool->moveBounds) {
        tool->moveBounds = G::canvasBelowBanner();
    }
    // Held by shared pointer so that the moved and ended closures see the same list: what one
    // erases, the other finds gone.
    auto state = std::make_shared<TweezersState>();
    for (const auto& thing : config_spa::getDropThings(spec, model)) {
        state->remaining.push_back(thing);
    }

    tool->addTouchBeganAction([ctx, dishY](CareTool& t, float, float) {
        if (t.isDone) {
            return;
        }
        if (auto dish = dishOf(ctx)) {
            config_spa::moveDish(dish, config_spa::dishOffScreen(*dish, dishY),
                                 config_spa::dishOnScreen(*dish, dishY), false, {});
        }
        // Keeps the tweezers where they are let go between insects. Both flags are set back to
        // true in the ended action that completes the task.
        t.restoreOnTouchEnded = false;
        t.enableAutoState = false;
    });

    tool->addTouchMovedAction([ctx, state, emptyImage, holdingImage](CareTool& t, float, float) {
        if (t.isDone) {
            return;
        }
        if (t.hasWorm) {
            auto heldSprite = t.getChildByTag(kHeldThingTag);
            config_spa::catchDropThing(
                dishOf(ctx), heldSprite, t.toolPoint, kInsectDropY, {},
                [&t, emptyImage] {
                    t.hasWorm = false;
                    t.removeChildByTag(kHeldThingTag);
                    t.setPickUpPicture(emptyImage);
                },
                nullptr, currentFrame(heldSprite));
        }
        // Tested again because the callback given to catchDropThing clears hasWorm. While an
        // insect is still held the search below is skipped, so the tweezers carry one at a time.
        if (t.hasWorm) {
            return;
        }
        for (auto it = state->remaining.begin(); it != state->remaining.end(); ++it) {
            auto insect = it->lock();
            if (!insect || !insect->isVisible() ||
                !G::nodeWorldRect(*insect).containsPoint(t.toolPoint)) {
                continue;
            }
            // Erasing invalidates the iterator, so the loop must leave through the break below
            // without advancing it. The insect itself stays usable through the locked pointer.
            state->remaining.erase(it);
            t.hasWorm = true;
            engine::AudioEngine::getInstance().playEffect(kTweezersPickSound);
            t.setPickUpPicture(holdingImage);
            if (auto frame = currentFrame(insect)) {
                // The tweezers carry a new sprite with the insect's current frame, and the
                // original on the character is only hidden. It sits at the working point, at z -1
                // behind the tool.
                auto carried = engine::Sprite::createWithSpriteFrame(frame);
                carried->setPosition(t.toolPointLocal);
                t.addChild(carried, -1, kHeldThingTag);
            }
            insect->setVisible(false);
            break;
        }
    });

    // Completion is tested only at release and looks at the list, not at hasWorm. With three
    // insects, the third pick empties the list and the next release ticks the task, even if that
    // insect is still held.
    tool->addTouchEndedAction([ctx, state, task, dishY](CareTool& t, float, float) {
        if (t.isDone || !state->remaining.empty()) {
            return;
        }
        t.isDone = true;
        t.enableAutoState = true;
        t.restoreOnTouchEnded = true;
        if (auto dish = dishOf(ctx)) {
            config_spa::moveDish(dish, config_spa::dishOnScreen(*dish, dishY),
                                 config_spa::dishOffScreen(*dish, dishY), true, {});
        }
        tickTask(ctx, task);
    });
}

void makePlasterRemovable(const CareContext& ctx, const std::shared_ptr<CareTool>& plaster) {
    if (!plaster) {
        return;
    }
    plaster->addTouchBeganAction([ctx](CareTool& p, float, float) {
        engine::AudioEngine::getInstance().playEffect(kPlasterPickSound);
        auto dish = dishOf(ctx);
        // isShow keeps a second touch from sliding in a dish that is already out; the sound plays
        // at every touch.
        if (!p.isShow && dish) {
            p.isShow = true;
            config_spa::moveDish(dish, config_spa::dishOffScreen(*dish, kPlasterDishY),
                                 config_spa::dishOnScreen(*dish, kPlasterDishY), false, {});
        }
    });
    // The closures are stored in the plaster itself, so capturing it strongly would make a cycle
    // that keeps it alive.
    std::weak_ptr<CareTool> weakPlaster = plaster;
    plaster->addTouchMovedAction([ctx, weakPlaster](CareTool& p, float, float) {
        if (!p.isShow) {
            return;
        }
        auto dish = dishOf(ctx);
        std::weak_ptr<engine::Node> weakDish = dish;
        config_spa::catchDropThing(
            dish, p.shared_from_this(), p.toolPoint, kPlasterDropY,
            [weakDish] {
                if (auto d = weakDish.lock()) {
                    config_spa::moveDish(d, config_spa::dishOnScreen(*d, kPlasterDishY),
                                         config_spa::dishOffScreen(*d, kPlasterDishY), true, {});
                }
            },
            [ctx, weakPlaster] {
                auto self = weakPlaster.lock();
                if (!self) {
                    return;
                }
                // Cleared here so that the ended action of the same touch returns early and does
                // not send the dish away a second time.
                self->isShow = false;
                // The plaster is hidden and stops receiving touches, but it is not removed from
                // the model here.
                self->setVisible(false);
                if (auto background = ctx.background()) {
                    background->removeFromTouchResponders(self);
                }
            },
            nullptr, currentFrame(p.shared_from_this()));
    });
    plaster->addTouchEndedAction([ctx, weakPlaster](CareTool& p, float, float) {
        auto dish = dishOf(ctx);
        // isShow still set at release means the plaster was not caught, so the dish has to be sent
        // out from here.
        if (!p.isShow || !dish) {
            return;
        }
        config_spa::moveDish(dish, config_spa::dishOnScreen(*dish, kPlasterDishY),
                             config_spa::dishOffScreen(*dish, kPlasterDishY), false, [weakPlaster] {
                                 if (auto self = weakPlaster.lock()) {
                                     self->isShow = false;
                                 }
                             });
    });
}

std::shared_ptr<CareTool> putPlaster(const CareContext& ctx, const std::string& image,
                                     engine::Vec2 lowerLeft, int z, int tag) {
    auto model = ctx.model();
    auto background = ctx.background();
    if (!model || !background) {
        return nullptr;
    }
    auto plaster = CareTool::create(image);
    const engine::Size size = plaster->getContentSize();
    // Turns the lower-left corner into the centre the tool is positioned by: a 100 by 40 picture
    // at corner (200, 300) is placed at (250, 320).
    plaster->setPosition({lowerLeft.x + size.width / 2.0f, lowerLeft.y + size.height / 2.0f});
    model->addChild(plaster, z, tag);
    plaster->setTouchPriority(kLooseToolPriority);
    // The plaster is drawn as a child of the model but gets its touches through the background
    // layer, which is why both must exist above.
    background->addToTouchResponders(plaster);
    engine::AudioEngine::getInstance().playEffect(kPlasterPlaceSound);
    makePlasterRemovable(ctx, plaster);
    return plaster;
}

}  // namespace care
