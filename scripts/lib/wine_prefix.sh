# SPDX-License-Identifier: MIT
# Sourced by the scripts that run Windows programs:
#   make_wine_prefix ARCH DIR          makes and initialises a prefix of the kind in DIR (win64,
#                                      which runs both kinds of program, or win32, a 32-bit
#                                      Windows, where only 32-bit programs run), its server ended;
#   start_wine_prefix [ARCH [MADE]]    makes a prefix of its own in a scratch folder (a copy of
#                                      MADE, one that make_wine_prefix made, when given: seconds
#                                      instead of half a minute, its system DLLs linked), exports
#                                      WINEPREFIX and starts one wineserver for it;
#   stop_wine_prefix                   stops that server and removes the prefix (nothing when
#                                      none was started) and what its server left elsewhere;
#   forget_wine_server DIR             removes what DIR's ended server left elsewhere.
# Only a prefix made here is ever removed, never one the caller's environment names. Wine's
# menu builder is off, so that the shortcuts made in the prefix put no entries or icons into the
# user's own desktop menus (~/.local/share, ~/.config/menus).
scratch_wine_prefix=""
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

make_wine_prefix() {
    local arch=$1 dir=$2
    # The kind is the prefix's from its making on, for the server as for the programs. What Wine
    # says is shown only when the making fails (a file, not a pipe: the server it starts keeps
    # the output open).
    local said
    said=$(mktemp)
    if ! WINEPREFIX=$dir WINEARCH=$arch wineboot -i >"$said" 2>&1; then
        cat "$said" >&2
        rm -f "$said"
        echo "wineboot could not make a $arch prefix" >&2
        return 1
    fi
    rm -f "$said"
    # Windows of their own, as without a window manager Wine would wait on each one it hides.
    WINEPREFIX=$dir wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # The server writes the registry out when it ends.
    WINEPREFIX=$dir wineserver -w
}

start_wine_prefix() {
    local arch=${1:-win64} made=${2:-}
    scratch_wine_prefix=$(mktemp -d)
    export WINEPREFIX=$scratch_wine_prefix
    if [ -n "$made" ]; then
        # The system's DLLs, nine tenths of a prefix and never written, are linked, not copied;
        # every other file is a copy of its own.
        cp -al "$made/." "$WINEPREFIX/"
        (cd "$made" && find . -type f ! -path './drive_c/windows/system32/*' ! -path './drive_c/windows/syswow64/*' -print0) |
            (cd "$WINEPREFIX" && xargs -0 -I{} cp -a --remove-destination "$made/{}" "{}")
    else
        make_wine_prefix "$arch" "$WINEPREFIX"
    fi
    WINEARCH=$arch wineserver -p  # one server for the whole run, stopped by stop_wine_prefix
    # Wine's own services start with the server's first programs and stay; started here, with
    # their output nowhere, they hold no pipe of a later program's caller open.
    wineboot >/dev/null 2>&1
}

stop_wine_prefix() {
    [ -n "$scratch_wine_prefix" ] || return 0
    WINEPREFIX=$scratch_wine_prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$scratch_wine_prefix wineserver -w 2>/dev/null || true
    forget_wine_server "$scratch_wine_prefix"
    rm -rf "$scratch_wine_prefix"
    scratch_wine_prefix=""
}

# forget_wine_server PREFIX: removes what the prefix's ended server left in the temporary folder.
# Debian's server keeps its socket and lock in a folder of its own under TMPDIR, named in the
# prefix's file "wineserver" (copies of a prefix share it, each prefix a folder inside), and
# leaves it behind; the shared folder goes once it is empty.
forget_wine_server() {
    local prefix=$1 root
    root=$(cat "$prefix/wineserver" 2>/dev/null) || return 0
    [[ $root =~ ^wine-[A-Za-z0-9]+$ ]] || return 0  # a name the server made, never a path
    root=${TMPDIR:-/tmp}/$root
    rm -rf "$root/$(printf 'server-%s-%x' "$(stat -c %D "$prefix")" "$(stat -c %i "$prefix")")"
    rmdir "$root" 2>/dev/null || true
}
