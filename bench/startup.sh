#!/usr/bin/env bash
# Start-up of the program against a bare Qt window on a virtual display.
# Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-21}
source "$(dirname "$0")/../scripts/virtual_display.sh"
start_virtual_display -br
xvfb=$XVFB_PID
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
"$build/bench/startup_bench" "$build/app/tirval" "$build/bench/bare_window" "$runs"
