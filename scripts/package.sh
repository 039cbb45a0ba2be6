#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up on Debian 12 what building and packaging need, builds the shipped build (the release
# preset, in build/) and makes the Debian package there with CPack and, in a clone, the release
# tarball tirval-1.00.tar.gz beside it (the dist target), and their checksums in
# build/SHA256SUMS-linux.
# Install it with: sudo apt install ./build/tirval_1.00_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh package
cmake --preset release
cmake --build --preset release --target tirval
cpack --preset release
# A tree unpacked from the tarball has no history to make it again from.
if [ -e .git ]; then
    cmake --build --preset release --target dist
fi
cat build/SHA256SUMS-linux
