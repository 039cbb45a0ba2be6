#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the release files reproduce: builds them twice from clean clones of one commit, in
# two scratch folders of different names, the second build starting at least a minute after the
# first, and compares them byte for byte: the .deb, both tirval.exe, the zips, the installer and
# the two SHA256SUMS. Prints each file's size and SHA-256. Exits non-zero when any file differs. The
# scratch folders are removed afterwards, on success and on failure.
# Usage: scripts/reproduce.sh [COMMIT]   (HEAD when not given; uncommitted changes are not built)
#   REPRODUCE_GAP=SECONDS  the least time between the two builds' starts (60)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package windows
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
gap=${REPRODUCE_GAP:-60}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT


build_in() {
    local dir=$1 log=$1.log
    git clone -q --no-checkout "$PWD" "$dir"
    git -C "$dir" checkout -q --detach "$commit"
    if ! (cd "$dir" &&
          cmake --preset release && cmake --build --preset release --target tirval -j 8 &&
          cpack --preset release &&
          cmake --preset windows32 && cmake --build --preset windows32 --target tirval -j 8 &&
          cpack --preset windows32 &&
          cmake --preset windows && cmake --build --preset windows --target tirval -j 8 &&
          cpack --preset windows) >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "reproduce: the build in $(basename "$dir") failed" >&2
        exit 1
    fi
}

echo "reproduce: commit $commit"
start=$(date +%s)
build_in "$scratch/first"
wait_left=$((start + gap - $(date +%s)))
[ "$wait_left" -le 0 ] || sleep "$wait_left"
build_in "$scratch/second-build"

# The packages that each SHA256SUMS names, the two SHA256SUMS and the Windows program.
files=()
for dir in build build-windows; do
    files+=($(sed "s|^[0-9a-f]*  |$dir/|" "$scratch/first/$dir/SHA256SUMS") "$dir/SHA256SUMS")
done
files+=(build-windows/app/tirval.exe build-windows32/app/tirval.exe)
status=0
for f in "${files[@]}"; do
    a=$scratch/first/$f b=$scratch/second-build/$f
    printf '%9d  %s  first/%s\n' "$(stat -c %s "$a")" "$(sha256sum <"$a" | cut -d' ' -f1)" "$f"
    printf '%9d  %s  second-build/%s\n' "$(stat -c %s "$b")" "$(sha256sum <"$b" | cut -d' ' -f1)" "$f"
    if ! cmp -s "$a" "$b"; then
        echo "reproduce: $f differs; first bytes that differ (offset, first, second):" >&2
        cmp -l "$a" "$b" | head -n 10 >&2 || true
        status=1
    fi
done
if [ "$status" -eq 0 ]; then
    echo "reproduce: both builds gave the same bytes"
fi
exit "$status"
