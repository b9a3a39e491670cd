#pragma once

// A minigame scene running on the fixed-step director, with a host that records the way back
// to the map and raises the stored progress as the journey does.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "minigame_fixture.h"
#include "minigames/common/minigame_common.h"
#include "minigames/common/minigame_layer.h"
#include "minigames/common/minigame_random.h"
#include "screens/journey_progress.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/level_host.h"

namespace minigame_test {

class MinigameTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Repeatable deals: the processor-time source counts up by one per read.
        minigame_random::setProcessorTimeSource([this] { return ++processorTicks; });
    }
    void TearDown() override {
        minigame_random::setProcessorTimeSource({});
        FlowTest::TearDown();
    }

    // The host the app's station table gives `station`: the whack-a-mole stations (4, 8) ask
    // for an interstitial on the way to the map, the memory-card ones (2, 6) for none.
    LevelHost host(int station) {
        return LevelHost{
            .raiseProgress = [](int number) { journey::raiseStepIndex(number); },
            .backToMap = [this](std::optional<std::string> adType) { mapCalls.push_back(adType); },
            .station = station,
            .mapAd = station % 4 == 0 ? MapAd::interstitial : MapAd::none,
        };
    }

    // Runs the scene whose root layer is `layer`.
    void run(const std::shared_ptr<engine::Scene>& scene) {
        engine::Director::getInstance().runWithScene(scene);
        step();
    }

    static std::shared_ptr<MinigameLayer> rootOf(const std::shared_ptr<engine::Scene>& scene) {
        return std::dynamic_pointer_cast<MinigameLayer>(scene->getChildren().front());
    }

    // From the story card to go: the card closes by itself, then the count-down runs.
    double playUntilGo(MinigameLayer& game) {
        return stepUntil([&game] { return game.isRunning(); }, 20.0);
    }

    std::vector<std::optional<std::string>> mapCalls;
    std::uint64_t processorTicks = 1000000;
};

}  // namespace minigame_test
