// Every screens test sees the map's stations as the game does: the app's station table,
// installed once for the whole suite (fixtures still replace what the stations open).

#include <gtest/gtest.h>

#include "app/station_table.h"

namespace {

class StationsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { app::installStationTable(); }
};

const ::testing::Environment* const kStations =
    ::testing::AddGlobalTestEnvironment(new StationsEnvironment);

}  // namespace
