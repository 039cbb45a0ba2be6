#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows stage: cross-builds the 32-bit and the 64-bit program, their tests, the installer
# and the zips; runs the tests under Wine on virtual displays, the 64-bit build's in 64-bit
# prefixes and the 32-bit build's in 32-bit ones, compares the programs' formula and number-text
# digests with the Linux build's, and tries the installer and the uninstaller in each kind of
# prefix (tests/release/windows/installer_test.sh). Exits non-zero on any failure. Installs what it needs
# first.
# The tests run in groups side by side, each in a prefix and on a display of its own (so that no
# window of one takes the focus from another): for each kind, the window tests in shares (five
# where there are 15 cores or more, fewer on fewer), the other tests with the digests, and the
# installer; as many groups at once as there are jobs, at least two. The prefixes are copies of
# one of each kind, made while the programs build.
# Usage: scripts/test_windows.sh [--no-installer] [--stop-on-failure] [ctest options]
#   --no-installer     leave out the installer, its test and the zips (for planted faults:
#                      scripts/mutate.sh --windows)
#   --stop-on-failure  end each group at its first test that fails
set -euo pipefail
cd "$(dirname "$0")/.."
installer=true
stop_on_failure=false
while [ $# -gt 0 ]; do
    case $1 in
        --no-installer) installer=false ;;
        --stop-on-failure) stop_on_failure=true ;;
        *) break ;;
    esac
    shift
done
if $stop_on_failure; then set -- --stop-on-failure "$@"; fi
build=build-windows
build32=build-windows32

scripts/setup.sh test-windows

source scripts/lib/virtual_display.sh
source scripts/lib/wine_prefix.sh
source scripts/lib/user_menus.sh
remember_user_menus

logs=$build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
made=$(mktemp -d)
pids=()
forget_made() {  # the prefixes made here, after their copies
    local arch
    for arch in win64 win32; do
        if [ -d "$made/$arch" ]; then forget_wine_server "$made/$arch"; fi
    done
    rm -rf "$made"
}
trap 'kill "${pids[@]}" 2>/dev/null || true; forget_made' EXIT

# One prefix of each kind, made beside the builds.
for arch in win64 win32; do
    make_wine_prefix "$arch" "$made/$arch" >"$logs/prefix-$arch.log" 2>&1 &
    pids+=($!)
done
prefix_pids=("${pids[@]}")

# The Linux build's digest programs, to compare the Windows programs' results with.
[ -f build/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release --target formula_digest_o2 number_text_digest
# The two trees side by side; the installer, packed in the 64-bit tree, holds the 32-bit program
# too, so the packing waits for both.
build_pids=()
for preset in windows32 windows; do
    (cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset") >"$logs/build-$preset.log" 2>&1 &
    build_pids+=($!)
done
pids+=("${build_pids[@]}")
status=0
for i in 0 1; do
    wait "${build_pids[$i]}" || status=1
done
cat "$logs/build-windows32.log" "$logs/build-windows.log"
[ "$status" -eq 0 ] || { echo "Windows build failed" >&2; exit 1; }
if $installer; then
    cpack --preset windows32
    cpack --preset windows
fi
for pid in "${prefix_pids[@]}"; do
    wait "$pid" || { cat "$logs"/prefix-*.log >&2; echo "a Wine prefix could not be made" >&2; exit 1; }
done

linux_digests=$(build/tests/core/formula_digest_o2 && build/tests/platform/number_text_digest)
same_digests() {  # same_digests BUILD: its digest programs under Wine print what the Linux build's do
    local got
    got=$(wine "$1/tests/core/formula_digest_o2.exe" && wine "$1/tests/platform/number_text_digest.exe") || got="(failed)"
    got=$(tr -d '\r' <<<"$got")
    if [ "$got" = "$linux_digests" ]; then
        echo "digests: $1 under Wine, as the Linux build: $(echo $got)"
    else
        echo "digests: FAILED: $1 under Wine printed $(echo $got), the Linux build $(echo $linux_digests)" >&2
        return 1
    fi
}

# in_prefix ARCH COMMAND...: the command in a copy of the kind's prefix, on a display of its own.
in_prefix() {
    local arch=$1
    shift
    (
        start_virtual_display
        xvfb=$XVFB_PID
        trap 'stop_wine_prefix; kill '"$xvfb"' 2>/dev/null || true' EXIT
        start_wine_prefix "$arch" "$made/$arch"
        "$@"
    )
}
# How many groups run at once, and the shares of the window tests: the window tests mostly wait
# on Wine and the X server, so there may be more of them than cores, but not many more.
job_count=${CTEST_PARALLEL_LEVEL:-$(nproc)}
at_once=$(( job_count > 2 ? job_count : 2 ))
shares=$(( job_count / 3 ))
shares=$(( shares < 1 ? 1 : shares > 5 ? 5 : shares ))

# group NAME ARCH COMMAND...: in_prefix in the background once fewer than at_once groups run, its
# output in the group's log and its exit status in NAME.status.
group_names=()
group() {
    local name=$1 arch=$2
    shift 2
    while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do
        wait -n || true
    done
    (
        status=0
        (echo "== $name (a $arch prefix)" && in_prefix "$arch" "$@") >"$logs/$name.log" 2>&1 || status=$?
        echo "$status" >"$logs/$name.status"
    ) &
    pids+=($!)
    group_names+=("$name")
}

# The test programs' cases are listed once, before the groups start: each ctest that finds the
# list older than its program writes it again, and one ctest could read it while another writes.
list_pids=()
in_prefix win64 ctest --preset windows -N >/dev/null &
list_pids+=($!)
in_prefix win32 ctest --preset windows32 -N >/dev/null &
list_pids+=($!)
for pid in "${list_pids[@]}"; do
    wait "$pid" || { echo "the Windows tests could not be listed" >&2; exit 1; }
done

# The Win32 window's own tests (Win32…) and those every front end shares (FrontEnd…): one at a
# time within a share, a process each.
window_tests='^(Win32|FrontEnd)'
other_tests() {  # other_tests PRESET TREE [ctest options]
    local preset=$1 tree=$2 failed=0
    shift 2
    ctest --preset "$preset" -E "$window_tests" -j $(( job_count < 4 ? job_count : 4 )) --no-tests=error "$@" || failed=1
    same_digests "$tree" || failed=1
    return "$failed"
}
for kind in 64 32; do
    if [ "$kind" = 64 ]; then
        preset=windows tree=$build arch=win64
    else
        preset=windows32 tree=$build32 arch=win32
    fi
    for ((share = 1; share <= shares; share++)); do
        group "$kind-bit window tests, share $share of $shares" "$arch" \
            ctest --preset "$preset" -R "$window_tests" -I "$share,,$shares" --no-tests=error "$@"
    done
    if $installer; then
        group "$kind-bit installer and uninstaller" "$arch" tests/release/windows/installer_test.sh "$build" "$build32"
    fi
    group "$kind-bit other tests and digests" "$arch" other_tests "$preset" "$tree" "$@"
done
wait
for name in "${group_names[@]}"; do
    cat "$logs/$name.log"
    if [ "$(cat "$logs/$name.status" 2>/dev/null)" != 0 ]; then
        status=1
        echo "FAILED: $name" >>"$logs/failed"
    fi
done
trap forget_made EXIT
# Nothing of the prefixes may reach the user's own desktop menus.
check_user_menus || status=1
if [ "$status" -ne 0 ]; then
    cat "$logs/failed" >&2 2>/dev/null || true
    echo "Windows tests: some failed, see above" >&2
fi
exit "$status"
