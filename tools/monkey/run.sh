#!/usr/bin/env bash
# Plays monkey scripts headless on the player of BUILD (the sanitizer build), one run per device
# class and platform, JOBS at a time, and checks each: no sanitizer report, no crash, and no
# freeze (a scene that takes no touch for 60 s of game time while touches arrive). Prints the
# scenes each run reached. Failing runs keep their script and log in BUILD/monkey/.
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

run_one() {
    local device=${1%%:*} platform=${1##*:}
    local name=$device-$platform
    local dir=$work/$name
    rm -rf "$dir"
    mkdir -p "$dir/writable"
    # The whole journey done, the car at station 1: every station (and so every level the game
    # has) can be opened from the map.
    printf '{"CAR_POSTITION": 1, "STEP_INDEX": 10}\n' >"$dir/writable/keyvalues.json"
    # The game may end itself (the back key's quit on Android): the child starts it again,
    # with what it stored, until the run's game time is played.
    local played=0 segment=0 rc=0
    : >"$dir/log.txt"
    while awk -v p="$played" -v s="$seconds" 'BEGIN { exit !(p < s - 0.5) }'; do
        local left
        left=$(awk -v p="$played" -v s="$seconds" 'BEGIN { printf "%.3f", s - p }')
        "$python" "$repo/tools/monkey/monkey.py" --seed "$((seed * 1000 + segment))" \
            --seconds "$left" --device "$device" --platform "$platform" >"$dir/run-$segment.replay"
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SDL_AUDIODRIVER=dummy \
            "$build/src/app/safari" --headless --mute --device "$device" --platform "$platform" \
            $game_seed_option \
            --writable "$dir/writable" --resources "$resources" \
            --more-games-url "http://127.0.0.1:9/" --script "$dir/run-$segment.replay" \
            >>"$dir/log.txt" 2>&1
        rc=$?
        if [[ $rc -ne 0 && $rc -ne 1 ]]; then
            break
        fi
        local done_at
        done_at=$(sed -n 's/^replay: finished at \([0-9.]*\) seconds.*/\1/p' "$dir/log.txt" | tail -n 1)
        played=$(awk -v p="$played" -v d="${done_at:-0}" 'BEGIN { printf "%.3f", p + d }')
        segment=$((segment + 1))
        if [[ $segment -ge 200 ]]; then
            break
        fi
    done
    "$python" "$repo/tools/monkey/check.py" "$name" "$rc" "$dir/log.txt"
}
export -f run_one
export work build seconds seed repo resources python
export game_seed_option

printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
