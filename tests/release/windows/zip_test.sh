#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The zip as a user without install rights gets it: made twice from the build's install rules,
# once as here and once as on another machine (umask 002, another time zone and locale), the two
# the same bytes; every file inside one folder Tirval-<version>; its text files with CRLF line
# ends and, when they hold Cyrillic, a UTF-8 byte order mark, so that Notepad on Windows 7 shows
# them as written; the user guide in Russian among them.
# Usage: tests/release/windows/zip_test.sh BUILD_DIR
set -uo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "zip: FAILED: $*" >&2; failures=$((failures + 1)); }

(umask 022; TZ=UTC LC_ALL=C cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$scratch/a" >/dev/null) ||
    fail "cpack did not make the zip"
(umask 002; TZ=Asia/Vladivostok LC_ALL=C.UTF-8 cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$scratch/b" >/dev/null) ||
    fail "cpack did not make the zip under umask 002"
zip=$(ls "$scratch"/a/*.zip)
cmp -s "$zip" "$scratch/b/$(basename "$zip")" || fail "the zip differs with the umask, the time zone or the locale"

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
folder=Tirval-$version
names=$(unzip -Z1 "$zip")
echo "zip: $(basename "$zip"):" $names
outside=$(grep -v "^$folder/" <<<"$names")
[ -z "$outside" ] || fail "outside the folder $folder/: $outside"
for f in tirval.exe LICENSE.txt THIRD_PARTY_NOTICES.txt GUIDE.ru.txt; do
    grep -qx "$folder/$f" <<<"$names" || fail "no $folder/$f"
done
# The user guide in Russian is the one text of the source, as Notepad reads it.
unzip -p "$zip" "$folder/GUIDE.ru.txt" | tail -c +4 | tr -d '\r' | cmp -s - "$(dirname "$0")/../../../docs/GUIDE.ru.txt" ||
    fail "$folder/GUIDE.ru.txt is not docs/GUIDE.ru.txt"
for f in $(grep '\.txt$' <<<"$names"); do
    unzip -p "$zip" "$f" >"$scratch/text"
    # Every line end a CRLF: no LF without its CR before it.
    [ "$(tr -cd '\n' <"$scratch/text" | wc -c)" -eq "$(grep -c $'\r$' "$scratch/text")" ] ||
        fail "$f has line ends other than CRLF"
    if LC_ALL=C grep -q '[^[:print:][:space:]]' "$scratch/text"; then
        [ "$(head -c 3 "$scratch/text" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
            fail "$f holds Cyrillic without a byte order mark"
    fi
done
[ "$failures" -eq 0 ] && echo "zip: the same bytes on another machine; one folder $folder; text files for Notepad"
exit $((failures > 0))
