#pragma once

// JourneyMap: the root layer of the journey map scene. It holds the park layer (road, areas,
// stations, trees, animals, clouds, the car and the burst emitter) and the menu bar, and runs
// the journey: on entering it brings the stations up to date with the stored progress and
// drives the car to the next station; a tap on a tappable station drives the car there and
// opens the station's level.

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "toolkit/button_layer.h"
#include "toolkit/layer.h"
#include "toolkit/menu_layer.h"
#include "toolkit/sprite_layer.h"

namespace engine {
class Animation;
class ParticleSystem;
class Sprite;
struct SpriteFrame;
}  // namespace engine

class JourneyMap : public Layer {
  public:
    // Builds the whole map (the scene adds it as its only child).
    static std::shared_ptr<JourneyMap> create();
    JourneyMap();

    // The station the car stands at, and whether it is driving.
    int _carLocation = 1;
    bool _carRunLock = false;

    // Sets every station from the stored progress and drives the car to the next station.
    void reloadStationState();
    // Drives the car from one station to another along the road; `arrival` runs when it got
    // there. Ignored (arrival never runs) while the car drives.
    void carRun(int fromStation, int toStation, const std::function<void()>& arrival = {});

    // Handlers of the stations, the show area and the menu bar.
    void onStationClick(int station);
    void onShowAreaClick();
    void onHome();
    void onReset();
    // What a station does once the car is there: opens its level through the loading scene.
    void stationClickCallBack(int station);

    // Parts of the map.
    const std::shared_ptr<Layer>& mapLayer() const { return _mapLayer; }
    const std::shared_ptr<MenuLayer>& menuBar() const { return _menu; }
    std::shared_ptr<ButtonLayer> station(int number) const;
    bool isStationSelected(int number) const;
    const std::shared_ptr<ButtonLayer>& showArea() const { return _showArea; }
    const std::shared_ptr<engine::Sprite>& car() const { return _car; }
    const std::shared_ptr<engine::ParticleSystem>& finishEmitter() const { return _finishEmitter; }
    const std::vector<std::shared_ptr<SpriteLayer>>& clouds() const { return _clouds; }
    const std::vector<std::shared_ptr<SpriteLayer>>& animals() const { return _animals; }

    void onEnter() override;
    void onExit() override;

  private:
    void build();
    void buildBackground();
    void buildMenuBar();
    void buildParkLayer();
    void buildClouds();
    void buildAnimals();
    void buildCar();
    void setStationSelected(int number, bool selected);
    void arriveAtCurrentStation(int next);
    void startAnimalIdles();
    void driftCloud(SpriteLayer& cloud);
    void startLegAnimation(int variant);
    void stopLegAnimation();

    std::shared_ptr<Layer> _mapLayer;
    std::shared_ptr<MenuLayer> _menu;
    std::shared_ptr<ButtonLayer> _showArea;
    std::shared_ptr<engine::Sprite> _car;
    std::shared_ptr<engine::Sprite> _brother;
    std::shared_ptr<engine::ParticleSystem> _finishEmitter;
    std::vector<std::shared_ptr<SpriteLayer>> _clouds;
    std::vector<std::shared_ptr<SpriteLayer>> _animals;
    // Idle frames 1 to 3 of each animal, in the order of the animal table.
    std::vector<std::array<std::shared_ptr<engine::SpriteFrame>, 3>> _animalFrames;
    // The car's and the brother's driving frames, by variant 1 and 2.
    std::array<std::shared_ptr<engine::Animation>, 2> _sisterAnimations;
    std::array<std::shared_ptr<engine::Animation>, 2> _brotherAnimations;
    // A reset asked for while the car drives is carried out when the drive ends.
    bool _reloadAfterDrive = false;
    std::mt19937 _random;
};
