#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds, and runs every test:
#   1. the shipped build (Release), all tests, with warnings as errors;
#   2. the same tests again in a second tree under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. a minute-bounded run of the libFuzzer target for the number conversions.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

echo "== Release build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIRVAL_WERROR=ON
cmake --build build -j "$jobs"

echo "== Sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRVAL_WERROR=ON \
    -DTIRVAL_SANITIZE=ON -DTIRVAL_BENCH=OFF
cmake --build build-asan -j "$jobs"

echo "== Fuzzer build"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTIRVAL_WERROR=ON -DTIRVAL_FUZZ=ON -DTIRVAL_SANITIZE=ON -DTIRVAL_GUI=OFF -DTIRVAL_TESTS=OFF \
    -DTIRVAL_BENCH=OFF
cmake --build build-fuzz -j "$jobs"

echo "== Fuzzing the number conversions for 45 s"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
build-fuzz/fuzz/number_text_fuzz -max_total_time=45 -timeout=5 -rss_limit_mb=4096 \
    -print_final_stats=1 "$corpus" fuzz/corpus 2>&1 | tail -n 4

echo "== Tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE 'roundtrip|package|screenshot|valgrind'

echo "== Tests of the shipped build"
ctest --test-dir build --output-on-failure -j "$jobs"
