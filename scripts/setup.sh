#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the program need and the
# machine lacks. Runs apt-get as root, through sudo for other users.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins fonts-liberation
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils libx11-dev libxdamage-dev
    clang libclang-rt-14-dev valgrind
    desktop-file-utils appstream dpkg-dev file
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine nsis zip
    qt6-translations-l10n
    dbus-daemon at-spi2-core python3-pyatspi xdotool
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
