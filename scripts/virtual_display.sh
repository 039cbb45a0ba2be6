# Sourced by the scripts that need an X display: start_virtual_display [Xvfb options] starts Xvfb
# on a free display number, exports DISPLAY and sets XVFB_PID; the caller stops it.
start_virtual_display() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x640x24 -noreset -nolisten tcp "$@" 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=:$number
}
