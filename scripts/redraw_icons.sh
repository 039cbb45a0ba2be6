#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the application icon's drawing, packaging/icons/tirval.svg, again with tools/make_icon
# and writes the PNGs (16 to 256 pixels) and tirval.ico over the committed ones in
# packaging/icons: run it after changing the drawing, look at them, then commit them. The .ico
# also takes the three images drawn by hand for two and sixteen colours (tirval-32-2.xpm,
# tirval-32-16.xpm, tirval-16-16.xpm, text that any editor changes): run it after changing one of
# them too. Builds make_icon in the release tree (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target redraw_icons
ls -l packaging/icons
