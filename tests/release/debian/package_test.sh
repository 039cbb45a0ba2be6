#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb twice, as here and as on another machine, the same bytes; checks what it declares and holds, has lintian find neither an error nor a
# warning in it, validates its desktop entry and AppStream file, unpacks it into a throw-away root and starts the unpacked program on a virtual display
# until its window appears, then closes the window and expects status 0. Nothing is installed on the machine, and nothing is left behind.
# Usage: package_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
app="" xvfb=""
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# Made as on another machine (umask 002, another time zone and locale) and as here: the same bytes.
(cd "$build" && umask 002 && TZ=Asia/Vladivostok LC_ALL=C.UTF-8 cpack -G DEB -B "$work/out" >/dev/null)
(cd "$build" && umask 022 && TZ=UTC LC_ALL=C cpack -G DEB -B "$work/here" >/dev/null)
deb=$(ls "$work"/out/*.deb)
if ! cmp -s "$deb" "$work/here/$(basename "$deb")"; then
    echo "FAILED: the .deb differs with the umask, the time zone or the locale" >&2
    exit 1
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check() { if ! eval "$1"; then echo "FAILED: $1" >&2; exit 1; fi; }
check '[ -n "$version" ] && [ "$(dpkg-deb -f "$deb" Version)" = "$version" ]'
check 'dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6"'
# What the window needs to start and to look right, as Depends, not Recommends.
check 'dpkg-deb -f "$deb" Depends | grep -Eq "(^|, )qt6-qpa-plugins(,| |$)"'
check 'dpkg-deb -f "$deb" Depends | grep -Eq "(^|, )fonts-liberation(,| |$)"'
check '! dpkg-deb -f "$deb" Recommends | grep -Eq "qt6-qpa-plugins|fonts-liberation"'
check 'dpkg-deb -f "$deb" Maintainer | grep -q "@"'
check '[ -n "$(dpkg-deb -f "$deb" Description)" ]'
# The synopsis in English, the long description in English and in Russian, and apt finds the
# package by either language's word, from an archive of its own in the scratch folder, as on a
# machine that has it in its sources.
# (Read once: a pipe that ends early would stop dpkg-deb with SIGPIPE, a failure under pipefail.)
description=$(dpkg-deb -f "$deb" Description)
check '[ "$(sed -n 1p <<<"$description")" = "weight and length of non-ferrous metal stock" ]'
check 'grep -q "^ Tirval computes the weight" <<<"$description"'
check 'grep -q "^ Тирвал вычисляет вес" <<<"$description"'
apt_dir=$work/apt
mkdir -p "$work/archive" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/etc/sources.list.d" \
    "$apt_dir/etc/apt.conf.d" "$apt_dir/etc/preferences.d"
cp "$deb" "$work/archive/"
(cd "$work/archive" && dpkg-scanpackages . /dev/null 2>/dev/null >Packages)
echo "deb [trusted=yes] file:$work/archive ./" >"$apt_dir/etc/sources.list"
touch "$apt_dir/status"
apt_options=(-o "Dir::Etc=$apt_dir/etc" -o "Dir::Etc::SourceList=$apt_dir/etc/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/etc/sources.list.d" -o "Dir::Etc::Parts=$apt_dir/etc/apt.conf.d"
    -o "Dir::State=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::status=$apt_dir/status"
    -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" -qq update >/dev/null
for word in metal металл; do
    found=$(apt-cache "${apt_options[@]}" search "$word")
    check 'grep -q "^tirval - " <<<"$found"'
done

dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr
app_id=$2
for f in bin/tirval share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app_id.svg; do
    check "[ -f '$root/$f' ]"
done
# The icon at every size a menu, a panel and a software centre ask for.
for size in 16 24 32 48 64 128 256; do
    check "file '$root/share/icons/hicolor/${size}x$size/apps/$app_id.png' | grep -q ': PNG image data, $size x $size,'"
done
for f in share/doc/tirval/copyright share/doc/tirval/changelog.gz share/doc/tirval/GUIDE.ru.txt.gz \
         share/man/man1/tirval.1.gz share/man/ru/man1/tirval.1.gz; do
    check "[ -f '$root/$f' ]"
done
check 'head -n 1 "$root/share/doc/tirval/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$"'
check 'zcat "$root/share/doc/tirval/changelog.gz" | head -n 1 | grep -q "^tirval ($version) "'
check 'zcat "$root/share/man/man1/tirval.1.gz" | grep -q "^.TH TIRVAL 1 .* $version\""'
check 'zcat "$root/share/man/ru/man1/tirval.1.gz" | grep -q "^.SH ИМЯ"'
# The user guide, the one text that the Windows files carry too.
check 'zcat "$root/share/doc/tirval/GUIDE.ru.txt.gz" | cmp -s - "$(dirname "$0")/../../../docs/GUIDE.ru.txt"'
# No error and no warning; the notes it only informs of are listed and allowed, but none of its
# hardening notes.
# Its temporary files in the scratch folder: lintian leaves a cache of its own in TMPDIR.
TMPDIR=$work lintian --display-info --pedantic --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) \
    >"$work/lintian.txt" || { cat "$work/lintian.txt"; echo "FAILED: lintian found an error or a warning" >&2; exit 1; }
cat "$work/lintian.txt"
check '! grep -q "hardening-" "$work/lintian.txt"'
echo "lintian: no error, no warning, no hardening note"
# The packaged (stripped) program hardened as Debian builds: control-flow marks aside, which
# Debian 12's C start-up files do not carry (tests/release/debian/CMakeLists.txt).
hardening-check --nocfprotection "$root/bin/tirval"
desktop-file-validate "$root/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$app_id.metainfo.xml" >/dev/null
check 'grep -q "release version=\"$version\"" "$root/share/metainfo/$app_id.metainfo.xml"'

source "$(dirname "$0")/../../../scripts/lib/virtual_display.sh"
start_virtual_display
xvfb=$XVFB_PID
export QT_QPA_PLATFORM=xcb
"$root/bin/tirval" 2>/dev/null &
app=$!
for _ in $(seq 100); do
    id=$(xwininfo -root -tree 2>/dev/null | grep '"Тирвал — ' | awk '{print $1}' | head -n 1 || true)
    if [ -n "$id" ]; then
        icons=$(xprop -id "$id" _NET_WM_ICON)
        for size in 16 24 32 48 64; do
            check "grep -q 'Icon ($size x $size)' <<<\"\$icons\""
        done
        # The shell finds the menu entry of the window by its WM_CLASS instance.
        wm_class=$(xprop -id "$id" WM_CLASS)
        startup=$(sed -n 's/^StartupWMClass=//p' "$root/share/applications/$app_id.desktop")
        check '[ -n "$startup" ] && grep -q "^WM_CLASS(STRING) = \"$startup\"," <<<"$wm_class"'
        echo "the packaged program showed its window, with its icon and the menu entry's WM_CLASS"
        # Closing the window ends the program at once, with status 0.
        "$build/tools/close_window" "Тирвал — "
        for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
        check '! kill -0 "$app" 2>/dev/null'
        status=0
        wait "$app" || status=$?
        app=""
        check '[ "$status" -eq 0 ]'
        echo "closing its window ended it with status 0"
        exit 0
    fi
    sleep 0.1
done
echo "FAILED: no window appeared" >&2
exit 1
