#!/bin/sh
# Rewrites station3-*.replay here (one per device class; Android plays the iPhone-5 one on every
# frame) with the recorder tests/care/recorder/record_station3.cpp: the sister's level played on
# the fixed-step director by the scenario fixture (tests/care/level3_fixture.h), its touches
# recorded with their game times and put after the taps that lead from the home screen through
# the map to station 3. Then
# writes the level's screenshot scripts of docs/screenshots/scripts (sister-start-DEVICE and
# sister-ticked-DEVICE): each replay up to its picture, for `make screenshots`.
#
#   tests/care/data/make_station3_replays.sh [BUILD]      # BUILD defaults to build
set -eu
build=${1:-build}
"$build/tests/care/record_station3" >/dev/null

here=$(dirname "$0")
shots=$here/../../../docs/screenshots/scripts
for device in iphone4 iphone5 ipad; do
    for picture in start ticked; do
        case $picture in
        start) what="The sister's level (station 3) once its story card has closed, from a journey at station 2." ;;
        ticked) what="The sister's level 1 s after its fifth task ticked, before the pass popup." ;;
        esac
        {
            echo "# $what"
            echo "#! --device $device"
            echo '#! store {"STEP_INDEX": 2, "CAR_POSTITION": 2}'
            echo "# Made by tests/care/data/make_station3_replays.sh."
            # The replay's lines up to its picture, which becomes the runner's $SHOT.
            awk -v shot="screenshot $picture.png" '
                /^#/ { next }
                index($0, shot) { sub(/screenshot .*/, "screenshot $SHOT"); print; exit }
                !/ screenshot / { print }' "$here/station3-$device.replay"
        } >"$shots/sister-$picture-$device.replay"
    done
done
