#!/bin/sh
# Rewrites station3-*.replay here: the sister's level played on the fixed-step director by the
# scenario fixture (tests/care/level3_fixture.h), its touches recorded with their game times
# and put after the taps that lead from the home screen through the map to station 3.
#
#   tests/care/data/make_station3_replays.sh [BUILD]      # BUILD defaults to build
set -eu
build=${1:-build}
"$build/tests/care/tests_care" --gtest_also_run_disabled_tests \
    --gtest_filter='DeviceClasses/Station3RecordTest.*' >/dev/null
