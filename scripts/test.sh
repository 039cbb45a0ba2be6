#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets everything up on a Debian 12 machine, builds, and runs every test, quick tier first:
#   1. the shipped build (Release, warnings as errors): the quick tests, seconds;
#   2. the quick tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. a bounded run of the libFuzzer target for the number conversions;
#   4. the slow tests of the shipped build: every 32-bit value, the package (lintian too), the
#      program on a virtual display, a press under memcheck, the release files built twice and
#      compared byte for byte (scripts/reproduce.sh);
#   5. the Windows stage (scripts/test_windows.sh): the program, its tests, the installer and the
#      zip cross-built with MinGW-w64; the tests under Wine on a virtual display, a build signed
#      with a throw-away certificate (scripts/sign_test.sh); the installer installed, started and
#      uninstalled silently.
# While working, `ctest --preset quick` after `cmake --build --preset release` is enough.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
# The job counts: CMake's and CTest's own variables when set, else every core.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$build_jobs CTEST_PARALLEL_LEVEL=$test_jobs
# Qt wants a private runtime folder: the caller's, or one made for this run and removed after it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime_dir=$(mktemp -d)
    trap 'rm -rf "$runtime_dir"' EXIT
    export XDG_RUNTIME_DIR=$runtime_dir
fi
source scripts/user_menus.sh
remember_user_menus

# Each stage is announced with the time the run has taken so far.
started=$SECONDS
stage() {
    printf '== %s (at %d s)\n' "$1" $((SECONDS - started))
}

stage "Release build"
cmake --preset release
cmake --build --preset release

stage "Quick tests of the shipped build"
ctest --preset quick

stage "Sanitizer build and its quick tests"
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

stage "Fuzzing the number conversions for 45 s"
cmake --preset fuzz
cmake --build --preset fuzz
scripts/fuzz.sh 45

stage "Slow tests of the shipped build"
ctest --preset slow

stage "The Windows program: cross-built, tested under Wine, installed and uninstalled"
scripts/test_windows.sh

check_user_menus
stage "Done: every stage passed"
