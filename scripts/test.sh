#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets everything up on a Debian 12 machine, builds, and runs every test, quick tier first:
#   1. the shipped build (Release, warnings as errors) and its quick tests, seconds;
#   then, side by side, each stage beside the first with its output in build/stage-logs/:
#      the quick tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#      the libFuzzer target for the number conversions, a bounded run;
#      the Windows stage (scripts/test_windows.sh): the 64- and 32-bit programs, their tests, the
#      installer and the zips cross-built with MinGW-w64; the tests under Wine on virtual
#      displays, the 32-bit ones in 32-bit prefixes, a build signed with a throw-away certificate
#      (tests/release/windows/sign_test.sh); the installer installed, started and uninstalled in
#      both kinds of prefix;
#   2. the slow tests of the shipped build: every 32-bit value, the package (lintian too), the
#      program on a virtual display, the screen-reader checks, a press under memcheck, the release
#      files built twice and compared byte for byte (tests/release/reproduce.sh).
# Jobs: CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL when set, else one per core.
# While working, `ctest --preset quick` after `cmake --build --preset release` is enough.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
# The job counts: CMake's and CTest's own variables when set, else every core.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$build_jobs CTEST_PARALLEL_LEVEL=$test_jobs
# Qt wants a private runtime folder: the caller's, or one made for this run and removed after it.
runtime_dir=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime_dir=$(mktemp -d)
    trap 'rm -rf "$runtime_dir"' EXIT
    export XDG_RUNTIME_DIR=$runtime_dir
fi
source scripts/lib/user_menus.sh
remember_user_menus

# Each stage is announced with the time the run has taken so far.
started=$SECONDS
stage() {
    printf '== %s (at %d s)\n' "$1" $((SECONDS - started))
}

# Stages that share nothing with the Linux tree's run beside it, each in a process group of its
# own with its output in a log, which is printed when the stage is over; a run that ends early
# ends them too.
logs=build/stage-logs
lane_pids=()
lane_names=()
start_lane() {
    local name=$1
    shift
    stage "$name: started beside the others, output in $logs/$name.log"
    setsid "$@" >"$logs/$name.log" 2>&1 &
    lane_pids+=($!)
    lane_names+=("$name")
}
end_lanes() {
    local pid
    for pid in "${lane_pids[@]}"; do
        kill -TERM -- "-$pid" 2>/dev/null || true
    done
    [ -z "${runtime_dir:-}" ] || rm -rf "$runtime_dir"
}
trap end_lanes EXIT
wait_lanes() {
    local i status=0
    for i in "${!lane_pids[@]}"; do
        if wait "${lane_pids[$i]}"; then
            stage "${lane_names[$i]}: passed"
        else
            status=1
            stage "${lane_names[$i]}: FAILED"
        fi
        cat "$logs/${lane_names[$i]}.log"
    done
    lane_pids=()
    return "$status"
}

stage "Release build"
cmake --preset release
cmake --build --preset release

stage "Quick tests of the shipped build"
ctest --preset quick

mkdir -p "$logs"
start_lane sanitizer bash -c 'cmake --preset sanitize && cmake --build --preset sanitize && ctest --preset sanitize'
start_lane fuzz bash -c 'cmake --preset fuzz && cmake --build --preset fuzz && scripts/fuzz.sh 45'
start_lane windows scripts/test_windows.sh

stage "Slow tests of the shipped build"
ctest --preset slow

stage "Waiting for the stages beside: the sanitizers, the fuzzer, the Windows program"
wait_lanes

check_user_menus
stage "Done: every stage passed"
