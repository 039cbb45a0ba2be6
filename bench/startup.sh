#!/usr/bin/env bash
# Start-up of the program against a bare Qt window on a virtual display.
# Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-21}
display=:$((500 + RANDOM % 300))
Xvfb "$display" -screen 0 1024x640x24 -br -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display "$build/bench/startup_bench" "$build/app/tirval" "$build/bench/bare_window" "$runs"
