#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The menu entry and the AppStream file as a software centre reads them: the AppStream file valid
# with lintian's strictness (appstreamcli --pedantic, no network), with no note but the three
# kept on purpose, the licence MIT; the desktop entry valid and tied to the window by its
# WM_CLASS instance, the program's name.
# Usage: metadata_test.sh METAINFO DESKTOP
set -uo pipefail
metainfo=$1 desktop=$2
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
# Kept: the id's top-level domain is the reserved "example", which the validator does not know;
# the id's capital letter, which the installed files and the Windows program's mutex share; and
# a summary whose first word is capitalised in Cyrillic, which the validator looks for in Latin
# letters only.
kept='^(cid-maybe-not-rdns|cid-contains-uppercase-letter|summary-first-word-not-capitalized)$'
notes=$(sed -n 's/^[EWIP]: [^:]*:[^:]*: \([a-z0-9-]*\).*/\1/p' <<<"$report")
unexpected=$(grep -Ev "$kept" <<<"$notes")
[ -z "$unexpected" ] || fail "appstreamcli notes beyond those kept: $unexpected"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the AppStream licence is not MIT"

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
[ "$(sed -n 's/^StartupWMClass=//p' "$desktop")" = tirval ] ||
    fail "the desktop entry's StartupWMClass is not tirval, the window's WM_CLASS instance"

[ "$failures" -eq 0 ] && echo "metadata: the AppStream file and the desktop entry are valid"
exit $((failures > 0))
