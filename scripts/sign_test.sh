#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The signed Windows build: makes a throw-away self-signed code-signing certificate in a scratch
# folder, cross-builds the program, the installer and the zip signed with it (a time-stamp server
# is named that cannot be reached, so the fall-back to no time stamp is taken too), checks the
# signatures of tirval.exe, of the installer and of the uninstaller that the installer writes
# (installed silently under Wine in a prefix of its own) with osslsigncode verify against that
# certificate, and removes the scratch folder, certificate and all.
# Usage: scripts/sign_test.sh   (uses DISPLAY when set, otherwise starts a virtual display)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
scripts/setup.sh --check test-windows

source scripts/virtual_display.sh
source scripts/wine_prefix.sh
scratch=$(mktemp -d)
xvfb=""
cleanup() {
    stop_wine_prefix
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# The certificate, its key and the password: none leaves the scratch folder.
(
    umask 077
    cd "$scratch"
    openssl rand -hex 24 >password
    openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -keyout key.pem -out cert.pem \
        -subj "/CN=Tirval throw-away signing test" \
        -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
    openssl pkcs12 -export -inkey key.pem -in cert.pem -out signing.p12 -passout file:password
    rm key.pem
)

build=$scratch/build
cmake -S "$source" -B "$build" -G Ninja --toolchain "$source/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTIRVAL_BENCH=OFF \
    -DTIRVAL_SIGN_PKCS12="$scratch/signing.p12" -DTIRVAL_SIGN_PASSWORD_FILE="$scratch/password" \
    -DTIRVAL_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/ >/dev/null
cmake --build "$build" --target tirval | grep -v '^\[' || true
(cd "$build" && cpack -G "NSIS64;ZIP" | grep -E 'warning|generated' || true)

status=0
verify() {
    local what=$1 file=$2
    if osslsigncode verify -CAfile "$scratch/cert.pem" -in "$file" >"$scratch/verify.log" 2>&1; then
        echo "signed: $what: $(grep -E '^(Signature verification|Number of verified signatures)' "$scratch/verify.log" | tr '\n' ' ')"
    else
        cat "$scratch/verify.log" >&2
        echo "FAILED: $what: the signature does not verify" >&2
        status=1
    fi
}
verify tirval.exe "$build/app/tirval.exe"
mkdir "$scratch/zip"
(cd "$scratch/zip" && cmake -E tar xf "$build"/tirval-*-win64.zip)
zipped=("$scratch"/zip/Tirval-*/tirval.exe)  # the zip's files are in its folder Tirval-<version>
verify "tirval.exe in the zip" "${zipped[0]}"
setup=$(ls "$build"/tirval-*-setup.exe)
verify "$(basename "$setup")" "$setup"

# The uninstaller is written by the installer: install it where the test can find it.
if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display
    xvfb=$XVFB_PID
fi
start_wine_prefix
wine "$setup" /S '/D=C:\signed'
verify uninstall.exe "$(winepath -u 'C:\signed\uninstall.exe' 2>/dev/null)"
[ "$status" -eq 0 ] && echo "sign test: all three files carry a signature that verifies"
exit "$status"
