#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer and the uninstaller as an administrator would try them, in the Wine prefix and on
# the display the caller has set up (scripts/test_windows.sh): installed silently and through its
# pages, started from the Start menu, over the running program, twice, in another folder, an
# upgrade over it, an older version over a newer one, with /D= quoted and not, and removed again,
# leaving nothing. Every check runs; exits non-zero when any failed.
# In a 32-bit prefix (WINEARCH=win32) the 32-bit program must go in, in a 64-bit one the 64-bit
# program, registered in the 64-bit view of the registry; there an install by the 1.00 installer,
# which was 64-bit only, is upgraded too.
# Usage: tests/release/windows/installer_test.sh BUILD_DIR BUILD32_DIR   (with WINEPREFIX and DISPLAY set)
#   BUILD_DIR    the 64-bit build (the windows preset), with the installer and the zips
#   BUILD32_DIR  the 32-bit build (the windows32 preset), whose program the installer holds
set -uo pipefail
build=$1
build32=$2
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
setup=$(ls "$build"/tirval-*-setup.exe)
zip64=$(ls "$build"/tirval-*-win64.zip)
zip32=$(ls "$build"/tirval-*-win32.zip)
if [ -d "$WINEPREFIX/drive_c/windows/syswow64" ]; then
    kind=64-bit tools=$build msi_kind=x64 other_msi_kind=x86
else
    kind=32-bit tools=$build32 msi_kind=x86 other_msi_kind=x64
fi
expected=$tools/app/tirval.exe  # the program the installer must put in place
await_window=$tools/tests/release/windows/await_window.exe
drive=$tools/tests/release/windows/drive_installer.exe
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tirval'
# Where the Run box (Win+R) finds «tirval».
app_paths='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\tirval.exe'
publisher='Разработчики программы «Тирвал»'
# The installer before the one for both kinds of Windows, as 1.00 shipped it: the last commit of
# its script, for the upgrade from it.
legacy_commit=de450b9c1b148c2f06653340681276039ff99ccd
default_place='C:\Program Files\Tirval'
other_place='C:\Apps\Tirval'
menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs' 2>/dev/null)
shortcut=$menu/Тирвал.lnk
files=(tirval.exe uninstall.exe LICENSE.txt THIRD_PARTY_NOTICES.txt GUIDE.ru.txt)

failures=0
fail() {
    echo "installer: FAILED: $*" >&2
    failures=$((failures + 1))
}
passed=0
ok() {  # tells what the checks since the last ok showed, when none of them failed
    [ "$failures" -eq "$passed" ] && echo "installer: $*"
    passed=$failures
}
# play PID STEP...: drives the Windows program PID through the steps (drive_installer's
# arguments, one string each) and waits for it to end; ends it when a step fails, rather than
# leave it waiting for a user. Returns the program's exit code.
play() {
    local pid=$1 step
    shift
    for step in "$@"; do
        # shellcheck disable=SC2086  # a step is the driver's words
        if ! wine "$drive" $step; then
            fail "drive_installer $step: did not happen"
            kill "$pid" 2>/dev/null
            break
        fi
    done
    wait "$pid"
}

# A test build 1.01 of the same program, to upgrade to: made in a scratch folder, never shipped.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G NSIS --config "$build/CPackConfig.cmake" -D CPACK_PACKAGE_VERSION=1.01 -B "$scratch" >/dev/null
setup101=$scratch/tirval-1.01-setup.exe
[ -f "$setup101" ] || fail "the test installer 1.01 was not made"
# The 1.00 installer: its script from the history, made with CPack's 64-bit generator over the
# 64-bit program's files, as it was.
if [ "$kind" = 64-bit ]; then
    mkdir "$scratch/legacy"
    if git -C "$source_dir" show "$legacy_commit:packaging/nsis/NSIS.template.in" >"$scratch/legacy/NSIS.template.in"; then
        cpack -G NSIS64 --config "$build/CPackConfig.cmake" -D CPACK_MODULE_PATH="$scratch/legacy" \
            -B "$scratch/legacy" >/dev/null
    fi
    setup100=$(ls "$scratch"/legacy/tirval-*.exe 2>/dev/null)
    [ -n "$setup100" ] || fail "the 1.00 installer was not made from commit $legacy_commit"
fi

unix() { winepath -u "$1" 2>/dev/null; }
# The registry as Windows' list of installed programs reads it: the 64-bit view on 64-bit
# Windows (reg.exe under Wine is the 32-bit one once Wine's 32-bit side is there).
value() {  # value NAME: the uninstall key's value, empty when there is none
    wine reg query "$key" /v "$1" /reg:64 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 \+REG_[A-Z_]\+ \+//p"
}
app_path() {  # the program that the App Paths key names, empty when there is none
    wine reg query "$app_paths" /ve /reg:64 2>/dev/null | tr -d '\r' | sed -n 's/^ *.* \+REG_SZ \+//p'
}
entries() {  # how many programs of ours the list of installed programs holds
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /reg:64 2>/dev/null | tr -d '\r' |
        grep -ci 'tirval$'
}
state() {  # what an install leaves, to compare before and after: files, key, shortcut
    local dir
    dir=$(unix "$1")
    (cd "$dir" 2>/dev/null && sha256sum -- *)
    wine reg query "$key" 2>/dev/null | tr -d '\r'
    [ -f "$shortcut" ] && sha256sum <"$shortcut"
}
# The uninstaller cannot remove itself while it runs: a copy of it does once it has ended.
await_gone() {
    local dir
    dir=$(unix "$1")
    for _ in $(seq 300); do
        [ -e "$dir" ] || return 0
        sleep 0.1
    done
    return 1
}
installed_at() {  # installed_at PLACE VERSION [legacy]: every file, the keys and the shortcut say so (legacy: as the 1.00 installer left them)
    local dir f
    dir=$(unix "$1")
    for f in "${files[@]}"; do
        [ -f "$dir/$f" ] || fail "$f is not in $1"
    done
    [ "$(cd "$dir" 2>/dev/null && ls -A | sort | tr '\n' ' ')" = "$(printf '%s\n' "${files[@]}" | sort | tr '\n' ' ')" ] ||
        fail "$1 holds $(ls -A "$dir" | tr '\n' ' '), not just ${files[*]}"
    cmp -s "$dir/tirval.exe" "$expected" || fail "the tirval.exe in $1 is not the $kind program $expected"
    if [ "$kind" = 64-bit ] && wine reg query "$key" /reg:32 >/dev/null 2>&1; then
        fail "the uninstall key is in the 32-bit view of the registry"
    fi
    [ "$(value DisplayVersion)" = "$2" ] || fail "the uninstall key gives version '$(value DisplayVersion)', not $2"
    [ "$(value InstallLocation)" = "$1" ] || fail "the uninstall key gives '$(value InstallLocation)', not $1"
    [ "$(entries)" -eq 1 ] || fail "$(entries) entries in the list of installed programs"
    # The 1.00 installer wrote no App Paths key.
    if [ "${3:-}" != legacy ]; then
        [ "$(app_path)" = "$1\tirval.exe" ] || fail "the App Paths key names '$(app_path)', not $1\tirval.exe"
    fi
    [ -f "$shortcut" ] || fail "no Start-menu shortcut"
}
# Files that Windows is to rename or delete at the next reboot.
pending() {
    wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations /reg:64 2>/dev/null |
        tr -d '\r' | sed -n 's/^ *PendingFileRenameOperations \+REG_MULTI_SZ \+//p'
}
nothing_left() {  # nothing_left PLACE...: no files, no key, no shortcut, no copy of the uninstaller
    local place
    for place in "$@"; do
        await_gone "$place" || fail "left behind in $place: $(ls -A "$(unix "$place")")"
    done
    [ "$(entries)" -eq 0 ] || fail "the uninstall key is left behind"
    ! wine reg query "$app_paths" /reg:64 >/dev/null 2>&1 || fail "the App Paths key is left behind"
    [ ! -e "$shortcut" ] || fail "the shortcut is left behind"
    # The copy of the uninstaller that removed uninstall.exe goes once it has ended (the command
    # processor that removes it waits two seconds, and tries again ten seconds later).
    for _ in $(seq 150); do
        [ "$(ls -A "$temp")" = "$temp_before" ] && break
        sleep 0.1
    done
    [ "$(ls -A "$temp")" = "$temp_before" ] ||
        fail "left behind in the temporary folder: $(comm -13 <(echo "$temp_before") <(ls -A "$temp") | tr '\n' ' ')"
    [ "$(pending)" = "$pending_before" ] || fail "left to the next reboot: $(pending)"
}
no_folder() {  # no_folder FOLDER WHY: the empty folder that the installer made is gone
    [ ! -e "$(unix "$1")" ] || fail "the empty folder $1 that the installer made is left behind $2"
}
# shown FILE LINE...: the texts a page showed (drive_installer's file) hold each line
shown() {
    local file=$1 line
    shift
    for line in "$@"; do
        grep -qFx -- "$line" "$file" || fail "no «$line» among the texts shown: $(tr '\n' '|' <"$file")"
    done
    # The name after a noun, never undeclined as NSIS's own texts put it; the branding line alone
    # gives it bare.
    local bare
    bare=$(grep 'Тирвал' "$file" | grep -v '«Тирвал»' | grep -vxE "${branding//./\\.} ?")
    [ -z "$bare" ] || fail "texts with the bare name: $bare"
    ! grep -q 'Nullsoft' "$file" || fail "NSIS's branding line is shown"
    ! grep -q '"' "$file" || fail "straight quotes among the texts shown: $(grep '"' "$file" | tr '\n' '|')"
    ! grep -q '^title: .* $' "$file" || fail "a title ends in a space: $(grep '^title: ' "$file" | tr '\n' '|')"
}
start_program() {  # from the folder given; returns once its window is up, holding the mutex
    wine "$(unix "$1")/tirval.exe" &
    program=$!
    wine "$drive" running >/dev/null || fail "the program did not start from $1"
}
from_shortcut() {  # starts the program as the Start-menu entry does, and sees its window
    wine start /unix "$shortcut" &
    local start=$!
    if ! wine "$await_window"; then
        # Wine tells of a shortcut that does not start in a message box of its own.
        fail "the Start-menu shortcut did not start the program $*"
        wine taskkill /f /im start.exe >/dev/null 2>&1
        kill "$start" 2>/dev/null
    fi
    wait "$start"
}
close_program() {
    wine "$await_window" >/dev/null || { fail "the program's window did not close"; kill "$program"; }
    wait "$program"
}

echo "installer: $(basename "$setup"), the test build $(basename "$setup101"), in a $kind prefix"
# The installer's own line, in place of NSIS's: NSIS draws it twice, a shadow under the line,
# the upper one with a space after it.
branding="Тирвал 1.00"
temp=$(unix "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')")
[ -d "$temp" ] || fail "no temporary folder $temp"
temp_before=$(ls -A "$temp")
pending_before=$(pending)

# Silent install: the files, the licence beside the program, the key with the size it takes.
wine "$setup" /S || fail "the silent install exited with $?"
installed_at "$default_place" 1.00
dir=$(unix "$default_place")
bytes=$(cat "$dir"/* | wc -c)
size=$(value EstimatedSize)
if [ -z "$size" ] || [ "$((size))" -ne $((bytes / 1024)) ]; then
    fail "EstimatedSize is '$size', the folder holds $((bytes / 1024)) KB"
fi
# The publisher in the list of installed programs is not the product's name.
wine "$drive" value 'Software\Microsoft\Windows\CurrentVersion\Uninstall\Tirval' Publisher 'C:\publisher.txt' >/dev/null ||
    fail "no Publisher in the uninstall key"
[ "$(cat "$(unix 'C:\publisher.txt')" 2>/dev/null)" = "$publisher" ] ||
    fail "the publisher is '$(cat "$(unix 'C:\publisher.txt')" 2>/dev/null)', not $publisher"
rm -f "$(unix 'C:\publisher.txt')"
ok "installed silently into $default_place, $((bytes / 1024)) KB, published by $publisher, found by Win+R as $(app_path)"

# The zips: each the program of its kind with its licence and notices.
for pair in "$zip64 $build" "$zip32 $build32"; do
    set -- $pair
    listing=$(unzip -l "$1")
    # The zip's files are in its folder Tirval-<version>.
    for f in tirval.exe LICENSE.txt THIRD_PARTY_NOTICES.txt GUIDE.ru.txt; do
        grep -q " Tirval-[0-9.]*/$f\$" <<<"$listing" || fail "$(basename "$1") lacks Tirval-<version>/$f"
    done
    unzip -p "$1" 'Tirval-*/tirval.exe' | cmp -s - "$2/app/tirval.exe" || fail "the tirval.exe in $(basename "$1") is not $2/app/tirval.exe"
done
ok "the zips hold the program of their kind, LICENSE.txt, THIRD_PARTY_NOTICES.txt and GUIDE.ru.txt"

# The Start-menu entry starts the program.
from_shortcut
ok "the Start-menu shortcut starts the program"

# Over the running program: the uninstaller and an upgrade fail, and change nothing.
start_program "$default_place"
before=$(state "$default_place")
wine "$dir/uninstall.exe" /S && fail "the silent uninstall succeeded while the program ran"
[ "$(state "$default_place")" = "$before" ] || fail "the silent uninstall changed things while the program ran"
wine "$setup101" /S && fail "the silent upgrade succeeded while the program ran"
[ "$(state "$default_place")" = "$before" ] || fail "the silent upgrade changed things while the program ran"
# Asked, the user cancels. The questions name the folder in «» on a line of its own, which a
# message box does not wrap at its space, and the button to press as the box names it.
wine "$dir/uninstall.exe" &
play $! 'message C:\remove.txt 6' "press 6" 'message C:\running.txt 2' "press 2" &&
    fail "the uninstall went on after the user cancelled"
[ "$(state "$default_place")" = "$before" ] || fail "the cancelled uninstall changed things"
tr -d '\r' <"$(unix 'C:\remove.txt')" >"$scratch/remove.txt"
tr -d '\r' <"$(unix 'C:\running.txt')" >"$scratch/running.txt"
shown "$scratch/remove.txt" "Удалить программу «Тирвал» из папки" "«$default_place»?"
# The Retry button as Windows names it in Russian; where the box's own buttons are in Russian
# (not under Wine in an English locale), as the box names it.
shown "$scratch/running.txt" "Программа «Тирвал» запущена. Закройте её и нажмите «Повторить»."
retry=$(sed -n 's/^button 4: //p' "$scratch/running.txt")
if LC_ALL=C grep -q $'[\xd0\xd1]' <<<"$retry"; then
    [ "$retry" = Повторить ] || fail "the box's Retry button reads «$retry», and the message names «Повторить»"
fi
close_program
ok "the running program is neither removed nor replaced"

# The upgrade replaces it in place, and installing it again keeps it there.
before=$(state "$default_place")
wine "$setup101" /S || fail "the upgrade exited with $?"
installed_at "$default_place" 1.01
[ "$(state "$default_place")" != "$before" ] || fail "the upgrade changed nothing"
wine "$setup101" /S || fail "installing 1.01 again exited with $?"
installed_at "$default_place" 1.01
ok "upgraded to 1.01 in place"

# An older version over the newer one: refused with /S, asked otherwise (the user says no), and
# installed when told /DOWNGRADE, here moving the program too.
before=$(state "$default_place")
wine "$setup" /S
code=$?
[ "$code" -eq 2 ] || fail "the silent install of 1.00 over 1.01 exited with $code, not 2"
[ "$(state "$default_place")" = "$before" ] || fail "the silent install of 1.00 over 1.01 changed things"
wine "$setup" &
play $! "press 7"
code=$?
[ "$code" -eq 2 ] || fail "the install of 1.00 over 1.01, the user saying no, exited with $code, not 2"
[ "$(state "$default_place")" = "$before" ] || fail "the install of 1.00 over 1.01 that the user refused changed things"
ok "1.00 over 1.01: refused silently and when the user says no, nothing changed"

# Installed elsewhere, the program moves; installed again, it stays where it was put.
wine "$setup" /S /DOWNGRADE "/D=$other_place" || fail "the install of 1.00 with /DOWNGRADE into $other_place exited with $?"
installed_at "$other_place" 1.00
[ ! -e "$dir" ] || fail "the copy in $default_place is left behind: $(ls -A "$dir")"
wine "$setup" /S || fail "installing again exited with $?"
installed_at "$other_place" 1.00
[ ! -e "$dir" ] || fail "installing again put a copy into $default_place"
from_shortcut "once moved"
ok "moved to $other_place, and kept there"

# Through the pages: the licence, the folder, and the offer to start the program at the end.
wine "$setup" &
play $! 'wizard C:\licence.txt C:\pages.txt' || fail "the installer through its pages exited with $?"
cmp -s <(tr -d '\r' <"$(unix 'C:\licence.txt')") "$(dirname "$0")/../../../LICENSE" ||
    fail "the licence page does not show LICENSE"
pages=$scratch/pages.txt
tr -d '\r' <"$(unix 'C:\pages.txt')" >"$pages"
shown "$pages" "title: Установка программы «Тирвал» 1.00" "$branding" "$branding " \
    "Перед установкой программы «Тирвал» ознакомьтесь с лицензионным соглашением." \
    "Для перемещения по тексту используйте клавиши «PageUp» и «PageDown»." \
    "Если вы принимаете условия соглашения, нажмите кнопку «Принимаю». Чтобы установить программу, необходимо принять соглашение." \
    "Выберите папку для установки программы «Тирвал»." \
    "Программа «Тирвал» будет установлена в указанную папку. Чтобы установить её в другую папку, нажмите кнопку «Обзор» и укажите её. Нажмите кнопку «Установить», чтобы установить программу." \
    "Завершение работы мастера установки программы «Тирвал»" \
    "Установка программы «Тирвал» выполнена." \
    "&Запустить программу «Тирвал»"
wine "$await_window" || fail "the program was not started at the end of the install"
installed_at "$other_place" 1.00
# The space the folder page asks for is what the install takes: one program, not both (NSIS
# counts each file in whole KB).
required=$(sed -n 's/^Требуется на диске: \([0-9]*\)\.[0-9] Кбайт$/\1/p' "$pages")
taken=$(($(cat "$(unix "$other_place")"/* | wc -c) / 1024))
if [ -z "$required" ] || [ "$required" -lt "$taken" ] || [ "$required" -gt $((taken + ${#files[@]})) ]; then
    fail "the folder page asks for '$required' KB, the install takes $taken KB"
fi
ok "installed through its pages: the licence shown, $required KB asked for and $taken KB taken, the program started at the end"

# The uninstaller, asked while the program runs, waits for it to be closed.
start_program "$other_place"
wine "$(unix "$other_place")/uninstall.exe" &
uninstaller=$!
if wine "$drive" press 6 >/dev/null && wine "$drive" await 4 >/dev/null; then
    close_program
    play "$uninstaller" "press 4" 'texts C:\unpages.txt' "press 1" || fail "the uninstall exited with $?"
    tr -d '\r' <"$(unix 'C:\unpages.txt')" >"$scratch/unpages.txt"
    shown "$scratch/unpages.txt" "title: Удаление программы «Тирвал» завершено" "$branding" "Удаление завершено" \
        "Программа «Тирвал» удалена."
else
    fail "the uninstaller did not ask for the program to be closed"
    kill "$uninstaller"
    wait "$uninstaller"
    close_program
fi
nothing_left "$other_place" "$default_place"
no_folder 'C:\Apps' "once the program in it was removed"
ok "uninstalled through its pages once the program was closed, the folder C:\\Apps made for it removed"

# Silently, as the list of installed programs says, leaving nothing.
wine "$setup" /S || fail "the silent install exited with $?"
installed_at "$default_place" 1.00
quiet=$(value QuietUninstallString)
[ "$quiet" = "\"$default_place\\uninstall.exe\" /S" ] || fail "QuietUninstallString is $quiet"
wine "$dir/uninstall.exe" /S || fail "the silent uninstall exited with $?"
nothing_left "$default_place" "$other_place"
ok "uninstalled silently, nothing left"

# Installed by the 1.00 installer, 64-bit with its uninstall key in the 64-bit view, in a folder
# of the administrator's choice: the upgrade finds it there and keeps it there.
if [ "$kind" = 64-bit ] && [ -n "$setup100" ]; then
    wine "$setup100" /S "/D=$other_place" || fail "the 1.00 installer exited with $?"
    installed_at "$other_place" 1.00 legacy
    wine "$setup101" /S || fail "the upgrade from the 1.00 install exited with $?"
    installed_at "$other_place" 1.01
    [ ! -e "$dir" ] || fail "the upgrade from the 1.00 install put a copy into $default_place"
    wine "$(unix "$other_place")/uninstall.exe" /S || fail "the silent uninstall exited with $?"
    nothing_left "$other_place" "$default_place"
    # The 1.00 installer did not write down that it made C:\Apps: it stays.
    rmdir "$(unix 'C:\Apps')"
    ok "upgraded in place from the 1.00 installer's install in $other_place"
fi

# /D= with a path with spaces, as PowerShell and deployment tools pass it, in quotes, and as NSIS
# itself reads it, without: each is taken. The installer makes "My Apps" and removes it when the
# program moves; "Pre made" was there before, and stays. A path that is not a full one is refused.
setup_w=$(winepath -w "$setup" 2>/dev/null)
quoted='C:\Program Files\My Apps\Tirval'
premade='C:\Pre made'
wine "$drive" run "\"$setup_w\" /S /D=\"$quoted\"" || fail "the install with /D=\"$quoted\" exited with $?"
installed_at "$quoted" 1.00
ok "installed with /D=\"$quoted\", quoted"
mkdir "$(unix 'C:\')/Pre made"
wine "$drive" run "\"$setup_w\" /S /D=$premade\\Tirval" || fail "the install with /D=$premade\\Tirval exited with $?"
installed_at "$premade\\Tirval" 1.00
[ ! -e "$(unix "$quoted")" ] || fail "the copy in $quoted is left behind"
no_folder 'C:\Program Files\My Apps' "once the program moved"
[ -d "$(unix 'C:\Program Files')" ] || fail "C:\\Program Files is gone"
ok "moved with /D=$premade\\Tirval, unquoted: the folder made for it before removed"
wine "$(unix "$premade")/Tirval/uninstall.exe" /S || fail "the silent uninstall exited with $?"
nothing_left "$premade\\Tirval"
[ -d "$(unix "$premade")" ] || fail "the uninstaller removed $premade, which the installer did not make"
rmdir "$(unix "$premade")"
wine "$drive" run "\"$setup_w\" /S /D=Tirval"
code=$?
[ "$code" -eq 2 ] || fail "the install with /D=Tirval, no full path, exited with $code, not 2"
[ "$(entries)" -eq 0 ] || fail "the install with /D=Tirval, refused, installed all the same"
ok "uninstalled, $premade kept; /D=Tirval refused"

# ---- For the current user alone, and how each kind of install meets the other ----------------
# Without administrator rights: the user's own programs folder, Start menu and uninstall key.
# (Wine gives every program administrator rights: the start again with them, for all users, is
# not tried here.)
winvar() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
user_place="$(winvar LOCALAPPDATA)\Programs\Tirval"
user_menu=$(unix "$(winvar APPDATA)\Microsoft\Windows\Start Menu\Programs")
user_shortcut=$user_menu/Тирвал.lnk
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tirval'
uvalue() {  # uvalue NAME: the user's uninstall key's value
    wine reg query "$user_key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 \+REG_[A-Z_]\+ \+//p"
}
# text_value KEY NAME: a value in Cyrillic as Windows holds it, from the key exported in UTF-16
# (reg query prints it in the console's code page, which has no Cyrillic here)
text_value() {
    rm -f "$scratch/key.reg"
    wine reg export "$1" "$(winepath -w "$scratch/key.reg" 2>/dev/null)" /reg:64 /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$scratch/key.reg" 2>/dev/null | tr -d '\r' |
        sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p"
}
links_and_comment() {  # links_and_comment KEY: what the list of installed programs shows beside the name
    local name
    [ "$(text_value "$1" DisplayName)" = "Тирвал" ] || fail "$1 gives the name '$(text_value "$1" DisplayName)'"
    [ "$(text_value "$1" Comments)" = "Вес и длина цветного металлопроката" ] ||
        fail "$1 gives the comment '$(text_value "$1" Comments)'"
    for name in URLInfoAbout HelpLink; do
        [ "$(text_value "$1" "$name")" = "https://www.tirval.example" ] || fail "$1 gives $name '$(text_value "$1" "$name")'"
    done
}
user_state() {
    local dir
    dir=$(unix "$user_place")
    (cd "$dir" 2>/dev/null && sha256sum -- *)
    wine reg query "$user_key" 2>/dev/null | tr -d '\r'
    [ -f "$user_shortcut" ] && sha256sum <"$user_shortcut"
}
for_user_at() {  # for_user_at PLACE VERSION: installed for this user alone, and not for all
    local dir f
    dir=$(unix "$1")
    [ "$(cd "$dir" 2>/dev/null && ls -A | sort | tr '\n' ' ')" = "$(printf '%s\n' "${files[@]}" | sort | tr '\n' ' ')" ] ||
        fail "$1 holds '$(ls -A "$dir" 2>/dev/null | tr '\n' ' ')', not ${files[*]}"
    cmp -s "$dir/tirval.exe" "$expected" || fail "the tirval.exe in $1 is not the $kind program $expected"
    [ "$(uvalue DisplayVersion)" = "$2" ] || fail "the user's uninstall key gives version '$(uvalue DisplayVersion)', not $2"
    [ "$(uvalue InstallLocation)" = "$1" ] || fail "the user's uninstall key gives '$(uvalue InstallLocation)', not $1"
    [ -f "$user_shortcut" ] || fail "no shortcut in the user's Start menu"
    [ ! -e "$shortcut" ] || fail "a shortcut in the Start menu of all users"
    [ "$(entries)" -eq 0 ] || fail "an uninstall key for all users"
}
user_nothing_left() {
    nothing_left "$user_place"
    wine reg query "$user_key" >/dev/null 2>&1 && fail "the user's uninstall key is left behind"
    [ ! -e "$user_shortcut" ] || fail "the shortcut in the user's Start menu is left behind"
    no_folder "$(winvar LOCALAPPDATA)\Programs" "once the program in it was removed"
}
msi_code() {  # msi_code ARGUMENTS: msiexec's whole exit code (Wine's exit status keeps 8 bits)
    wine "$drive" run "msiexec $*" | tr -d '\r' | sed -n 's/^exit code //p'
}

wine "$setup" /S /CURRENTUSER || fail "the silent install for the current user exited with $?"
for_user_at "$user_place" 1.00
# Neither the installer nor the uninstaller asks Windows for rights as it starts (their manifests,
# uncompressed in each): they ask for them when they are needed.
for exe in "$setup" "$(unix "$user_place")/uninstall.exe"; do
    level=$(grep -a -o 'requestedExecutionLevel level="[A-Za-z]*"' "$exe" | sed 's/.*="\(.*\)"/\1/')
    [ "$level" = asInvoker ] || fail "$(basename "$exe") asks for '$level' as it starts, not asInvoker"
done
links_and_comment "$user_key"
ok "installed for the current user alone into $user_place, its shortcut in $(winvar APPDATA)\\…\\Programs, its key in HKCU"
shortcut=$user_shortcut from_shortcut "from the user's Start menu"
start_program "$user_place"
before=$(user_state)
wine "$setup101" /S && fail "the silent upgrade of the user's install succeeded while the program ran"
[ "$(user_state)" = "$before" ] || fail "the silent upgrade of the user's install changed things while the program ran"
close_program
ok "the user's running program is not replaced"
wine "$setup" /S /ALLUSERS
code=$?
[ "$code" -eq 2 ] || fail "the install for all users over the user's exited with $code, not 2"
code=$(msi_code "/i \"$(winepath -w "$build/tirval-1.00-$msi_kind.msi")\" /qn")
[ "$code" = 1603 ] || fail "the MSI package over the user's install exited with '$code', not 1603"
[ "$(user_state)" = "$before" ] || fail "an install for all users over the user's changed it"
[ "$(entries)" -eq 0 ] && [ ! -e "$shortcut" ] || fail "an install for all users went in beside the user's"
ok "neither the installer for all users nor the MSI package goes over the user's install"
wine "$setup101" /S || fail "the upgrade of the user's install exited with $?"
for_user_at "$user_place" 1.01
before=$(user_state)
wine "$setup" /S
code=$?
[ "$code" -eq 2 ] || fail "the silent install of 1.00 over the user's 1.01 exited with $code, not 2"
[ "$(user_state)" = "$before" ] || fail "the silent install of 1.00 over the user's 1.01 changed things"
ok "the user's install upgraded in place, without a switch; 1.00 over it refused"
wine "$(unix "$user_place")/uninstall.exe" /S || fail "the silent uninstall of the user's install exited with $?"
user_nothing_left
ok "the user's install uninstalled, nothing left, the Programs folder made for it removed"

wine "$setup" /S || fail "the silent install for all users exited with $?"
installed_at "$default_place" 1.00
links_and_comment "${key}"
before=$(state "$default_place")
wine "$setup" /S /CURRENTUSER
code=$?
[ "$code" -eq 2 ] || fail "the install for the current user over the one for all users exited with $code, not 2"
[ "$(state "$default_place")" = "$before" ] || fail "the install for the current user over the one for all changed it"
wine reg query "$user_key" >/dev/null 2>&1 && fail "the install for the current user over the one for all made a key in HKCU"
[ ! -e "$user_shortcut" ] || fail "the install for the current user over the one for all made a second shortcut"
wine "$dir/uninstall.exe" /S || fail "the silent uninstall exited with $?"
nothing_left "$default_place"
ok "the install for the current user refused over the one for all users, no second shortcut"

# Through the pages, with no install before: the page after the licence asks for whom.
wine "$setup" &
play $! 'scope user C:\scope.txt' || fail "the installer through its pages, for the user, exited with $?"
tr -d '\r' <"$(unix 'C:\scope.txt')" >"$scratch/scope.txt"
shown "$scratch/scope.txt" "title: Установка программы «Тирвал» 1.00" "Для кого установить программу" \
    "Выберите, для кого установить программу «Тирвал»." \
    "Для &всех пользователей этого компьютера (нужны права администратора)" \
    "Только для &меня (в папку программ пользователя, без прав администратора)"
wine "$await_window" || fail "the program was not started at the end of the install for the user"
for_user_at "$user_place" 1.00
wine "$(unix "$user_place")/uninstall.exe" /S || fail "the silent uninstall of the user's install exited with $?"
user_nothing_left
ok "installed for the current user through the pages, chosen after the licence"

# A full path with forward slashes is a full path.
wine "$setup" /S "/D=C:/Apps/Tirval" || fail "the install with /D=C:/Apps/Tirval exited with $?"
installed_at "$other_place" 1.00
wine "$(unix "$other_place")/uninstall.exe" /S || fail "the silent uninstall exited with $?"
nothing_left "$other_place"
no_folder 'C:\Apps' "once the program in it was removed"
ok "installed with /D=C:/Apps/Tirval into $other_place, and removed"

# ---- The MSI package, as a deployment installs it ---------------------------------------------
# The package of the prefix's kind, for all users, in the installer's folder; upgraded by the
# newer package, not downgraded, removed leaving nothing; never beside an install by the
# installer, either way round. The other kind's package is refused.
msi=$build/tirval-1.00-$msi_kind.msi
msi101=$scratch/tirval-1.01-$msi_kind.msi
[ -f "$msi" ] || fail "no MSI package $msi"
[ -f "$msi101" ] || fail "the test package 1.01 was not made"
msi_w=$(winepath -w "$msi" 2>/dev/null)
msi101_w=$(winepath -w "$msi101" 2>/dev/null)
uninstall_key=${key%\\Tirval}
msi_keys() {  # the list's entries made by Windows Installer: named by their ProductCode
    wine reg query "$uninstall_key" /reg:64 2>/dev/null | tr -d '\r' | grep -E '\\\{[0-9A-F-]{36}\}$'
}
mvalue() {  # mvalue NAME: the MSI entry's value
    wine reg query "$(msi_keys | head -n 1)" /v "$1" /reg:64 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 \+REG_[A-Z_]\+ \+//p"
}
# Windows puts a package's shortcut for all users into the common Start menu; Wine's msiexec puts
# it into the user's: either, and one.
msi_shortcut() {
    local found=()
    [ ! -f "$shortcut" ] || found+=("$shortcut")
    [ ! -f "$user_shortcut" ] || found+=("$user_shortcut")
    [ "${#found[@]}" -eq 1 ] && echo "${found[0]}"
}
msi_state() {
    (cd "$dir" 2>/dev/null && sha256sum -- *)
    msi_keys
    ls -A "$(unix 'C:\windows\Installer')" 2>/dev/null
}
msi_installed() {  # msi_installed VERSION
    local f
    [ "$(cd "$dir" 2>/dev/null && ls -A | sort | tr '\n' ' ')" = "GUIDE.ru.txt LICENSE.txt THIRD_PARTY_NOTICES.txt tirval.exe " ] ||
        fail "$default_place holds '$(ls -A "$dir" 2>/dev/null | tr '\n' ' ')' after the MSI package"
    cmp -s "$dir/tirval.exe" "$expected" || fail "the tirval.exe in $default_place is not the $kind program"
    [ "$(msi_keys | wc -l)" -eq 1 ] || fail "$(msi_keys | wc -l) entries of the MSI package in the list of installed programs"
    [ "$(mvalue DisplayVersion)" = "$1" ] || fail "the MSI entry gives version '$(mvalue DisplayVersion)', not $1"
    [ "$(mvalue InstallLocation)" = "$default_place\\" ] || fail "the MSI entry gives the folder '$(mvalue InstallLocation)'"
    [ -n "$(msi_shortcut)" ] || fail "not one Start-menu shortcut after the MSI package"
    [ "$(entries)" -eq 0 ] || fail "the MSI package made an entry of the installer's"
}
# The 64-bit view here, when there is one: the entry of a package of either kind is there.
wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 || fail "no uninstall key to read"
code=$(msi_code "/i \"$msi_w\" /qn")
[ "$code" = 0 ] || fail "msiexec /i $(basename "$msi") /qn exited with '$code'"
msi_installed 1.00
links_and_comment "$(msi_keys | head -n 1)"
[ "$(mvalue NoModify)" = 0x1 ] && [ "$(mvalue NoRepair)" = 0x1 ] || fail "the MSI entry offers to change or repair"
bytes=$(cat "$dir"/* | wc -c)
# Windows Installer writes the size it has counted; Wine's msiexec writes 0 there and gives the
# package's own figure (ARPSIZE) as Size.
size=$(mvalue EstimatedSize)
[ "$((size))" -ne 0 ] || size=$(mvalue Size)
[ -n "$size" ] && [ "$((size))" -eq $((bytes / 1024)) ] ||
    fail "the MSI entry gives the size '$(mvalue EstimatedSize)' ('$(mvalue Size)'), the folder holds $((bytes / 1024)) KB"
shortcut=$(msi_shortcut) from_shortcut "after the MSI package"
before=$(msi_state)
code=$(msi_code "/i \"$msi_w\" /qn")
[ "$code" = 0 ] || fail "msiexec /i $(basename "$msi") /qn a second time exited with '$code'"
[ "$(msi_state)" = "$before" ] || fail "the MSI package installed a second time changed things"
ok "msiexec /i $(basename "$msi") /qn: into $default_place, $((bytes / 1024)) KB, shortcut $(msi_shortcut | sed "s|^$WINEPREFIX/||")"

before=$(msi_state)
for switch in "" /CURRENTUSER; do
    wine "$setup" /S $switch
    code=$?
    [ "$code" -eq 2 ] || fail "the installer /S $switch over the MSI package exited with $code, not 2"
done
[ "$(msi_state)" = "$before" ] || fail "the installer over the MSI package changed it"
wine reg query "$user_key" >/dev/null 2>&1 && fail "the installer for the user made a key beside the MSI package"
ok "the installer, for all users or for the user, stops over the MSI package"

code=$(msi_code "/i \"$msi101_w\" /qn")
[ "$code" = 0 ] || fail "the upgrade to the MSI package 1.01 exited with '$code'"
msi_installed 1.01
before=$(msi_state)
code=$(msi_code "/i \"$msi_w\" /qn")
[ "$code" = 1603 ] || fail "the MSI package 1.00 over 1.01 exited with '$code', not 1603"
[ "$(msi_state)" = "$before" ] || fail "the MSI package 1.00 over 1.01 changed things"
ok "the MSI package 1.01 replaces 1.00; 1.00 over it refused with 1603"

code=$(msi_code "/x \"$msi101_w\" /qn")
[ "$code" = 0 ] || fail "msiexec /x $(basename "$msi101") /qn exited with '$code'"
nothing_left "$default_place"
[ -z "$(msi_keys)" ] || fail "the MSI entry is left behind"
[ ! -e "$user_shortcut" ] || fail "the MSI package's shortcut is left behind"
[ -z "$(ls -A "$(unix 'C:\windows\Installer')" 2>/dev/null)" ] || fail "left in C:\\windows\\Installer: $(ls -A "$(unix 'C:\windows\Installer')")"
ok "msiexec /x /qn: nothing left"

for switch in "" /CURRENTUSER; do
    wine "$setup" /S $switch || fail "the installer /S $switch exited with $?"
    if [ -z "$switch" ]; then
        before=$(state "$default_place")
    else
        before=$(user_state)
    fi
    code=$(msi_code "/i \"$msi_w\" /qn")
    [ "$code" = 1603 ] || fail "the MSI package over the installer's install /S $switch exited with '$code', not 1603"
    [ -z "$(msi_keys)" ] || fail "the MSI package went in beside the installer's install /S $switch"
    if [ -z "$switch" ]; then
        [ "$(state "$default_place")" = "$before" ] || fail "the MSI package changed the installer's install"
        wine "$dir/uninstall.exe" /S || fail "the silent uninstall exited with $?"
        nothing_left "$default_place"
    else
        [ "$(user_state)" = "$before" ] || fail "the MSI package changed the installer's install for the user"
        wine "$(unix "$user_place")/uninstall.exe" /S || fail "the silent uninstall exited with $?"
        user_nothing_left
    fi
done
code=$(msi_code "/i \"$(winepath -w "$build/tirval-1.00-$other_msi_kind.msi")\" /qn")
[ "$code" != 0 ] || fail "the $other_msi_kind package went in on a $kind Windows"
[ -z "$(msi_keys)" ] && [ ! -e "$dir" ] || fail "the $other_msi_kind package installed something on a $kind Windows"
ok "the MSI package stops over the installer's install, for all users or for the user; the $other_msi_kind package refused (exit code $code)"

[ "$failures" -eq 0 ] || { echo "installer: $failures checks failed" >&2; exit 1; }
echo "installer: all checks passed"
