# SPDX-License-Identifier: MIT
# Sourced by the benchmarks that time programs on a virtual display (startup.sh, press_paint.sh):
# starts the display, gives Qt a private runtime folder when the caller has none, and at exit
# stops the display and the Wine prefix that start_wine_prefix made, if any, and removes the
# runtime folder it made, never one the caller gave.
source scripts/lib/virtual_display.sh
source scripts/lib/wine_prefix.sh
start_virtual_display -br
bench_xvfb=$XVFB_PID
bench_runtime_dir=""
bench_cleanup() {
    stop_wine_prefix
    kill "$bench_xvfb" 2>/dev/null || true
    [ -z "$bench_runtime_dir" ] || rm -rf "$bench_runtime_dir"
}
trap bench_cleanup EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    bench_runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$bench_runtime_dir
fi
