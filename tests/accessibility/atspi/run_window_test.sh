#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The AT-SPI test of the window: a private D-Bus session, Xvfb, the accessibility bus and the
# built program, read by pyatspi from Debian's Python.
# Usage: tests/accessibility/atspi/run_window_test.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../../build}" && pwd)
source "$here/session.sh"
run_in_private_session "$0" "$build"
trap stop_accessible_program EXIT
start_accessible_program "$build"
export PROGRAM_PID CLIPBOARD_OWNER=$build/tests/frontend/qt/x11_clipboard_owner
/usr/bin/python3 "$here/window_test.py"
