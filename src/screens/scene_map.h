#pragma once

// The journey map scene: the park with its road, ten stations and the car.
//
//   engine::Director::getInstance().replaceScene(scene_map::create());
//
// Every call builds a new scene whose only child is the map's root layer (JourneyMap, in
// screens/journey_map.h). On entering it drives the car on to the next station.

#include <memory>

namespace engine {
class Scene;
}

namespace scene_map {

std::shared_ptr<engine::Scene> create();

}  // namespace scene_map
