#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the command on a virtual X display of its own, with Qt's xcb platform, and stops the
# display afterwards; exits with the command's status.
# Usage: on_virtual_display.sh COMMAND [ARGS...]
set -uo pipefail
source "$(dirname "$0")/../../../scripts/lib/virtual_display.sh"
start_virtual_display
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
QT_QPA_PLATFORM=xcb "$@"
