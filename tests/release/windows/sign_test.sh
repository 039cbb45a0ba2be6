#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The signed Windows build: makes a throw-away self-signed code-signing certificate in a scratch
# folder, cross-builds the 64-bit and the 32-bit program, the installer and the zips signed with it
# (a time-stamp server is named that cannot be reached, so the fall-back to no time stamp is taken
# too, and each file so signed must be named in the build's warning), checks the signatures of both tirval.exe, of the programs in the zips, of the installer, the MSI packages and
# of the uninstaller and the program that the installer writes (installed silently under Wine in a
# prefix of its own) with osslsigncode verify against that certificate, and removes the scratch
# folder, certificate and all.
# Usage: tests/release/windows/sign_test.sh   (uses DISPLAY when set, otherwise starts a virtual display)
set -euo pipefail
cd "$(dirname "$0")/../../.."
source=$PWD
scripts/setup.sh --check test-windows

source scripts/lib/virtual_display.sh
source scripts/lib/wine_prefix.sh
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
build32=$scratch/build32
configure() {  # configure BUILD TOOLCHAIN [cmake options]
    local dir=$1 toolchain=$2
    shift 2
    cmake -S "$source" -B "$dir" -G Ninja --toolchain "$source/cmake/$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTIRVAL_BENCH=OFF \
        -DTIRVAL_SIGN_PKCS12="$scratch/signing.p12" -DTIRVAL_SIGN_PASSWORD_FILE="$scratch/password" \
        -DTIRVAL_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/ "$@" >/dev/null
    cmake --build "$dir" --target tirval | grep -v '^\[' || true
}
configure "$build32" mingw-w64-i686.cmake
configure "$build" mingw-w64-x86_64.cmake -DTIRVAL_WINDOWS32_BINARY_DIR="$build32"
(cd "$build32" && cpack -G ZIP 2>&1 | grep -E 'warning|generated' || true)
(cd "$build" && cpack -G "NSIS;ZIP" 2>&1 | tee "$scratch/cpack.log" | grep -E 'warning|generated' || true)

status=0
# Every file signed without a time stamp is named in the warning after the installer is made.
unstamped=$(grep '^warning: signed without a time stamp' "$scratch/cpack.log" | head -n 1)
for name in "tirval.exe (64-bit)" "tirval.exe (32-bit)" uninstall.exe "$(basename "$build"/tirval-*-setup.exe)" \
           "$(basename "$build"/tirval-*-x64.msi)" "$(basename "$build"/tirval-*-x86.msi)"; do
    if [[ "$unstamped" != *"$name"* ]]; then
        echo "FAILED: $name, signed without a time stamp, is not named in the warning: ${unstamped:-(none)}" >&2
        status=1
    fi
done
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
verify "tirval.exe, 64-bit" "$build/app/tirval.exe"
verify "tirval.exe, 32-bit" "$build32/app/tirval.exe"
for zip in "$build"/tirval-*-win64.zip "$build32"/tirval-*-win32.zip; do
    mkdir "$scratch/zip"
    (cd "$scratch/zip" && cmake -E tar xf "$zip")
    zipped=("$scratch"/zip/Tirval-*/tirval.exe)  # the zip's files are in its folder Tirval-<version>
    verify "tirval.exe in $(basename "$zip")" "${zipped[0]}"
    rm -r "$scratch/zip"
done
setup=$(ls "$build"/tirval-*-setup.exe)
verify "$(basename "$setup")" "$setup"
for msi in "$build"/tirval-*-x64.msi "$build"/tirval-*-x86.msi; do
    verify "$(basename "$msi")" "$msi"
done

# The uninstaller is written by the installer: install it where the test can find it.
if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display
    xvfb=$XVFB_PID
fi
start_wine_prefix
wine "$setup" /S '/D=C:\signed'
verify uninstall.exe "$(winepath -u 'C:\signed\uninstall.exe' 2>/dev/null)"
verify "tirval.exe as installed" "$(winepath -u 'C:\signed\tirval.exe' 2>/dev/null)"
[ "$status" -eq 0 ] && echo "sign test: every file carries a signature that verifies"
exit "$status"
