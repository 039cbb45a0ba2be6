#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checksum list signed with a release key: makes a throw-away OpenPGP key in a scratch GnuPG
# home, makes the .deb of BUILD_DIR with CPack and then the release tarball beside it, each given
# the key, and verifies the detached signature SHA256SUMS-linux.asc of the final list, as a user
# does, with gpgv and the public key alone, and the list itself with sha256sum; a list changed
# after signing must fail to verify. Made again without a key, the list has no signature beside it.
# The key, its agent and the scratch folder go afterwards.
# Usage: checksums_signed_test.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
version=$3
work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
cleanup() {
    gpgconf --kill gpg-agent 2>/dev/null || true
    gpgconf --remove-socketdir 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$GNUPGHOME"
fail() { echo "FAILED: $*" >&2; exit 1; }

gpg --batch --quiet --passphrase '' --quick-generate-key "Tirval throw-away release key <release@tirval.example>" ed25519 sign 1d
fingerprint=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
gpg --batch --export "$fingerprint" >"$work/release-key.gpg"

out=$work/out
(cd "$build" && cpack -G DEB -B "$out" -D "CPACK_TIRVAL_RELEASE_KEY=$fingerprint" >/dev/null)
cmake "-DSOURCE_DIR=$source_dir" "-DOUT=$out" -DNAME=tirval "-DVERSION=$version" -DCHECKSUMS=SHA256SUMS-linux \
      "-DRELEASE_KEY=$fingerprint" -P "$source_dir/packaging/source_tarball.cmake" >/dev/null
list=$out/SHA256SUMS-linux
[ -f "$list.asc" ] || fail "no signature beside $list"
head -n 1 "$list.asc" | grep -qx -- '-----BEGIN PGP SIGNATURE-----' || fail "$list.asc is not an armoured signature"
grep -q "  tirval_${version}_amd64.deb\$" "$list" || fail "the signed list does not name the .deb"
grep -q "  tirval-$version.tar.gz\$" "$list" || fail "the signed list does not name the tarball"
gpgv --keyring "$work/release-key.gpg" "$list.asc" "$list" || fail "the signature does not verify"
(cd "$out" && sha256sum -c SHA256SUMS-linux) || fail "the list does not match the files"
echo "SHA256SUMS-linux.asc verifies with the release key, and the list its files"

cp "$list" "$work/changed"
sed -i '1s/^./0/; 1s/^00/11/' "$work/changed"
! gpgv --keyring "$work/release-key.gpg" "$list.asc" "$work/changed" 2>/dev/null ||
    fail "a changed list verifies against the signature"
echo "a changed list does not verify"

(cd "$build" && cpack -G DEB -B "$out" -D CPACK_TIRVAL_RELEASE_KEY= >/dev/null)
[ ! -e "$list.asc" ] || fail "the list made again without a key keeps the old signature"
echo "without a key, no signature"
