# SPDX-License-Identifier: MIT
# Sourced by the scripts that run Windows programs: start_wine_prefix [win32|win64] makes a Wine
# prefix of its own in a scratch folder, 64-bit (it runs both kinds of program) unless told win32
# (a 32-bit Windows, where only 32-bit programs run), exports WINEPREFIX, starts one wineserver for
# it and initialises it; stop_wine_prefix stops that server and removes the prefix (nothing when
# none was started).
# Only the prefix made here is ever removed, never one the caller's environment names. Wine's
# menu builder is off, so that the shortcuts made in the prefix put no entries or icons into the
# user's own desktop menus (~/.local/share, ~/.config/menus).
scratch_wine_prefix=""
start_wine_prefix() {
    scratch_wine_prefix=$(mktemp -d)
    WINEPREFIX=$scratch_wine_prefix
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # The kind is the prefix's from its making on, for the server as for the programs.
    local arch=${1:-win64}
    WINEARCH=$arch wineserver -p  # one server for the whole run, stopped by stop_wine_prefix
    WINEARCH=$arch wineboot -i >/dev/null 2>&1
    # Windows of their own, as without a window manager Wine would wait on each one it hides.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
}

stop_wine_prefix() {
    [ -n "$scratch_wine_prefix" ] || return 0
    WINEPREFIX=$scratch_wine_prefix wineserver -k 2>/dev/null || true
    rm -rf "$scratch_wine_prefix"
    scratch_wine_prefix=""
}
