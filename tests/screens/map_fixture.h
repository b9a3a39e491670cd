#pragma once

// The journey map on the screen harness: levels and the show scene are stand-ins that count
// how often they were built.

#include <map>

#include "engine/particle_system.h"
#include "map_harness.h"
#include "screens/journey_map.h"
#include "screens/journey_road.h"
#include "screens/loading_layer.h"
#include "screens/scene_map.h"
#include "screens/station_table.h"

namespace map_test {

class MapTest : public MapHarnessTest {
  protected:
    void SetUp() override {
        MapHarnessTest::SetUp();
        journey::setSceneProvider([this](int station) -> journey::SceneFactory {
            return [this, station] {
                ++built[station];
                auto scene = engine::Scene::create();
                scene->setTag(kStandInTag + station);
                return scene;
            };
        });
    }
    void TearDown() override {
        current.reset();
        journey::setSceneProvider(nullptr);
        MapHarnessTest::TearDown();
    }

    // Builds a new map scene and makes it the running scene (entering it).
    JourneyMap& enterMap() {
        auto& director = engine::Director::getInstance();
        auto scene = scene_map::create();
        if (director.getRunningScene()) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        current = std::dynamic_pointer_cast<JourneyMap>(scene->getChildren().front());
        step(1);
        return map();
    }
    // The map entered last (it may have been left since).
    JourneyMap& map() { return *current; }
    // The tag of the running scene: a stand-in level's or 0.
    int runningStandIn() const {
        auto scene = engine::Director::getInstance().getRunningScene();
        return scene && scene->getTag() >= kStandInTag ? scene->getTag() - kStandInTag : -1;
    }

    // Whether the running scene is a loading scene.
    static bool isLoadingScene() {
        auto scene = engine::Director::getInstance().getRunningScene();
        return scene && !scene->getChildren().empty() &&
               dynamic_cast<Loading*>(scene->getChildren().front().get()) != nullptr;
    }
    // The running loading scene's layer, or null.
    static Loading* loadingLayer() {
        auto scene = engine::Director::getInstance().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<Loading*>(scene->getChildren().front().get())
                   : nullptr;
    }
    // Long enough for a loading scene that waits for no advertisement.
    void stepThroughLoading() { stepSeconds(2.0f); }

    engine::Vec2 carPosition() { return map().car()->getPosition(); }
    static engine::Vec2 pointOf(int station) {
        return journey::pathPoint(journey::stationPathPoint(station)).position;
    }
    engine::Vec2 stationOnScreen(int station) { return worldCentre(*map().station(station)); }
    void tapStation(int station) {
        tap(stationOnScreen(station));
        stepSeconds(0.25f);  // the press animation clicks at its end
    }
    // Seconds of a drive between two stations, the pauses included.
    static float driveSeconds(int from, int to) {
        float total = 0;
        for (int leg :
             journey::legsBetween(journey::stationPathPoint(from), journey::stationPathPoint(to))) {
            total += journey::legDuration(leg) + 0.1f;
        }
        return total;
    }
    std::vector<int> selectedStations() {
        std::vector<int> out;
        for (int i = 1; i <= 10; ++i) {
            if (map().isStationSelected(i))
                out.push_back(i);
        }
        return out;
    }
    static std::vector<int> range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i)
            out.push_back(i);
        return out;
    }

    static constexpr int kStandInTag = 5000;
    std::map<int, int> built;
    std::shared_ptr<JourneyMap> current;  // station (0: show scene) -> scenes built
};

}  // namespace map_test
