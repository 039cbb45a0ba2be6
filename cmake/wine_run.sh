#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a cross-built Windows program under Wine, quietly, and passes its exit code on.
# The caller chooses the prefix (WINEPREFIX) and the display (DISPLAY).
WINEDEBUG=${WINEDEBUG:--all}
export WINEDEBUG
exec wine "$@"
