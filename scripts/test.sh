#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets everything up on a Debian 12 machine, builds, and runs every test, quick tier first:
#   1. the shipped build (Release, warnings as errors): the quick tests, seconds;
#   2. the quick tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. a bounded run of the libFuzzer target for the number conversions;
#   4. the slow tests of the shipped build: every 32-bit value, the package (lintian too), the
#      program on a virtual display, a press under memcheck, the release files built twice and
#      compared byte for byte (scripts/reproduce.sh);
#   5. the Windows stage (scripts/test_windows.sh): the 64- and 32-bit programs, their tests, the
#      installer and the zips cross-built with MinGW-w64; the tests under Wine on a virtual
#      display, the 32-bit ones in a 32-bit prefix, a build signed with a throw-away certificate
#      (scripts/sign_test.sh); the installer installed, started and uninstalled in both kinds of
#      prefix.
# While working, `ctest --preset quick` after `cmake --build --preset release` is enough.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
jobs=$(nproc)
# Qt wants a private runtime folder: the caller's, or one made for this run and removed after it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime_dir=$(mktemp -d)
    trap 'rm -rf "$runtime_dir"' EXIT
    export XDG_RUNTIME_DIR=$runtime_dir
fi

echo "== Release build"
cmake --preset release
cmake --build --preset release -j "$jobs"

echo "== Quick tests of the shipped build"
ctest --preset quick -j "$jobs"

echo "== Sanitizer build and its quick tests"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

echo "== Fuzzing the number conversions for 45 s"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
scripts/fuzz.sh 45

echo "== Slow tests of the shipped build"
ctest --preset slow -j "$jobs"

echo "== The Windows program: cross-built, tested under Wine, installed and uninstalled"
scripts/test_windows.sh
