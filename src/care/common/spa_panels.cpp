/*
 * Builds the picture-choice popup, makes one tool wait for another, and handles small things
 * dropped into a sliding dish. Things are found by number through tags on their parent, so
 * newDropThings and getDropThings share no list. catchDropThing adds falling pictures to the dish,
 * where they stay until moveDish empties it.
 */
#include "care/common/spa_panels.h"

#include "care/common/care_tool.h"
#include "core/canvas.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/numbered_name.h"
#include "toolkit/sprite_layer.h"

namespace config_spa {
namespace {

constexpr const char* kCloseSound = "sfx/common/share close.mp3";
constexpr const char* kChoiceSound = "sfx/common/menu-item-click.mp3";
constexpr float kCloseClickInterval = 0.5f;
constexpr float kChoiceClickInterval = 2.0f;
constexpr float kBounceSeconds = 0.5f;
constexpr float kBounceHeight = 30.0f;
constexpr float kDropSeconds = 0.5f;
constexpr float kDishSeconds = 0.5f;
constexpr int kDroppedZ = 10;
constexpr int kBoxZ = 1;  // the picture choice's box on its dark layer

// The first source filled in wins: animations, then atlas names, then file paths. Once animations
// are given, a thing without frames of its own gets null and the other sources are not tried.
// Thing 3 uses animateImages[2], while a name format gets the 3 itself.
std::shared_ptr<engine::Sprite> makeThing(const DropThingsSpec& spec, int i) {
    const auto index = static_cast<std::size_t>(i - 1);
    if (!spec.animateImages.empty()) {
        if (index >= spec.animateImages.size() || spec.animateImages[index].empty()) {
            return nullptr;
        }
        const auto& frames = spec.animateImages[index];
        // The first frame gives the sprite its size at once, which newDropThings needs to place
        // it.
        auto sprite = engine::Sprite::createWithSpriteFrameName(frames.front());
        auto animation =
            engine::Animation::createWithSpriteFrameNames(frames, kDropThingFrameSeconds, false);
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        return sprite;
    }
    if (!spec.imageList.empty()) {
        return engine::Sprite::createWithSpriteFrameName(numberedName(spec.imageList, i));
    }
    if (!spec.pathName.empty()) {
        return engine::Sprite::create(numberedName(spec.pathName, i));
    }
    return nullptr;
}

// The dish's picture, which holds what is dropped into it.
std::shared_ptr<engine::Node> dishPicture(const std::shared_ptr<engine::Node>& dish) {
    // A dish that is no sprite layer, or has no sprite, holds the things itself. A null dish comes
    // back null, which emptyDish checks for.
    auto layer = std::dynamic_pointer_cast<SpriteLayer>(dish);
    if (layer && layer->getSprite()) {
        return layer->getSprite();
    }
    return dish;
}

void emptyDish(const std::shared_ptr<engine::Node>& dish) {
    if (auto picture = dishPicture(dish)) {
        picture->removeAllChildren();
    }
}

}  // namespace

// Lays out the close button and the choices as rows in the box. Either click runs onSelect before
// close, so the choice is handled while the popup is still open. Both callbacks may be empty.
std::shared_ptr<Layer> createSelectBox(const G::PopupClose& close,
                                       const std::function<void(int)>& onSelect,
                                       const SelectBoxData& data, bool closePicksFirst) {
    auto dark = config_popup::createFullScreenDarkLayer();
    auto box = SpriteLayer::create(data.bgImage);
    const engine::Size size = dark->getContentSize();
    box->setPosition({size.width / 2.0f, size.height / 2.0f});
    if (data.scale > 0.0f) {
        box->setScale(data.scale);
    }
    dark->addChild(box, kBoxZ, popup_tag::panel);
    dark->addToTouchResponders(box);

    std::vector<LayoutRecord> rows;
    rows.push_back({.cls = layoutClass<ButtonLayer>,
                    .image = data.closeBtn.image,
                    .x = data.closeBtn.x,
                    .y = data.closeBtn.y,
                    .z = 10,
                    .tag = popup_tag::close,
                    .touch = 1,
                    .attributes = attributesFor<ButtonLayer>(
                        [close, onSelect, closePicksFirst](ButtonLayer& button) {
                            button.dimOnPress = true;
                            button.enableOnTouchAnimation = true;
                            button.minClickInterval = kCloseClickInterval;
                            button.touchSound = kCloseSound;
                            button.clickHandler = [close, onSelect, closePicksFirst](ButtonLayer&) {
                                if (closePicksFirst && onSelect) {
                                    onSelect(1);
                                }
                                if (close) {
                                    close();
                                }
                            };
                        })});
    for (std::size_t k = 0; k < data.data.size(); ++k) {
        const SelectChoice& choice = data.data[k];
        const int i = static_cast<int>(k) + 1;
        rows.push_back(
            {.cls = layoutClass<ButtonLayer>,
             .image = choice.image,
             .x = choice.x,
             .y = choice.y,
             .z = choice.z,
             .tag = popup_tag::selectChoiceBase + i,
             .touch = 0,
             .attributes = attributesFor<ButtonLayer>([close, onSelect, i](ButtonLayer& b) {
                 b.minClickInterval = kChoiceClickInterval;
                 b.clickHandler = [close, onSelect, i](ButtonLayer&) {
                     if (onSelect) {
                         onSelect(i);
                     }
                     if (close) {
                         close();
                     }
                 };
             })});
    }
    // The default sound is set just while these rows are laid out; the close button names its own.
    // It is left empty afterwards, whatever it held before.
    ButtonLayer::defaultTouchSound = kChoiceSound;
    box->layout(rows);
    ButtonLayer::defaultTouchSound.clear();
    return dark;
}

void remindUsingAnotherTool(const std::shared_ptr<CareTool>& tool,
                            const std::shared_ptr<CareTool>& prerequisite) {
    if (!tool || !prerequisite) {
        return;
    }
    std::weak_ptr<CareTool> weakPrerequisite = prerequisite;
    // The guard found here is kept and asked once the prerequisite is done or gone; with none, the
    // touch goes through. Assigning touchGuard after this call would replace the reminder.
    tool->touchGuard = [kept = tool->touchGuard, weakPrerequisite](CareTool& self) {
        auto other = weakPrerequisite.lock();
        if (!other || other->isDone) {
            return !kept || kept(self);
        }
        std::weak_ptr<CareTool> bounce = other;
        auto touch = [bounce](bool on) {
            return engine::CallFunc::create([bounce, on] {
                if (auto b = bounce.lock()) {
                    b->isTouchEnabled = on;
                }
            });
        };
        // The jump has no offset of its own, so the prerequisite lands where it started. Touch
        // comes back in the last step, so it cannot be picked up in mid-jump.
        other->runAction(engine::Sequence::create(
            touch(false), engine::JumpBy::create(kBounceSeconds, {0.0f, 0.0f}, kBounceHeight, 1),
            touch(true)));
        return false;
    };
}

void newDropThings(const DropThingsSpec& spec, const std::shared_ptr<engine::Node>& parent) {
    if (!parent) {
        return;
    }
    for (int i = 1; i <= spec.count; ++i) {
        // A second call reuses what is there: a thing found by its tag is made opaque, put back in
        // place and shown, but keeps its z. With baseTag 100, thing 2 is looked up under 102.
        auto thing = parent->getChildByTag(spec.baseTag + i);
        if (thing) {
            thing->setOpacity(255);
        } else {
            thing = makeThing(spec, i);
            if (!thing) {
                engine::log("drop things: no picture for thing %d (tag %d)", i, spec.baseTag + i);
                continue;
            }
            parent->addChild(thing, spec.z, spec.baseTag + i);
        }
        const auto index = static_cast<std::size_t>(i - 1);
        // A thing without an entry in xy gets the corner (0, 0). Nodes are placed by their centre,
        // so a 40 x 60 thing with corner (10, 20) goes to (30, 50).
        const engine::Vec2 corner = index < spec.xy.size() ? spec.xy[index] : engine::Vec2{};
        const engine::Size size = thing->getContentSize();
        thing->setPosition({corner.x + size.width / 2.0f, corner.y + size.height / 2.0f});
        thing->setVisible(true);
    }
}

std::vector<std::shared_ptr<engine::Node>> getDropThings(
    const DropThingsSpec& spec, const std::shared_ptr<engine::Node>& parent) {
    std::vector<std::shared_ptr<engine::Node>> things;
    if (!parent) {
        return things;
    }
    // Gaps are skipped, so an index in the result is not a thing's number: if thing 2 is missing,
    // thing 3 comes back at index 1. Hidden things are included.
    for (int i = 1; i <= spec.count; ++i) {
        if (auto thing = parent->getChildByTag(spec.baseTag + i)) {
            things.push_back(std::move(thing));
        }
    }
    return things;
}

// On a canvas 1000 wide, a dish 400 wide gets its centre at 1400 here, with its left edge at 1200;
// dishOnScreen gives 800, with its right edge at 1000.
engine::Vec2 dishOffScreen(const engine::Node& dish, float y) {
    return {G::canvasSize.width + dish.getContentSize().width, y};
}

engine::Vec2 dishOnScreen(const engine::Node& dish, float y) {
    return {G::canvasSize.width - dish.getContentSize().width / 2.0f, y};
}

bool catchDropThing(const std::shared_ptr<engine::Node>& dish,
                    const std::shared_ptr<engine::Node>& thing, const engine::Vec2& point,
                    float dropY, std::function<void()> onEnd, const std::function<void()>& onCatch,
                    const std::shared_ptr<engine::Texture>& texture,
                    const std::shared_ptr<engine::SpriteFrame>& frame) {
    if (!dish || !thing) {
        return false;
    }
    // The test is made in the dish's own coordinates, so the zone moves with it. For a 600 x 200
    // dish it spans x 50 to 450 and y 0 to 230; x = 50 itself misses. A dish 200 wide or less
    // catches nothing.
    const engine::Vec2 local = dish->convertToNodeSpace(point);
    const engine::Size size = dish->getContentSize();
    const engine::Rect zone{50.0f, 0.0f, size.width - 200.0f, size.height + 30.0f};
    if (!zone.containsPoint(local) || local.x <= zone.getMinX()) {
        return false;
    }
    if (onCatch) {
        onCatch();
    }
    std::shared_ptr<engine::Sprite> dropped;
    if (texture) {
        dropped = engine::Sprite::createWithTexture(texture);
    } else if (frame) {
        dropped = engine::Sprite::createWithSpriteFrame(frame);
    }
    // With neither texture nor frame the catch still counts, but nothing falls and onEnd is not
    // called.
    if (!dropped) {
        return true;
    }
    // The falling picture is a new sprite; the thing itself is left as it is, so hiding it is up
    // to the caller.
    dropped->setScaleX(thing->getScaleX());
    dropped->setScaleY(thing->getScaleY());
    dropped->setPosition(local);
    dishPicture(dish)->addChild(dropped, kDroppedZ);
    dropped->runAction(
        engine::Sequence::create(engine::MoveTo::create(kDropSeconds, {local.x, dropY}),
                                 engine::CallFunc::create([onEnd = std::move(onEnd)] {
                                     if (onEnd) {
                                         onEnd();
                                     }
                                 })));
    return true;
}

void moveDish(const std::shared_ptr<engine::Node>& dish, const engine::Vec2& from,
              const engine::Vec2& to, bool hideAtEnd, std::function<void()> onEnd) {
    if (!dish) {
        return;
    }
    dish->setVisible(true);
    // Asking again for a place already reached must not throw the dish back to the start. Only x
    // is compared, so a target that differs in y alone moves nothing.
    if (dish->getPosition().x == to.x) {
        if (hideAtEnd) {
            emptyDish(dish);
        }
        return;
    }
    // A slide still running is cut off here, and its onEnd goes with it.
    dish->stopAllActions();
    dish->setPosition(from);
    std::weak_ptr<engine::Node> weak = dish;
    dish->runAction(engine::Sequence::create(
        engine::MoveTo::create(kDishSeconds, to),
        engine::CallFunc::create([weak, hideAtEnd, onEnd = std::move(onEnd)] {
            // The dish is emptied and hidden before onEnd, which may therefore fill or move it
            // anew.
            if (auto d = weak.lock(); d && hideAtEnd) {
                emptyDish(d);
                d->setVisible(false);
            }
            if (onEnd) {
                onEnd();
            }
        })));
}

}  // namespace config_spa
