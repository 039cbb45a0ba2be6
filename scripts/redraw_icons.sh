#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the application icon again with tools/make_icon and writes it over the committed files in
# packaging/icons (tirval.ico, tirval-16.png, tirval-32.png): run it after changing the drawing,
# then commit the icons. Builds make_icon in the release tree (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target redraw_icons
ls -l packaging/icons
