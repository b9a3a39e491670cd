#!/usr/bin/env bash
# Runs every libFuzzer target (or the named ones) for SECONDS each, JOBS at a time, from the
# seeds and the kept regression cases. A target that finds a crash, a hang or a leak fails the
# run, and its input is copied to tests/fuzz/regressions/<target>/ to be kept.
# Prints the executions of each target.
# Usage: tools/fuzz/run.sh FUZZ_BUILD RESOURCES SECONDS JOBS [TARGET...]
set -uo pipefail
build=$1 resources=$2 seconds=$3 jobs=$4
shift 4
repo=$(cd "$(dirname "$0")/../.." && pwd)
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    targets=(plist atlas particle pvr_ccz image app_csv more_games store replay)
fi
work=$build/fuzz-run
"$repo/tools/fuzz/seeds.sh" "$resources" "$work/seeds"

run_one() {
    local t=$1
    local corpus=$work/corpus/$t artifacts=$work/artifacts/$t
    mkdir -p "$corpus" "$artifacts"
    rm -f "$artifacts"/*
    # A fixed seed and one process: the same binary explores the same way each run.
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/tests/fuzz/fuzz_$t" -seed=1 -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$corpus" "$work/seeds/$t" "$repo/tests/fuzz/regressions/$t" >"$work/$t.log" 2>&1
    local rc=$?
    local execs
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log" | tail -n 1)
    if [[ $rc -ne 0 ]] || ls "$artifacts"/* >/dev/null 2>&1; then
        mkdir -p "$repo/tests/fuzz/regressions/$t"
        cp "$artifacts"/* "$repo/tests/fuzz/regressions/$t/" 2>/dev/null
        echo "fuzz $t: FAILED (exit $rc, ${execs:-?} execs); see $work/$t.log, input kept in tests/fuzz/regressions/$t/"
        return 1
    fi
    echo "fuzz $t: ok, ${execs:-?} execs in ${seconds} s"
}
export -f run_one
export work build seconds repo

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
