#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian source package as a distribution would: makes the release tarball from the
# last commit (packaging/source_tarball.cmake), unpacks it in a scratch folder and runs
# `dpkg-buildpackage -us -uc` there, without git. Expects the source package (.dsc and its
# tarball), the .deb, its debug symbols package, the .buildinfo and the .changes; has lintian
# check the .changes with --pedantic and fails on anything it says, an informational note too;
# then runs the smoke test of debian/tests on the built
# program, unpacked, on a virtual display. Nothing is installed, and the scratch folder goes.
# Usage: tests/release/debian/source_package_test.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake "-DSOURCE_DIR=$source_dir" "-DOUT=$work" -DNAME=tirval "-DVERSION=$version" -DCHECKSUMS=SHA256SUMS \
      -P "$source_dir/packaging/source_tarball.cmake" >/dev/null
mkdir "$work/src"
tar -xzf "$work/tirval-$version.tar.gz" -C "$work/src"
tree=$work/src/tirval-$version
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc) >"$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log" >&2
    echo "FAILED: dpkg-buildpackage in the unpacked tarball" >&2
    exit 1
fi
# The quick tests ran in the build.
grep -q "tests passed, 0 tests failed" "$work/build.log" || { echo "FAILED: no tests ran in the build" >&2; exit 1; }
for f in "tirval_$version.dsc" "tirval_$version.tar.xz" "tirval_${version}_amd64.deb" \
         "tirval-dbgsym_${version}_amd64.deb" "tirval_${version}_amd64.buildinfo" "tirval_${version}_amd64.changes"; do
    [ -f "$work/src/$f" ] || { echo "FAILED: dpkg-buildpackage made no $f" >&2; ls "$work/src" >&2; exit 1; }
done
# The .changes names the package by its summary, which the CMake build gives.
grep -Eq '^ tirval +- [^ ]' "$work/src/tirval_${version}_amd64.changes" ||
    { echo "FAILED: the .changes gives the package no summary" >&2; exit 1; }
echo "dpkg-buildpackage made:"
(cd "$work/src" && ls -1 -- *.dsc *.tar.xz *.deb *.buildinfo *.changes)

TMPDIR=$work lintian --pedantic --display-info --fail-on error,warning "$work/src/tirval_${version}_amd64.changes" \
    2> >(grep -v 'running with root privileges' >&2) >"$work/lintian.txt" ||
    { cat "$work/lintian.txt"; echo "FAILED: lintian found an error or a warning" >&2; exit 1; }
echo "lintian --pedantic on the .changes:"
cat "$work/lintian.txt"
if [ -s "$work/lintian.txt" ]; then
    echo "FAILED: lintian has notes on the source package" >&2
    exit 1
fi
echo "(nothing: no error, no warning, no note)"

dpkg-deb -x "$work/src/tirval_${version}_amd64.deb" "$work/root"
PATH=$work/root/usr/bin:$PATH "$tree/debian/tests/smoke"
