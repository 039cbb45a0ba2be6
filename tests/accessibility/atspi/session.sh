# SPDX-License-Identifier: MIT
# Sourced by the screen-reader checks. run_in_private_session SCRIPT ARGS... runs the script
# again inside a private D-Bus session (dbus-run-session) whose home and configuration, data,
# cache and runtime folders are a scratch folder, SESSION_SCRATCH inside (the bus and every
# service it starts, dconf's among them, write there and not into the user's home), removes that
# folder afterwards and exits with the script's status; inside the session it returns at once.
# start_accessible_program BUILD starts Xvfb, the accessibility bus and the built program with
# Qt's AT-SPI bridge on, and gives the program's window the keyboard focus (there is no window
# manager); it sets PROGRAM_PID and WINDOW_ID. stop_accessible_program ends what it started and
# removes the runtime folder it made, when the caller had none.
# shellcheck source=../../../scripts/lib/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/virtual_display.sh"

run_in_private_session() {
    [ -z "${SESSION_SCRATCH:-}" ] || return 0
    local scratch status=0
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -m 700 "$scratch/run"
    HOME=$scratch XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
        XDG_CACHE_HOME=$scratch/cache SESSION_SCRATCH=$scratch dbus-run-session -- "$@" || status=$?
    exit "$status"
}

stop_accessible_program() {
    local pid
    for pid in ${PROGRAM_PID:-} ${BUS_PID:-} ${XVFB_PID:-}; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [ -n "${accessible_runtime_dir:-}" ]; then
        rm -rf "$accessible_runtime_dir"
        accessible_runtime_dir=""
    fi
}

start_accessible_program() {
    local build=$1
    start_virtual_display
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    BUS_PID=$!
    export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        accessible_runtime_dir=$(mktemp -d)
        export XDG_RUNTIME_DIR=$accessible_runtime_dir
    fi
    # The bus is waited for, however long a busy machine takes, within a minute: a program started
    # before it answers has no accessibility bridge, and a screen reader would find nothing.
    local bus_up=""
    for _ in $(seq 600); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1; then
            bus_up=yes
            break
        fi
        kill -0 "$BUS_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$bus_up" ]; then
        if kill -0 "$BUS_PID" 2>/dev/null; then
            echo "the accessibility bus did not answer within a minute (its launcher runs)" >&2
        else
            echo "the accessibility bus launcher ended before the bus answered" >&2
        fi
        return 1
    fi
    "$build/app/tirval" &
    PROGRAM_PID=$!
    WINDOW_ID=""
    for _ in $(seq 600); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || { echo "the program did not stay up" >&2; return 1; }
        WINDOW_ID=$(xdotool search --onlyvisible --name '^Тирвал — ' 2>/dev/null | head -n 1 || true)
        [ -n "$WINDOW_ID" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW_ID" ] || { echo "no window appeared" >&2; return 1; }
    xdotool windowfocus --sync "$WINDOW_ID"
    export WINDOW_ID
}
