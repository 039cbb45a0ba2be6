#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The menu entry and the AppStream file as a software centre reads them: the AppStream file valid
# with lintian's strictness (appstreamcli --pedantic, no network), with no note but the three
# kept on purpose, the licence MIT; the desktop entry valid and tied to the window by its
# WM_CLASS instance, the program's name; both in English with Russian translations.
# Usage: metadata_test.sh METAINFO DESKTOP
set -uo pipefail
metainfo=$1 desktop=$2
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
# Kept: the id's top-level domain is the reserved "example", which the validator does not know;
# and the id's capital letter, which the installed files and the Windows program's mutex share.
kept='^(cid-maybe-not-rdns|cid-contains-uppercase-letter)$'
notes=$(sed -n 's/^[EWIP]: [^:]*:[^:]*: \([a-z0-9-]*\).*/\1/p' <<<"$report")
unexpected=$(grep -Ev "$kept" <<<"$notes")
[ -z "$unexpected" ] || fail "appstreamcli notes beyond those kept: $unexpected"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the AppStream licence is not MIT"

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
[ "$(sed -n 's/^StartupWMClass=//p' "$desktop")" = tirval ] ||
    fail "the desktop entry's StartupWMClass is not tirval, the window's WM_CLASS instance"

# Found in either language: English by default with Russian translations, and the keywords of
# both languages in each list, so that a search in a software centre or a menu finds the
# program by «metal» and by «металл» whatever the desktop's language.
entry() { sed -n "s/^$1=//p" "$desktop"; }
cyrillic() { LC_ALL=C grep -q $'[\xd0\xd1]'; }  # the lead bytes of Cyrillic letters in UTF-8
[ "$(entry Name)" = Tirval ] || fail "the desktop entry's Name is '$(entry Name)', not Tirval"
[ "$(entry 'Name\[ru\]')" = Тирвал ] || fail "the desktop entry's Name[ru] is '$(entry 'Name\[ru\]')', not Тирвал"
for key in GenericName Comment; do
    cyrillic <<<"$(entry $key)" && fail "the desktop entry's $key is not in English: $(entry $key)"
    cyrillic <<<"$(entry "$key\\[ru\\]")" || fail "the desktop entry has no Russian $key[ru]"
done
for key in Keywords 'Keywords\[ru\]'; do
    for word in metal weight calculator tube металл металлопрокат масса калькулятор пруток проволока лист труба; do
        tr ';' '\n' <<<"$(entry "$key")" | grep -qx "$word" || fail "the desktop entry's $key lack «$word»"
    done
done
grep -q '<name>Tirval</name>' "$metainfo" || fail "the AppStream name is not Tirval"
grep -q '<name xml:lang="ru">Тирвал</name>' "$metainfo" || fail "the AppStream file has no Russian name"
summary=$(sed -n 's|^ *<summary>\(.*\)</summary>|\1|p' "$metainfo")
[ -n "$summary" ] && ! cyrillic <<<"$summary" || fail "the AppStream summary is not in English: $summary"
grep -q '<summary xml:lang="ru">' "$metainfo" || fail "the AppStream file has no Russian summary"
grep -q '<p xml:lang="ru">' "$metainfo" || fail "the AppStream description has no Russian paragraph"
for word in metal металл металлопрокат пруток; do
    grep -Eq "<keyword( xml:lang=\"ru\")?>$word</keyword>" "$metainfo" || fail "the AppStream keywords lack «$word»"
done
! grep -q '<developer_name>Тирвал</developer_name>' "$metainfo" || fail "the AppStream developer is the product's name"

[ "$failures" -eq 0 ] && echo "metadata: the AppStream file and the desktop entry are valid"
exit $((failures > 0))
