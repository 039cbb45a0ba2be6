#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the release files reproduce: builds them twice from one commit and compares them
# byte for byte: every file that a checksum list names (the .deb, the source tarball, the
# installer, the zips), the checksum lists themselves and both Windows programs. The first build
# is made in a clean clone, and makes the source tarball too; the second in the tree unpacked from
# that tarball, without git, as a distribution builds it, and its tarball is made again from
# another clone. The second differs from the first as another machine's would: a folder of another
# name with a space in its path, a start at least a minute later, umask 002 against 022, another
# time zone, another locale and another number of jobs. Prints each file's size and SHA-256. Exits
# non-zero when any file differs. The scratch folders are removed afterwards, on success and on
# failure.
# Usage: tests/release/reproduce.sh [COMMIT]   (HEAD when not given; uncommitted changes are not built)
#   REPRODUCE_GAP=SECONDS        the least time between the two builds' starts (60)
#   CMAKE_BUILD_PARALLEL_LEVEL   the first build's jobs (the processors' number); the second
#                                build takes half as many, or two when the first takes one
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh --check package windows
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
gap=${REPRODUCE_GAP:-60}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The release presets, each with its build folder and the files beside its packages to compare
# too; one line each.
releases=(
    "release build"
    "windows32 build-windows32 app/tirval.exe"
    "windows build-windows app/tirval.exe"
)

# A locale that the machine has and that differs from the first build's C: Russian when it is
# there, otherwise C.UTF-8.
other_locale=C.UTF-8
if locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    other_locale=ru_RU.UTF-8
fi

# clone_in DIR: a clean clone of the commit
clone_in() {
    git clone -q --no-checkout "$PWD" "$1"
    git -C "$1" checkout -q --detach "$commit"
}

# build_in DIR UMASK TZ LOCALE JOBS [TARBALL]: in a clone, which makes the source tarball too, or
# in the tree unpacked from TARBALL, which has no git history
build_in() {
    local dir=$1 mask=$2 zone=$3 lang=$4 n=$5 tarball=${6:-} log=$1.log line preset tree dist
    if [ -z "$tarball" ]; then
        clone_in "$dir"
    else
        mkdir "$dir"
        (umask "$mask" && tar -xzf "$tarball" -C "$dir" --strip-components=1)
    fi
    echo "reproduce: building in '$dir'${tarball:+ from the tarball}: umask $mask, TZ=$zone, LC_ALL=$lang, $n jobs"
    for line in "${releases[@]}"; do
        read -r preset tree _ <<<"$line"
        dist=true
        [ "$preset" = release ] && [ -z "$tarball" ] && dist="cmake --build --preset release --target dist"
        if ! (cd "$dir" && umask "$mask" && export TZ="$zone" LC_ALL="$lang" &&
              cmake --preset "$preset" && cmake --build --preset "$preset" --target tirval -j "$n" &&
              cpack --preset "$preset" && $dist) >>"$log" 2>&1; then
            tail -n 40 "$log" >&2
            echo "reproduce: the $preset build in '$dir' failed" >&2
            exit 1
        fi
    done
}

echo "reproduce: commit $commit"
start=$(date +%s)
build_in "$scratch/first" 022 UTC C "$jobs"
wait_left=$((start + gap - $(date +%s)))
[ "$wait_left" -le 0 ] || sleep "$wait_left"
other_jobs=$(( jobs > 1 ? (jobs + 1) / 2 : 2 ))
[ "$other_jobs" -ne "$jobs" ] || other_jobs=$((jobs + 1))
mkdir "$scratch/another machine"
tarball=$(ls "$scratch"/first/build/*.tar.gz)
# The tarball carries the commit's time, for a build without git.
tar -xzOf "$tarball" --wildcards '*/packaging/source-date-epoch' | grep -qx '[0-9]\+' ||
    { echo "reproduce: no commit time in $(basename "$tarball")" >&2; exit 1; }
build_in "$scratch/another machine/second" 002 Asia/Vladivostok "$other_locale" "$other_jobs" "$tarball"
[ ! -e "$scratch/another machine/second/.git" ]
# The tarball made again as on the other machine, beside the second build's .deb and in its list.
clone_in "$scratch/another machine/clone"
(cd "$scratch/another machine/clone" && umask 002 && export TZ=Asia/Vladivostok LC_ALL="$other_locale" &&
 cmake -DSOURCE_DIR=. "-DOUT=$scratch/another machine/second/build" -DNAME=tirval \
       "-DVERSION=$(basename "$tarball" .tar.gz | sed 's/^tirval-//')" -DCHECKSUMS=SHA256SUMS-linux \
       -P packaging/source_tarball.cmake) >>"$scratch/another machine/clone.log" 2>&1

# The packages that each checksum list names, the lists and the other files of each tree.
files=()
for line in "${releases[@]}"; do
    read -r preset tree extra <<<"$line"
    # The 32-bit tree packs beside the 64-bit one, into its list: a tree may have none of its own.
    lists=()
    for list in "$scratch/first/$tree"/SHA256SUMS-*; do
        [ ! -f "$list" ] || lists+=("$list")
    done
    for list in "${lists[@]}"; do
        while read -r _ name; do
            files+=("$tree/$name")
        done <"$list"
        files+=("$tree/$(basename "$list")")
    done
    for f in $extra; do
        files+=("$tree/$f")
    done
done
status=0
for f in "${files[@]}"; do
    a=$scratch/first/$f b="$scratch/another machine/second/$f"
    printf '%9d  %s  first/%s\n' "$(stat -c %s "$a")" "$(sha256sum <"$a" | cut -d' ' -f1)" "$f"
    if [ ! -f "$b" ]; then
        echo "reproduce: $f is missing from the second build" >&2
        status=1
        continue
    fi
    printf '%9d  %s  second/%s\n' "$(stat -c %s "$b")" "$(sha256sum <"$b" | cut -d' ' -f1)" "$f"
    if ! cmp -s "$a" "$b"; then
        echo "reproduce: $f differs; first bytes that differ (offset, first, second):" >&2
        cmp -l "$a" "$b" | head -n 10 >&2 || true
        status=1
    fi
done
# Nor may the second build list a file that the first does not.
for line in "${releases[@]}"; do
    read -r preset tree _ <<<"$line"
    for list in "$scratch/another machine/second/$tree"/SHA256SUMS-*; do
        [ -f "$list" ] || continue  # the pattern itself, where the tree has no list
        [ -f "$scratch/first/$tree/$(basename "$list")" ] ||
            { echo "reproduce: only the second build made $tree/$(basename "$list")" >&2; status=1; }
    done
done
if [ "$status" -eq 0 ]; then
    echo "reproduce: both builds gave the same bytes"
fi
exit "$status"
