#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program from a fresh clone: build-windows/app/tirval.exe, the installer
# build-windows/tirval-1.00-setup.exe and the zip build-windows/tirval-1.00-win64.zip, with their
# checksums in build-windows/SHA256SUMS-win64. Installs what it needs from Debian's packages first.
# Signed when configured with a certificate: cmake --preset windows -DTIRVAL_SIGN_PKCS12=… (README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows
cmake --preset windows
cmake --build --preset windows --target tirval
cpack --preset windows
for f in build-windows/app/tirval.exe build-windows/tirval-*-setup.exe build-windows/tirval-*-win64.zip; do
    printf '%8d  %s\n' "$(stat -c %s "$f")" "$f"
done
cat build-windows/SHA256SUMS-win64
