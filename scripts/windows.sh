#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows programs from a fresh clone: build-windows/app/tirval.exe (64-bit) and
# build-windows32/app/tirval.exe (32-bit), the installer for both build-windows/tirval-1.00-setup.exe,
# the MSI packages build-windows/tirval-1.00-x64.msi and build-windows/tirval-1.00-x86.msi
# and the zips build-windows/tirval-1.00-win64.zip and build-windows/tirval-1.00-win32.zip, with
# their checksums in build-windows/SHA256SUMS-windows. Installs what it needs from Debian's packages first.
# Signed when configured with a certificate: cmake --preset windows -DTIRVAL_SIGN_PKCS12=… (docs/releasing.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows
# The 32-bit program first: the installer holds it.
cmake --preset windows32
cmake --build --preset windows32 --target tirval
cpack --preset windows32
cmake --preset windows
cmake --build --preset windows --target tirval
cpack --preset windows
for f in build-windows/app/tirval.exe build-windows32/app/tirval.exe build-windows/tirval-*-setup.exe \
         build-windows/tirval-*-x64.msi build-windows/tirval-*-x86.msi \
         build-windows/tirval-*-win64.zip build-windows/tirval-*-win32.zip; do
    printf '%8d  %s\n' "$(stat -c %s "$f")" "$f"
done
cat build-windows/SHA256SUMS-windows
