/*
 * Runs a dress-up level: it stacks the character, the bench and the sparkles on one root layer and
 * turns taps on the bench into clothes on the character. Bench callbacks bring a category or item
 * number to the layer, which looks up its record, flies a copy of the garment across and changes
 * the matching model layer when the copy lands. Categories and items count from 1, and a
 * category's remembered item decides whether a tap dresses or undresses. The bench handlers have
 * to be set before the first category is opened, because opening goes through them.
 */
#include "dress/dress_layer.h"

#include "core/canvas.h"
#include "dress/dress_level_parts.h"
#include "dress/dress_tags.h"
#include "dress/scene_popups.h"
#include "dress/scene_show.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "toolkit/button_layer.h"
#include "toolkit/dress_bench.h"
#include "toolkit/dress_bench_builder.h"
#include "toolkit/saved_look.h"
#include "toolkit/scroll_layer.h"
#include "toolkit/sparkle_particles.h"
#include "toolkit/sprite_layer.h"

namespace {

constexpr const char* kSparkleKey = "dress.sparkleStop";
// The background (the character) takes the touches the bench leaves.
constexpr int kBackgroundPriority = 0;

// The node's centre in the coordinates of `space`.
engine::Vec2 centreIn(const engine::Node& node, const engine::Node& space) {
    // The point goes through world space, so the scale and place of the parents count: a 100 by 60
    // node starts from its own (50, 30).
    const engine::Size size = node.getContentSize();
    return space.convertToNodeSpace(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

}  // namespace

// Building waits until a shared pointer owns the layer, because build() takes weak pointers from
// sharedLayer(), which a constructor could not do.
std::shared_ptr<DressLayer> DressLayer::create(const DressLevelRecord& record, LevelHost host) {
    auto layer = std::make_shared<DressLayer>(record, std::move(host));
    layer->build();
    return layer;
}

DressLayer::DressLayer(const DressLevelRecord& record, LevelHost host)
    : LevelLayer("dress", record.opening, Narration::stopsWithCard, std::move(host)),
      _record(record) {
    for (const DressCategory& category : _record.benchData.itemIconData) {
        _remembered.push_back(category.initialItem);
    }
}

void DressLayer::build() {
    setContentSize(G::canvasSize);
    setPosition(G::canvasOrigin);
    enableTouchDispatching(true);
    enableKeypadHandling(true);
    const engine::Vec2 middle{G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f};

    _background = Layer::create();
    _background->setContentSize(G::canvasSize);
    _background->setPosition({0.0f, 0.0f});
    auto picture = engine::Sprite::create(_record.bgImage);
    picture->setPosition(middle);
    _background->addChild(picture, dress_z::picture);
    addChild(_background, dress_z::background, dress_tag::background);
    _background->setTouchPriority(kBackgroundPriority);
    addToTouchResponders(_background);

    // Centred at the canvas centre plus the offset: the layer is canvas-sized, so its corner
    // stands at the offset.
    _model = Layer::create();
    _model->setContentSize(G::canvasSize);
    _model->layout(_record.modelData);
    _model->setPosition(_record.modelProperty.offset);
    _model->setScale(_record.modelProperty.scale);
    _background->addChild(_model, dress_z::model, dress_tag::model);

    buildBench();

    _sparkles = engine::ParticleSystem::create(sparkleParticles());
    _sparkles->setPosition(middle);
    _sparkles->setPositionType(engine::ParticleSystem::PositionType::Free);
    _sparkles->stopSystem();
    addChild(_sparkles, dress_z::sparkle, dress_tag::sparkle);

    // Last, as it needs the bench and its reloadItems handler in place.
    openBenchCategory(1);
}

void DressLayer::buildBench() {
    _bench =
        config_bench::createDressBench(_record.benchData.typeIconData, _record.benchData.bgData);
    // The layer owns the bench and the bench owns these handlers, so a strong pointer here would
    // be a cycle that keeps both alive.
    std::weak_ptr<DressLayer> weak = std::static_pointer_cast<DressLayer>(sharedLayer());
    auto with = [weak](auto fn) {
        return [weak, fn](auto&&... args) {
            if (auto self = weak.lock()) {
                fn(*self, args...);
            }
        };
    };
    _bench->reloadItems = with([](DressLayer& self, DressBench&, const DressCategory&,
                                  int category) { self.reloadItems(category); });
    _bench->popHandler = with([](DressLayer& self, ButtonLayer& button) {
        // A button's tag is the base plus its category: base + 3 opens category 3.
        self.openBenchCategory(button.getTag() - DressBench::kItemTagBase);
    });
    _bench->savePictureHandler = with([](DressLayer& self) { self.takePhoto(); });
    _bench->mapHandler = with([](DressLayer& self) { self.askForMap(); });
    _bench->directGoMap = with([](DressLayer& self) { self.goToMap(); });
    _bench->nextSceneHandler = with([](DressLayer& self) { self.goToShow(); });
    _bench->setTouchPriority(dress_z::bench);  // touch order is drawing order
    addChild(_bench, dress_z::bench, dress_tag::bench);
    addToTouchResponders(_bench);
}

// With six records, 1 gives index 0, 6 gives index 5, and 0 or 7 gives null.
const DressCategory* DressLayer::categoryRecord(int category) const {
    const auto& categories = _record.benchData.itemIconData;
    if (category < 1 || category > static_cast<int>(categories.size())) {
        return nullptr;
    }
    return &categories[static_cast<size_t>(category - 1)];
}

void DressLayer::openBenchCategory(int category) {
    if (const DressCategory* record = categoryRecord(category)) {
        _bench->reloadItems(*_bench, *record, category);
    }
}

int DressLayer::rememberedItem(int category) const {
    if (category < 1 || category > static_cast<int>(_remembered.size())) {
        return 0;
    }
    return _remembered[static_cast<size_t>(category - 1)];
}

void DressLayer::reloadItems(int category) {
    const DressCategory* found = categoryRecord(category);
    auto strip = _bench ? _bench->itemStrip() : nullptr;
    if (!strip || !found) {
        return;
    }
    const DressCategory& record = *found;
    _openCategory = category;

    auto container = strip->container;
    // The old icons leave touch handling before they leave the tree, so no touch is left pointing
    // at a removed icon.
    strip->dropToolTouched();
    container->removeAllTouchResponders();
    container->removeAllChildren();
    // Opening forgets what was tapped before: with initial item 1 and item 3 worn, the first tap
    // on 3 after reopening flies it on again, and only a later one can take it off.
    _remembered[static_cast<size_t>(category - 1)] = record.initialItem;

    std::weak_ptr<DressLayer> weak = std::static_pointer_cast<DressLayer>(sharedLayer());
    const auto& places = _record.benchData.itemIconPos;
    float end = container->getContentSize().width;
    for (int i = 1; i <= record.itemCount() && i <= static_cast<int>(places.size()); ++i) {
        auto icon = ButtonLayer::create(dress_parts::numbered(record.iconFormat, i));
        icon->touchSound = kItemSound;
        icon->setPosition(places[static_cast<size_t>(i - 1)]);
        icon->setTouchPriority(dress_z::benchItem);
        icon->clickHandler = [weak, category, i](ButtonLayer&) {
            if (auto self = weak.lock()) {
                self->tapItem(category, i);
            }
        };
        container->addChild(icon, dress_z::benchItem, DressBench::kItemTagBase + i);
        container->addToTouchResponders(icon);
        // Positions are centres, so half the width gives the right edge: an icon 130 wide at x 825
        // makes the container 890 wide. With no icons the old width stays.
        end = icon->getPositionX() + icon->getContentSize().width / 2.0f;
    }
    container->setContentSize({end, container->getContentSize().height});
    // A category opens at its first item.
    strip->setAlongOffset(0.0f);
}

std::shared_ptr<SpriteLayer> DressLayer::dressedLayer(int layerTag) const {
    return std::dynamic_pointer_cast<SpriteLayer>(_model->getChildByTag(layerTag));
}

void DressLayer::tapItem(int category, int item) {
    const DressCategory* found = categoryRecord(category);
    if (!found) {
        return;
    }
    const DressCategory& record = *found;
    // The lock is shorter than the flight (0.3 s against 0.5 s), so a second garment can start
    // while the first is still in the air.
    _bench->lockFor(kItemLock);

    auto layer = dressedLayer(record.layerTag);
    if (!layer) {
        engine::log("dress: category %d dresses no layer (tag %d)", category, record.layerTag);
        return;
    }
    int& remembered = _remembered[static_cast<size_t>(category - 1)];
    // All three must hold. A hidden layer is dressed even by its remembered item, so the first tap
    // on item 1 of a category that starts undressed puts it on.
    if (record.removable && layer->isVisible() && item == remembered) {
        layer->setVisible(false);
        _bench->clickEndCall(category, false);
        return;
    }
    remembered = item;

    const std::string garment = dress_parts::numbered(record.garmentFormat, item);
    auto copy = engine::Sprite::create(garment);
    engine::Vec2 from = centreIn(*layer, *this);
    float fromScale = _model->getScale();
    if (auto strip = _bench->itemStrip()) {
        if (auto icon = strip->container->getChildByTag(DressBench::kItemTagBase + item)) {
            from = centreIn(*icon, *this);
            const float layerWidth = layer->getContentSize().width;
            // The copy starts at the ratio of icon to layer: 90 over 300 gives 0.3. A layer of no
            // width keeps the model's scale, which avoids dividing by zero.
            if (layerWidth > 0.0f) {
                fromScale = icon->getContentSize().width / layerWidth;
            }
        }
    }
    copy->setPosition(from);
    copy->setScale(fromScale);
    addChild(copy, dress_z::flight, dress_tag::flight);

    std::weak_ptr<DressLayer> weak = std::static_pointer_cast<DressLayer>(sharedLayer());
    std::weak_ptr<SpriteLayer> weakLayer = layer;
    // Moving and scaling run together, then the layer is dressed, and only then is the copy
    // removed, so the garment does not vanish in between. The landing point is fixed when the
    // flight starts.
    copy->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlightSeconds, centreIn(*layer, *this)),
                              engine::ScaleTo::create(kFlightSeconds, _model->getScale())),
        engine::CallFunc::create([weak, weakLayer, garment, category] {
            auto self = weak.lock();
            auto target = weakLayer.lock();
            if (!self || !target) {
                return;
            }
            target->setVisible(true);
            target->setSprite(garment);
            self->sparkle();
            self->_bench->clickEndCall(category, true);
        }),
        engine::RemoveSelf::create()));

    // Called as the flight starts, and not when a garment is taken off, so only items put on count
    // towards the voice lines.
    _bench->itemSelectedCallBack(*_bench, category, item);
}

// A landing while the sparkles run does not prolong them: one 0.3 s after the first shares the
// last 0.2 s of its burst.
void DressLayer::sparkle() {
    if (!_sparkles || _sparkles->isActive()) {
        return;
    }
    _sparkles->resetSystem();
    std::weak_ptr<engine::ParticleSystem> weak = _sparkles;
    scheduleOnce(
        [weak](float) {
            if (auto sparkles = weak.lock()) {
                sparkles->stopSystem();
            }
        },
        kSparkleSeconds, kSparkleKey);
}

void DressLayer::saveLook() {
    // The hook runs before the picture is taken, so what it changes on the model is in the saved
    // look. It runs even when there is no file name to save under.
    if (_record.beforeSaveImage) {
        _record.beforeSaveImage();
    }
    if (!host().savedLook.empty()) {
        G::saveLookImages(*_model, {host().savedLook});
    }
}

// The photo is of the background layer with the model inside it, so the bench and sparkles, which
// hang on the root, stay out. The old scale and place can return right after the call because
// showPhoto pictures the subject as it stands then.
void DressLayer::takePhoto() {
    // The character larger, for this moment, then back at its place on screen.
    const float scale = _model->getScale();
    const engine::Vec2 position = _model->getPosition();
    _model->setScale(_record.modelProperty.scale2);
    _model->setPosition(_record.modelProperty.offset2);
    dress_popups::showPhoto(sharedLayer(), *_background);
    _model->setScale(scale);
    _model->setPosition(position);
}

void DressLayer::askForMap() {
    askToLeave();
}

void DressLayer::goToMap() {
    saveLook();
    leaveForMap();
}

void DressLayer::goToShow() {
    saveLook();
    if (!host().leaveFor) {
        engine::log("dress: no way to the show");
        return;
    }
    LevelHost to = host();
    // The function holds its own copy of the host, so it can still build the show after this layer
    // has gone.
    to.leaveFor([to] { return scene_show::create(to); }, std::nullopt);
}

void DressLayer::afterStory() {
    if (_record.configTools) {
        // The context holds the host by reference, so a configuration that needs it after this
        // call has to copy it.
        _record.configTools(DressContext{.layerBackground = _background,
                                         .layerModel = _model,
                                         .layerBench = _bench,
                                         .host = host()});
    }
}
