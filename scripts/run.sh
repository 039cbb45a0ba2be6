#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up on a Debian 12 desktop what building and starting the program need, builds the shipped
# build (the release preset, in build/) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake --preset release
cmake --build --preset release --target tirval
exec build/app/tirval
