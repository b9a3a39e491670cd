/*
 * Shows the journey's map and drives a car between its numbered stations. build reads the stored
 * car location and makes the map layer before the clouds, animals and car that go into it. On
 * entry, reloadStationState selects the stations reached so far and sends the car to the next one;
 * a tap on a station also goes through carRun before its scene opens. _carRunLock admits one drive
 * at a time, and a reload asked for meanwhile waits in _reloadAfterDrive until that drive ends.
 * Menu, station and alert handlers hold the map weakly.
 */
#include "screens/journey_map.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/canvas.h"
#include "core/device.h"
#include "core/utils.h"
#include "core/value_pickers.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/audio_engine.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random_seed.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "screens/journey_progress.h"
#include "screens/journey_road.h"
#include "screens/map_navigation.h"
#include "screens/map_scenery.h"
#include "screens/more_games_button.h"
#include "screens/more_games_data.h"
#include "screens/rate_us_page.h"
#include "screens/scene_menus.h"
#include "screens/screen_tags.h"
#include "screens/station_table.h"

namespace {

// Loaded in buildCar and taken out of the frame cache in onExit.
constexpr const char* kRoleAtlas = "map/role.plist";
constexpr const char* kBurstParticles = "particles/curedParticles.plist";
constexpr const char* kMapMusic = "sfx/bgs/Home+Map+Show.mp3";
constexpr const char* kArrivalSound = "sfx/common/bottom icon click.mp3";
constexpr const char* kMapClickSound = "sfx/common/menu-item-click.mp3";
constexpr const char* kResetMessage = "Do you want to start the journey from the very beginning?";

constexpr float kMoreGamesX = 60.0f;
constexpr float kStationClickInterval = 0.5f;
constexpr float kShowAreaClickInterval = 0.5f;
// Each leg animation has two frames, so one round of it takes 0.4 s.
constexpr float kLegFrameSeconds = 0.2f;
constexpr float kLegPause = 0.1f;
constexpr float kLeaveFade = 0.2f;
// In the car sprite's own points, since the brother is its child and moves along with it.
const engine::Vec2 kBrotherOffset{14, 67};

// Action tags.
constexpr int kDriveTag = 0x4452;
// Shared by the sister's and the brother's animation. It must differ from the drive's tag, because
// both actions run on the car and stopping the animation must leave the drive going.
constexpr int kLegAnimationTag = 0x4c45;
constexpr int kCloudDriftTag = 0x434c;
constexpr int kIdleTag = 0x4944;

// The picture names are printf patterns from the map's own tables.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string formatted(const char* format, int a, int b = 0) {
    // Holds 63 characters and the end mark; a longer name would be cut short. A pattern may use
    // one or two whole numbers: with a single %d, b is simply ignored, as for the animal frames.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}
#pragma GCC diagnostic pop

// The selected picture ends in 1 and the normal one in 2: station 3 gives map/3-1.png when
// selected and map/3-2.png otherwise.
std::string stationImage(int station, bool selected) {
    return formatted("map/%d-%d.png", station, selected ? 1 : 2);
}

}  // namespace

// The build steps call shared_from_this, so the map must already be owned by a shared_ptr when
// they run.
std::shared_ptr<JourneyMap> JourneyMap::create() {
    auto map = std::make_shared<JourneyMap>();
    map->build();
    return map;
}

// The generator is seeded once per map and then serves driftCloud, so the clouds share one run of
// random targets.
JourneyMap::JourneyMap() : _random(engine::nextRandomSeed()) {}

// ---------------------------------------------------------------------------------------------
// Building

void JourneyMap::build() {
    // Read before buildCar, which checks the range and puts the car there.
    _carLocation = journey::storedCarLocation();
    _carRunLock = false;
    // The map keeps this default click; buttons built later without a sound of their own (the
    // care menu's map button among them) play it too.
    ButtonLayer::defaultTouchSound = kMapClickSound;

    // The order matters: buildParkLayer creates _mapLayer, and the clouds, the animals and the car
    // are all added to it.
    buildBackground();
    enableTouchDispatching(true);
    enableKeypadHandling(true);
    buildMenuBar();
    buildParkLayer();
    buildClouds();
    // Served before the clouds (equal priority, the newest first): cloud 8 drifts under the menu
    // toggle, and a tap on the toggle must open the menu, not move the cloud.
    addToTouchResponders(_menu);
    buildAnimals();
    buildCar();
}

void JourneyMap::buildBackground() {
    const std::string picture =
        G::iOSValue<std::string>("map/i4.png", "map/i5.png", "map/ipad.png");
    auto background = engine::Sprite::create(picture);
    const engine::Size size = background->getContentSize();
    // The sprite is placed by its centre, so half its size is added to bring its lower-left corner
    // onto the canvas origin. A picture of 640 by 960 has its centre 320 by 480 from there.
    background->setPosition(G::canvasOrigin + engine::Vec2{size.width / 2, size.height / 2});
    addChild(background, screen_z::mapBackground);
}

void JourneyMap::buildMenuBar() {
    _menu = config_menu::createMapMenu();
    std::weak_ptr<JourneyMap> self = std::static_pointer_cast<JourneyMap>(shared_from_this());
    // The map holds the menu and the menu holds this handler, so a strong pointer here would keep
    // both alive for good.
    _menu->onHome = [self](MenuLayer&) {
        if (auto map = self.lock())
            map->onHome();
    };
    _menu->onReset = [self](MenuLayer&) {
        if (auto map = self.lock())
            map->onReset();
    };
    addChild(_menu, screen_z::mapMenu);
    // Only the priority is set here. The menu joins the touch responders at a later point in
    // build, once the clouds have joined.
    _menu->setTouchPriority(screen_touch::mapMenu);
    // This hook belongs to the class and not to one menu, so it captures nothing of this map and
    // can stay set after the map is gone.
    MenuLayer::rateUsPage = [](const G::PopupClose& close) {
        return config_popup::createRateUs(close);
    };

    // The more-games button near the lower-left corner; the banner stays while its page is open.
    auto moreGames = MoreGamesUI::createButton(G::moreGamesData, false);
    moreGames->setPosition({kMoreGamesX, G::iOSValue2(55.0f, 60.0f)});
    moreGames->setTouchPriority(screen_touch::mapMoreGames);
    addChild(moreGames, screen_z::mapMoreGames);
    addToTouchResponders(moreGames);
}

// Makes the layer that carries the road, stations, trees, clouds, animals and car. Their tables
// give places in map points, and this layer's scale and corner alone fit them to the screen, so a
// child's position never needs scaling of its own.
void JourneyMap::buildParkLayer() {
    const journey::MapPlacement placement = journey::mapPlacement();
    _mapLayer = Layer::create();
    _mapLayer->setContentSize({journey::kMapWidth, journey::kMapHeight});
    _mapLayer->setScale(placement.scale);
    _mapLayer->setPosition(placement.corner);
    addChild(_mapLayer, screen_z::mapPark);
    _mapLayer->setTouchPriority(screen_touch::mapPark);
    addToTouchResponders(_mapLayer);

    std::weak_ptr<JourneyMap> self = std::static_pointer_cast<JourneyMap>(shared_from_this());
    std::vector<LayoutRecord> records;
    records.push_back({.cls = layoutClass<SpriteLayer>,
                       .image = "map/road.png",
                       .x = 0,
                       .y = 0,
                       .z = screen_z::mapRoad,
                       .tag = screen_tag::mapScenery,
                       .touch = -1});
    for (const auto& area : journey::mapAreas()) {
        records.push_back({.cls = layoutClass<SpriteLayer>,
                           .image = area.image,
                           .x = area.corner.x,
                           .y = area.corner.y,
                           .z = screen_z::mapArea,
                           .tag = screen_tag::mapScenery,
                           .touch = -1});
    }
    records.push_back({.cls = layoutClass<ButtonLayer>,
                       .image = journey::kShowAreaImage,
                       .x = journey::kShowAreaCorner.x,
                       .y = journey::kShowAreaCorner.y,
                       .z = screen_z::mapArea,
                       .tag = screen_tag::mapScenery,
                       .touch = screen_touch::mapShowArea,
                       .attributes = attributesFor<ButtonLayer>([this, self](ButtonLayer& b) {
                           // The pointer is taken here because the show area shares its tag with
                           // the road, the areas and the trees, so a lookup by tag could not tell
                           // it apart.
                           _showArea = std::static_pointer_cast<ButtonLayer>(b.shared_from_this());
                           b.enableOnTouchAnimation = false;
                           b.minClickInterval = kShowAreaClickInterval;
                           b.touchThroughTransparentStrict = true;
                           // Unlike the stations, this button is not switched off while the
                           // journey is under way; onShowAreaClick checks the progress itself.
                           b.clickHandler = [self](ButtonLayer&) {
                               if (auto map = self.lock())
                                   map->onShowAreaClick();
                           };
                       })});
    // The tag is the base plus the station number, which is how station() finds the button again.
    // Station 4 has a drawing level of its own.
    for (const auto& entry : journey::mapStations()) {
        const int n = entry.number;
        records.push_back({.cls = layoutClass<ButtonLayer>,
                           .image = stationImage(n, false),
                           .x = entry.corner.x,
                           .y = entry.corner.y,
                           .z = n == 4 ? screen_z::mapStation4 : screen_z::mapStation,
                           .tag = screen_tag::mapStationBase + n,
                           .touch = screen_touch::mapStation,
                           .attributes = attributesFor<ButtonLayer>([self, n](ButtonLayer& b) {
                               // The record's image serves as the normal look and this adds the
                               // second one, under the name that setStationSelected and
                               // isStationSelected use.
                               b.setStateSprite(stationImage(n, true), "selected");
                               b.minClickInterval = kStationClickInterval;
                               b.clickHandler = [self, n](ButtonLayer&) {
                                   if (auto map = self.lock())
                                       map->onStationClick(n);
                               };
                               // Every station starts untappable; reloadStationState decides.
                               b.isTouchEnabled = false;
                           })});
    }
    for (const auto& tree : journey::mapTrees()) {
        records.push_back({.cls = layoutClass<SpriteLayer>,
                           .image = tree.image,
                           .x = tree.corner.x,
                           .y = tree.corner.y,
                           .z = screen_z::mapTree,
                           .tag = screen_tag::mapScenery,
                           .touch = -1});
    }
    _mapLayer->layout(records);
}

void JourneyMap::buildClouds() {
    for (const auto& c : journey::mapClouds()) {
        auto cloud = SpriteLayer::create(c.image);
        cloud->setPosition({c.x, c.y});
        cloud->moveOnTouch = true;
        // A cloud in the finger stops drifting and drifts on from where it is let go.
        cloud->touchBeganHandler = [](Layer& layer, float, float) {
            // Without this the drift's MoveTo would go on setting the position and pull the cloud
            // out from under the finger.
            layer.stopActionByTag(kCloudDriftTag);
            return true;
        };
        // The new drift starts from the cloud's position at that moment and keeps its height, so a
        // cloud dragged higher goes on drifting there.
        cloud->touchEndedHandler = [this](Layer& layer, float, float) {
            driftCloud(static_cast<SpriteLayer&>(layer));
        };
        _mapLayer->addChild(cloud, screen_z::mapCloud);
        cloud->setTouchPriority(screen_touch::mapCloud);
        addToTouchResponders(cloud);
        // Nothing drifts yet; onEnter goes through this list and starts each cloud.
        _clouds.push_back(cloud);
    }
}

void JourneyMap::buildAnimals() {
    auto& textures = engine::TextureCache::getInstance();
    for (const auto& a : journey::mapAnimals()) {
        // Each animal has three frames, every one in a picture file of its own. A frame that fails
        // to load stays null in its slot, so the others keep their numbers and their display
        // times.
        std::array<std::shared_ptr<engine::SpriteFrame>, 3> frames;
        for (int f = 1; f <= 3; ++f) {
            const std::string path = formatted(a.frameFormat, f);
            if (auto texture = textures.addImage(path)) {
                frames[static_cast<size_t>(f - 1)] =
                    engine::SpriteFrame::createWithTexture(texture);
            } else {
                engine::log("map: missing animal frame %s", path.c_str());
            }
        }
        auto animal = SpriteLayer::create(formatted(a.frameFormat, 1));
        const engine::Size size = animal->getContentSize();
        // The table gives the lower-left corner, while the position set here is the centre.
        animal->setPosition(a.corner + engine::Vec2{size.width / 2, size.height / 2});
        _mapLayer->addChild(animal, a.level);
        // Both lists grow together, one entry per row of mapAnimals, and startAnimalIdles uses the
        // row number as the index into both. Skipping a row in only one of them would give animals
        // the wrong frames.
        _animals.push_back(animal);
        _animalFrames.push_back(frames);
    }
}

void JourneyMap::buildCar() {
    auto& frames = engine::SpriteFrameCache::getInstance();
    // Must come before the animations and sprites below, which look their frames up by name in
    // this cache.
    if (!frames.addSpriteFramesWithFile(kRoleAtlas)) {
        engine::log("map: the car's frames could not be loaded from %s", kRoleAtlas);
    }
    // Variants count from 1 and the arrays from 0: variant 2 goes to slot 1, with the frames
    // sister-2-1.png and sister-2-2.png.
    for (int variant = 1; variant <= 2; ++variant) {
        std::vector<std::string> sister;
        std::vector<std::string> brother;
        for (int frame = 1; frame <= 2; ++frame) {
            sister.push_back(formatted("sister-%d-%d.png", variant, frame));
            brother.push_back(formatted("brother-%d-%d.png", variant, frame));
        }
        // The frame shown last stays when a leg's animation stops.
        _sisterAnimations[static_cast<size_t>(variant - 1)] =
            engine::Animation::createWithSpriteFrameNames(sister, kLegFrameSeconds, false);
        _brotherAnimations[static_cast<size_t>(variant - 1)] =
            engine::Animation::createWithSpriteFrameNames(brother, kLegFrameSeconds, false);
    }

    // One emitter serves all arrivals. It stays stopped and hidden until arriveAtCurrentStation
    // moves it to a station, shows it and restarts it.
    _finishEmitter = engine::ParticleSystem::create(kBurstParticles);
    _finishEmitter->setPositionType(engine::ParticleSystem::PositionType::Free);
    _finishEmitter->stopSystem();
    _finishEmitter->setVisible(false);
    _mapLayer->addChild(_finishEmitter, screen_z::mapEmitter);

    // A stored location outside the stations would have no path point to look up, so the car then
    // starts at station 1. Only the field changes; the stored value is written at the end of the
    // next drive.
    if (_carLocation < 1 || _carLocation > journey::kStationCount) {
        _carLocation = 1;
    }
    const journey::PathPoint& point = journey::pathPoint(journey::stationPathPoint(_carLocation));
    // The parked car shows the first frame of the variant that belongs to its path point, the same
    // numbering that the legs use.
    _car = engine::Sprite::createWithSpriteFrameName(formatted("sister-%d-1.png", point.variant));
    _brother =
        engine::Sprite::createWithSpriteFrameName(formatted("brother-%d-1.png", point.variant));
    _brother->setPosition(kBrotherOffset);
    _car->addChild(_brother, screen_z::mapBrother, screen_tag::mapBrother);
    _car->setPosition(point.position);
    _mapLayer->addChild(_car, screen_z::mapCar);
}

// ---------------------------------------------------------------------------------------------
// Entering and leaving

void JourneyMap::onEnter() {
    Layer::onEnter();
    // May start a drive at once, so it belongs on entry, when the car and the stations have been
    // built.
    reloadStationState();
    auto& audio = engine::AudioEngine::getInstance();
    audio.stopBackgroundMusic(true);
    audio.playBackgroundMusic(kMapMusic, true);
    startAnimalIdles();
    for (const auto& cloud : _clouds) {
        driftCloud(*cloud);
    }
}

void JourneyMap::onExit() {
    // Undoes the load in buildCar, which each new map repeats.
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kRoleAtlas);
    Layer::onExit();
}

// Gives each animal that has an idle delay an endless loop through its three frames, starting
// after that delay. Animals without one keep their first frame.
void JourneyMap::startAnimalIdles() {
    const auto& table = journey::mapAnimals();
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i].idleDelay) {
            continue;
        }
        // The timer and the action both belong to the animal, so they take a raw pointer: a shared
        // one would make the animal keep itself alive. The frames are captured by value,
        // independent of _animalFrames.
        SpriteLayer* animal = _animals[i].get();
        const auto frames = _animalFrames[i];
        animal->scheduleOnce(
            [animal, frames](float) {
                std::vector<std::shared_ptr<engine::FiniteTimeAction>> steps;
                for (size_t f = 0; f < frames.size(); ++f) {
                    const auto& frame = frames[f];
                    steps.push_back(engine::CallFunc::create([animal, frame] {
                        // A frame that did not load leaves the previous picture up, but its delay
                        // still runs, so the rhythm stays the same.
                        if (auto sprite = animal->getSprite(); sprite && frame) {
                            sprite->setSpriteFrame(frame);
                        }
                    }));
                    steps.push_back(engine::DelayTime::create(journey::kIdleFrameSeconds[f]));
                }
                auto idle = engine::RepeatForever::create(engine::Sequence::create(steps));
                idle->setTag(kIdleTag);
                animal->runAction(idle);
            },
            *table[i].idleDelay, "map.idle");
    }
}

// Sends a cloud sideways to a random x at its present height, lets it pause there and then calls
// itself for the next target, so the drift goes on until it is stopped by its tag.
void JourneyMap::driftCloud(SpriteLayer& cloud) {
    std::uniform_int_distribution<int> pick(journey::kCloudMinX, journey::kCloudMaxX);
    const engine::Vec2 from = cloud.getPosition();
    const float target = static_cast<float>(pick(_random));
    // The time follows the distance, so each drift has the same speed: at 20 points a second,
    // going from 400 to 100 takes 15 s. fabs keeps the time positive when the target lies to the
    // left.
    const float seconds = std::fabs(target - from.x) / journey::kCloudSpeed;
    SpriteLayer* raw = &cloud;
    auto drift =
        engine::Sequence::create(engine::MoveTo::create(seconds, {target, from.y}),
                                 engine::DelayTime::create(journey::kCloudPause),
                                 engine::CallFunc::create([this, raw] { driftCloud(*raw); }));
    drift->setTag(kCloudDriftTag);
    // onEnter, a released finger and the end of the last drift all lead here. Stopping first means
    // that a cloud never has two drifts pulling at it.
    cloud.stopActionByTag(kCloudDriftTag);
    cloud.runAction(drift);
}

// ---------------------------------------------------------------------------------------------
// Stations and drives

std::shared_ptr<ButtonLayer> JourneyMap::station(int number) const {
    // Gives null when the map layer is not built yet, when no child has the tag, or when the child
    // is not a button; callers test for it.
    return std::dynamic_pointer_cast<ButtonLayer>(
        _mapLayer ? _mapLayer->getChildByTag(screen_tag::mapStationBase + number) : nullptr);
}

bool JourneyMap::isStationSelected(int number) const {
    auto s = station(number);
    return s && s->getState() == "selected" && s->isTouchEnabled;
}

void JourneyMap::setStationSelected(int number, bool selected) {
    if (auto s = station(number)) {
        // The look and the touch flag change together, so a station that looks selected can also
        // be tapped. isStationSelected asks for both.
        s->setState(selected ? "selected" : "normal");
        s->isTouchEnabled = selected;
    }
}

// Brings the stations in line with the progress and sends the car to the first one not yet
// reached. With a step index of 3, stations 1 to 3 are selected, the others are not, and the car
// drives to 4, which is selected only on arrival.
void JourneyMap::reloadStationState() {
    const int n = journey::stepIndex();
    for (int i = 1; i <= journey::kStationCount; ++i) {
        setStationSelected(i, i <= n);
    }
    const int next = n + 1;
    if (next > journey::kStationCount) {
        return;  // the journey is complete: every station is tappable, the car stays
    }
    // While the lock is held, carRun turns away the request below and drops its arrival, so this
    // flag is what remains of it. The last step of the drive reads it.
    if (_carRunLock) {
        // The drive under way ends first; then the stations are brought up to date again.
        _reloadAfterDrive = true;
    }
    std::weak_ptr<JourneyMap> self = std::static_pointer_cast<JourneyMap>(shared_from_this());
    // If the car already stands at the next station, carRun calls the arrival at once, so the
    // burst and the sound also come without a drive.
    carRun(_carLocation, next, [self, next] {
        if (auto map = self.lock())
            map->arriveAtCurrentStation(next);
    });
}

void JourneyMap::arriveAtCurrentStation(int next) {
    // Clears the station arrived at and all after it; the arrival station is selected again at the
    // end, after the burst and the sound have started.
    for (int i = next; i <= journey::kStationCount; ++i) {
        setStationSelected(i, false);
    }
    if (auto s = station(next)) {
        // The emitter and the station are both children of _mapLayer, so the position carries over
        // unchanged.
        _finishEmitter->setPosition(s->getPosition());
    }
    _finishEmitter->setVisible(true);
    _finishEmitter->resetSystem();
    engine::AudioEngine::getInstance().playEffect(kArrivalSound);
    setStationSelected(next, true);
}

void JourneyMap::startLegAnimation(int variant) {
    // Variant 2 takes the second pair of animations; any other number falls back to the first.
    const size_t i = static_cast<size_t>(variant == 2 ? 1 : 0);
    auto sister = engine::RepeatForever::create(engine::Animate::create(_sisterAnimations[i]));
    sister->setTag(kLegAnimationTag);
    _car->runAction(sister);
    auto brother = engine::RepeatForever::create(engine::Animate::create(_brotherAnimations[i]));
    brother->setTag(kLegAnimationTag);
    _brother->runAction(brother);
}

void JourneyMap::stopLegAnimation() {
    // Stops by tag and not altogether, because the drive that calls this is itself an action on
    // the car.
    _car->stopActionByTag(kLegAnimationTag);
    _brother->stopActionByTag(kLegAnimationTag);
}

// Drives the car along the road between two stations as one long sequence of actions, then stores
// the new place and calls arrival. A call made during a drive is ignored, and its arrival is never
// called.
void JourneyMap::carRun(int fromStation, int toStation, const std::function<void()>& arrival) {
    if (_carRunLock) {
        return;
    }
    const int a = journey::stationPathPoint(fromStation);
    const int b = journey::stationPathPoint(toStation);
    engine::log("run position : %d -> %d", a, b);
    engine::log("round from : %d -> %d", fromStation, toStation);
    // Compares path points, not station numbers. With no road to cover, arrival runs straight
    // away, before the lock is taken, and the stored location is left alone.
    if (a == b) {
        if (arrival)
            arrival();
        return;
    }
    // Released only in the last step of the sequence. Code that stops the drive halfway must
    // release it too, or the car will take no further orders.
    _carRunLock = true;

    std::vector<std::shared_ptr<engine::FiniteTimeAction>> steps;
    // Each leg adds four steps: start the animation, move, stop the animation, pause. A drive over
    // two legs has 2 x 4 + 1 = 9 steps with the closing one.
    for (int number : journey::legsBetween(a, b)) {
        const journey::Leg& leg = journey::leg(number);
        // The leg is copied into the step, which runs long after this loop has ended.
        steps.push_back(engine::CallFunc::create([this, leg] {
            startLegAnimation(leg.variant);
            // A leg without a level of its own leaves the car at the one set by an earlier leg.
            if (leg.carLevel) {
                _car->setLocalZOrder(*leg.carLevel);
            }
        }));
        steps.push_back(engine::MoveTo::create(journey::legDuration(number),
                                               journey::pathPoint(leg.to).position));
        steps.push_back(engine::CallFunc::create([this] { stopLegAnimation(); }));
        steps.push_back(engine::DelayTime::create(kLegPause));
    }
    steps.push_back(engine::CallFunc::create([this, toStation, arrival] {
        // The map outlives its car's actions; keep it alive through the arrival, which may
        // replace the scene.
        auto keep = shared_from_this();
        // Stored before arrival is called, as that may leave the scene and a new map reads the
        // location when it is built. Until this step the old station stays stored, so a drive
        // broken off by leaving begins there again.
        journey::storeCarLocation(toStation);
        // Released before arrival and before the reload below, since both may ask carRun for
        // another drive.
        _carRunLock = false;
        _carLocation = toStation;
        if (arrival)
            arrival();
        if (_reloadAfterDrive) {
            // Cleared before the reload, which may set it again if arrival has just started a new
            // drive.
            _reloadAfterDrive = false;
            reloadStationState();
        }
    }));
    auto drive = engine::Sequence::create(steps);
    drive->setTag(kDriveTag);
    _car->runAction(drive);
}

// Drives to the tapped station first and opens it on arrival. If the car is already there, it
// opens at once; a tap during a drive does nothing.
void JourneyMap::onStationClick(int number) {
    std::weak_ptr<JourneyMap> self = std::static_pointer_cast<JourneyMap>(shared_from_this());
    carRun(_carLocation, number, [self, number] {
        if (auto map = self.lock())
            map->stationClickCallBack(number);
    });
}

void JourneyMap::stationClickCallBack(int number) {
    const journey::StationEntry& entry = journey::mapStation(number);
    journey::SceneFactory next = journey::sceneFor(number);
    // An empty factory means there is no scene to open. The car has already arrived and stays at
    // the station.
    if (!next) {
        engine::log("map: station %d (%s) is not built yet", number, entry.level);
        return;
    }
    map_navigation::leaveThroughLoading(next, std::nullopt, kLeaveFade);
}

void JourneyMap::onShowAreaClick() {
    // The show opens only when the step index equals the number of stations; before that a tap is
    // ignored without a message.
    if (journey::stepIndex() != journey::kStationCount) {
        return;
    }
    // Number 0 stands for the show, as the stations count from 1.
    journey::SceneFactory show = journey::sceneFor(0);
    if (!show) {
        engine::log("map: the show scene is not built yet");
        return;
    }
    map_navigation::leaveThroughLoading(show, std::nullopt, 0.0f);
}

void JourneyMap::onHome() {
    journey::SceneFactory home = map_navigation::homeScene();
    if (!home) {
        engine::log("map: the home scene is not built yet");
        return;
    }
    // Going home passes an ad type to the loading step, while opening a station or the show passes
    // none.
    map_navigation::leaveThroughLoading(home, std::string("Interstitial"), kLeaveFade);
}

void JourneyMap::onReset() {
    // The answer comes later, when the map may be gone, so the alert gets a weak pointer.
    std::weak_ptr<JourneyMap> self = std::static_pointer_cast<JourneyMap>(shared_from_this());
    Utils::sharedUtils().startAlertView("", kResetMessage, "Yes", "Cancel",
                                        [self](const std::string& answer) {
                                            auto map = self.lock();
                                            // Only a yes resets the journey; any other answer
                                            // leaves progress and map as they are.
                                            if (!map || answer != "alertViewYes") {
                                                return;
                                            }
                                            // Must come before the reload, which reads the step
                                            // index. If that is then 0, every station is
                                            // deselected and the car drives from where it stands
                                            // to station 1, or does so after the drive under way.
                                            journey::resetProgress();
                                            map->reloadStationState();
                                        });
}
