/*
 * Runs a round in which a single animal node is reused for each appearance. build() sets up the
 * trees, the animal, the particles, the bar and the counter, then chooses the first spot. A clock
 * tick starts an appearance unless _busy is set; the animal slides out, waits and slides back.
 * Either the end of that path or a hit hides it, chooses the next spot and books the release of
 * _busy. Reaching the target does not end the round: hits go on counting until the time is up, and
 * onTimeUp() then decides between win and loss.
 */
#include "minigames/whackmole/whackmole_layer.h"

#include <cstdio>

#include "core/canvas.h"
#include "core/value_pickers.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/framed_bar.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "minigames/common/minigame_random.h"
#include "minigames/common/minigame_tags.h"
#include "minigames/whackmole/scene_whackmole.h"

namespace {

constexpr const char* kFinishStopKey = "whackmole.finishStop";
constexpr engine::Color3B kHitCounterColor{255, 0, 0};

MinigameRecord recordFor(const whackmole::StationValues& values) {
    MinigameRecord record;
    record.opening.storyImage = {values.storyImage};
    record.opening.storyVoice = values.storyVoice;
    // The time bar along the left edge, the hit counter near the top left below the banner.
    record.progressPosition =
        G::iOSValue(engine::Vec2{40, 480}, engine::Vec2{40, 568}, engine::Vec2{40, 512});
    record.scorePosition =
        G::iOSValue(engine::Vec2{150, 820}, engine::Vec2{150, 996}, engine::Vec2{150, 884});
    return record;
}

}  // namespace

std::shared_ptr<WhackMoleLayer> WhackMoleLayer::create(LevelHost host) {
    // stationValues() returns by value here; binding the result to a const reference keeps it
    // alive until the end of this function.
    const auto& values = whackmole::stationValues(host.station);
    auto layer = std::make_shared<WhackMoleLayer>(values, std::move(host));
    layer->build();
    return layer;
}

// The base class is initialised before _values, so the record and the level row are read while
// values is still whole, and only then is it moved.
WhackMoleLayer::WhackMoleLayer(whackmole::StationValues values, LevelHost host)
    : MinigameLayer(recordFor(values), whackmole::kLevels[static_cast<size_t>(values.levelRow - 1)],
                    values.levelRow, std::move(host)),
      _values(std::move(values)) {}

void WhackMoleLayer::build() {
    buildCommon(whackmole::kBackground);

    _field = Layer::create();
    _field->setContentSize(G::canvasSize);
    _field->setScale(G::iOSValue2(0.85f, 1.0f));
    _field->setPosition(G::iOSValue2(engine::Vec2{-60, -50}, engine::Vec2{0, 0}));
    addChild(_field, minigame_z::board);

    std::vector<LayoutRecord> rows;
    for (const auto& tree : _values.trees) {
        rows.push_back({.cls = layoutClass<SpriteLayer>,
                        .image = tree.image,
                        .x = tree.corner.x,
                        .y = tree.corner.y,
                        .z = tree.z,
                        .tag = tree.tag,
                        .touch = -1});
    }
    _field->layout(rows);

    // Its size stays that of this first picture, and that is its hit area.
    _animal = SpriteLayer::create(whackmole::kAnimalImage);
    // Holds only until chooseNextSpot() at the end of build() moves the animal to its tree.
    _animal->setPosition(whackmole::kAnimalStart);
    _animal->setVisible(false);
    _field->addChild(_animal, minigame_z::animal);
    std::weak_ptr<WhackMoleLayer> weak = std::static_pointer_cast<WhackMoleLayer>(sharedLayer());
    _animal->touchBeganHandler = [weak](Layer&, float, float) {
        if (auto self = weak.lock()) {
            self->onAnimalHit();
        }
        return true;
    };
    addToTouchResponders(_animal);

    _tapParticles = engine::ParticleSystem::create(whackmole::kTapParticles);
    if (_tapParticles) {
        _tapParticles->stopSystem();
        _field->addChild(_tapParticles, minigame_z::tapParticles);
    }
    _finish = engine::ParticleSystem::create(whackmole::kFinishParticles);
    if (_finish) {
        _finish->setPosition({G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f});
        _finish->stopSystem();
        addChild(_finish, minigame_z::finish);
    }

    buildTimeBar();
    _hitCounter = engine::Label::create("", whackmole::kScoreFont, whackmole::kScoreFontSize);
    _hitCounter->setTextColor(kHitCounterColor);
    _hitCounter->setPosition(record().scorePosition);
    addChild(_hitCounter, minigame_z::hitCounter);
    refreshHitCounter();

    // Must come after the trees and the animal exist, because it looks up a tree by tag and moves
    // the animal to it.
    chooseNextSpot();
}

void WhackMoleLayer::buildTimeBar() {
    auto bg = engine::Sprite::create(whackmole::kProgressBg);
    bg->setPosition(record().progressPosition);
    addChild(bg, minigame_z::timeBar);
    // The bar's picture sits 1.5 points above the frame's middle.
    setTimeBar(engine::addBarToFrame(*bg, {.image = whackmole::kProgressBar,
                                           .fill = engine::BarFill::FromBottom,
                                           .offset = {0.0f, 1.5f}}));
}

void WhackMoleLayer::chooseNextSpot() {
    // Reversing the digits puts the fastest-changing one first, so it survives the cut to six
    // characters: 1766442520 gives 25244, and one second later 1766442521 gives 125244.
    minigame_random::reseed(minigame_random::seedFromCount(minigame_random::wallSeconds()));
    _spot = minigame_random::uniform(0, _values.spotCount - 1);
    const whackmole::Spot& spot = whackmole::kSpots[static_cast<size_t>(_spot)];
    _animal->setSprite(spot.modelImage);
    auto tree = _field->getChildByTag(spot.treeTag);
    // Without its tree the animal has the new picture but keeps its earlier position, path and
    // drawing order.
    if (!tree) {
        engine::log("whack-a-mole: spot %d has no tree %d", _spot + 1, spot.treeTag);
        return;
    }
    const engine::Size size = _animal->getContentSize();
    // The animal hides a quarter of its width to the right of the tree's position and slides by
    // the spot's offset; for the first spot that is 100 to the right.
    _hidingPosition = tree->getPosition() + engine::Vec2{size.width / 4.0f, 0.0f};
    _moveToPosition = _hidingPosition + spot.offset;
    _animal->setPosition(_hidingPosition);
    // One step below its own tree, so that the tree covers the animal while it hides.
    _animal->setLocalZOrder(tree->getLocalZOrder() - 1);
}

// An appearance nobody hits takes 0.2 + 0.5 + 0.2 = 0.9 s, and _busy is released 0.15 s later, at
// about 1.05 s. The next tick, one second after the start, therefore still finds _busy set, and
// the animal returns on the tick after it.
void WhackMoleLayer::startAppearance() {
    _busy = true;
    _animal->setVisible(true);
    std::weak_ptr<WhackMoleLayer> weak = std::static_pointer_cast<WhackMoleLayer>(sharedLayer());
    auto appearance =
        engine::Sequence::create(engine::MoveTo::create(whackmole::kMoveSeconds, _moveToPosition),
                                 engine::DelayTime::create(whackmole::kShownSeconds),
                                 engine::MoveTo::create(whackmole::kMoveSeconds, _hidingPosition),
                                 engine::CallFunc::create([weak] {
                                     if (auto self = weak.lock()) {
                                         // Hidden before the next spot is chosen, so the change of
                                         // picture and the jump to another tree are not seen.
                                         self->_animal->setVisible(false);
                                         self->chooseNextSpot();
                                         self->clearBusyLater();
                                     }
                                 }));
    appearance->setTag(kAppearanceTag);
    _animal->runAction(appearance);
}

void WhackMoleLayer::clearBusyLater() {
    std::weak_ptr<WhackMoleLayer> weak = std::static_pointer_cast<WhackMoleLayer>(sharedLayer());
    scheduleOnce(
        [weak](float) {
            if (auto self = weak.lock()) {
                self->_busy = false;
            }
        },
        whackmole::kBusyAfterSeconds, kBusyKey);
}

void WhackMoleLayer::gameStep() {
    if (!_busy) {
        startAppearance();
    }
}

// Stopping the actions also drops the closing callback of the appearance, so this method has to
// hide the animal, choose the next spot and release _busy itself. Once hidden, the animal cannot
// be counted twice for one appearance.
void WhackMoleLayer::onAnimalHit() {
    if (!isRunning() || !_animal->isVisible()) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect(whackmole::kHitSound);
    if (_tapParticles) {
        // Read before chooseNextSpot() moves the animal; both nodes are children of the field, so
        // the position needs no conversion.
        _tapParticles->setPosition(_animal->getPosition());
        _tapParticles->resetSystem();
    }
    _animal->stopAllActions();
    _animal->setVisible(false);
    chooseNextSpot();
    clearBusyLater();
    setProgress(progress() + 1);
    refreshHitCounter();
}

// The running flag is cleared first so that later taps no longer change the count being judged.
// Exactly reaching the target is a win.
void WhackMoleLayer::onTimeUp() {
    clearRunning();
    if (hits() < target()) {
        loseOnTime();
        return;
    }
    engine::AudioEngine::getInstance().playEffect(whackmole::kWinSound);
    engine::log("######## had finish level:%d ########", levelRow());
    win();
    if (_finish) {
        // build() left the particles stopped, so they are started here and stopped after 0.2 s,
        // which gives one short burst.
        _finish->resetSystem();
        std::weak_ptr<engine::ParticleSystem> finish = _finish;
        scheduleOnce(
            [finish](float) {
                if (auto f = finish.lock()) {
                    f->stopSystem();
                }
            },
            whackmole::kFinishBurstSeconds, kFinishStopKey);
    }
}

// The reset changes progress and target without passing through onAnimalHit(), so the counter
// would otherwise keep the last round's numbers.
void WhackMoleLayer::onLevelValuesReset() {
    refreshHitCounter();
}

void WhackMoleLayer::refreshHitCounter() {
    // Two ints of at most 11 characters, the three between them and the closing zero need 26
    // bytes, so 32 are enough.
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", hits(), target());
    _hitCounter->setString(text);
}

namespace minigame_whackmole {

std::shared_ptr<engine::Scene> create(const LevelHost& host) {
    return levelScene(WhackMoleLayer::create(host));
}

}  // namespace minigame_whackmole
