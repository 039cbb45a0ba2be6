# SPDX-License-Identifier: MIT
# Sourced by the scripts that need an X display: start_virtual_display [Xvfb options] starts Xvfb
# on a free display number, exports DISPLAY and sets XVFB_PID; the caller stops it.
start_virtual_display() {
    local dir fd number
    # Xvfb tells its display number through a pipe, made in a scratch folder that is removed as
    # soon as both ends are open, whether Xvfb then starts or not.
    dir=$(mktemp -d)
    mkfifo "$dir/display"
    Xvfb -displayfd 3 -screen 0 1024x640x24 -noreset -nolisten tcp "$@" 3>"$dir/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    exec {fd}<"$dir/display"
    rm -rf "$dir"
    if ! read -r number <&"$fd"; then
        exec {fd}<&-
        echo "Xvfb did not start" >&2
        return 1
    fi
    exec {fd}<&-
    export DISPLAY=:$number
}
