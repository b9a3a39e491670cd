#pragma once

// The station 3 replays (data/station3-DEVICE.replay): the devices they are made for, the
// store they start from and where they lie. The replay test plays them; the recorder
// (recorder/record_station3.cpp, run by data/make_station3_replays.sh) writes them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "care_fixture.h"
#include "engine/math.h"

namespace care_test {

struct ReplayDevice {
    const char* name;  // the player's --device
    DeviceProfile profile;
    engine::Vec2 play;      // the home screen's play button
    engine::Vec2 station3;  // the map's station 3
};

// What the store holds before the run: station 2 done, the car standing there.
inline constexpr const char* kStation3StoreBefore = R"({"STEP_INDEX": 2, "CAR_POSTITION": 2})";

inline std::filesystem::path station3ScriptOf(const ReplayDevice& device) {
    return std::filesystem::path(SAFARI_TEST_DATA) /
           (std::string("station3-") + device.name + ".replay");
}

inline const auto kStation3Devices =
    testing::Values(ReplayDevice{"iphone4", flow_test::kIphone4, {320, 140}, {579, 388}},
                    ReplayDevice{"iphone5", flow_test::kIphone5, {320, 140}, {579, 448}},
                    ReplayDevice{"ipad", flow_test::kIpad, {384, 140}, {679, 379}});

inline std::string station3DeviceName(const testing::TestParamInfo<ReplayDevice>& device) {
    std::string name = device.param.name;
    std::replace(name.begin(), name.end(), '-', '_');  // a test name has no dashes
    return name;
}

}  // namespace care_test
