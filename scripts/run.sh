#!/usr/bin/env bash
# Sets everything up on a Debian 12 desktop, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target tirval
exec build/app/tirval
