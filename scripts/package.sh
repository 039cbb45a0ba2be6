#!/usr/bin/env bash
# Sets everything up on Debian 12, builds, and makes the Debian package in build/.
# Install it with: sudo apt install ./build/tirval_1.00_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target tirval
(cd build && cpack -G DEB)
