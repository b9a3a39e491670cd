#!/usr/bin/env bash
# Plays random touches headless on the player of BUILD (the sanitizer build), one run per device
# class and platform, JOBS at a time, and checks each: no sanitizer report, no crash, and no
# freeze (a scene that takes no touch for 60 s of game time while touches arrive). A run is a
# row of segments (segment.py) of up to SEGMENT_SECONDS of random touches each, every one started
# in front of another station (a care level played through its last task first, so that its
# ending comes under the touches) or on the finished journey; each run starts the row at another
# station. Prints the scenes each run reached. Logs stay in BUILD/monkey/.
# Usage: tools/monkey/run.sh BUILD RESOURCES SECONDS JOBS SEED [DEVICE:PLATFORM...]
set -uo pipefail
build=$1 resources=$2 seconds=$3 jobs=$4 seed=$5
shift 5
repo=$(cd "$(dirname "$0")/../.." && pwd)
runs=("$@")
if [[ ${#runs[@]} -eq 0 ]]; then
    for device in iphone4 iphone5 ipad; do
        for platform in desktop ios android; do
            runs+=("$device:$platform")
        done
    done
fi
work=$build/monkey
mkdir -p "$work"
# Debian's interpreter, as the Makefile and the tests use; a python3 earlier on PATH may differ.
python=$(command -v /usr/bin/python3 || command -v python3)
# The game's own chance fixed too, where the player offers it.
game_seed_option=
if "$build/src/app/safari" --help 2>&1 | grep -q -- '--seed'; then
    game_seed_option="--seed $seed"
fi

# Where the segments of a run start, in turn: stations 1 to 10, then the finished journey (0).
starts=(1 2 3 4 5 6 7 8 9 10 0)
segment_seconds=${SEGMENT_SECONDS:-60}

run_one() {
    local index=${1%%:*} rest=${1#*:}
    local device=${rest%%:*} platform=${rest##*:}
    local name=$device-$platform
    local dir=$work/$name
    rm -rf "$dir"
    mkdir -p "$dir/writable"
    # Each segment writes the store it starts from; the looks saved stay for the show.
    local played=0 segment=0 rc=0
    : >"$dir/log.txt"
    while awk -v p="$played" -v s="$seconds" 'BEGIN { exit !(p < s - 0.5) }'; do
        local left station
        left=$(awk -v p="$played" -v s="$seconds" -v m="$segment_seconds" \
            'BEGIN { l = s - p; printf "%.3f", l < m ? l : m }')
        station=${starts[$(((index + segment) % ${#starts[@]}))]}
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SDL_AUDIODRIVER=dummy \
            "$python" "$repo/tools/monkey/segment.py" --player "$build/src/app/safari" \
            --device "$device" --platform "$platform" --writable "$dir/writable" \
            --station "$station" --seconds "$left" --seed "$((seed * 1000 + segment))" \
            --log "$dir/log.txt" -- --mute $game_seed_option --resources "$resources" \
            --more-games-url "http://127.0.0.1:9/" >>"$dir/segments.txt" 2>&1
        rc=$?
        if [[ $rc -ne 0 && $rc -ne 1 ]]; then
            break
        fi
        local done_at
        done_at=$(sed -n 's/^segment: station [0-9]* played \([0-9.]*\) s$/\1/p' \
            "$dir/segments.txt" | tail -n 1)
        # A segment that plays no time at all still counts, so the run always ends.
        played=$(awk -v p="$played" -v d="${done_at:-0}" \
            'BEGIN { printf "%.3f", p + (d > 1 ? d : 1) }')
        segment=$((segment + 1))
        if [[ $segment -ge 200 ]]; then
            break
        fi
    done
    "$python" "$repo/tools/monkey/check.py" "$name" "$rc" "$dir/log.txt" "$dir/segments.txt"
}
export -f run_one
export work build seconds seed repo resources python segment_seconds
export game_seed_option
export starts_list="${starts[*]}"

for i in "${!runs[@]}"; do
    printf '%s:%s\n' "$i" "${runs[$i]}"
done | xargs -P "$jobs" -I{} bash -c 'starts=($starts_list); run_one {}'
