# SPDX-License-Identifier: MIT
# Sourced by the test scripts: remember_user_menus records what the user's desktop menus hold
# (their entries, folders, menu files and icons under ~/.local/share and ~/.config/menus), and
# check_user_menus fails, naming each difference, when a test has added, changed or removed any
# of it. The Wine prefixes of the tests must write nothing outside themselves.
user_menu_dirs=(
    "$HOME/.local/share/applications"
    "$HOME/.local/share/desktop-directories"
    "$HOME/.local/share/icons"
    "$HOME/.config/menus"
)
user_menus_before=""

list_user_menus() {
    local dir
    for dir in "${user_menu_dirs[@]}"; do
        [ -e "$dir" ] || continue
        echo "$dir/"
        find "$dir" -mindepth 1 \( -type f -exec sha256sum {} + \) -o \( ! -type f -print \) | sort
    done
}

remember_user_menus() {
    user_menus_before=$(list_user_menus)
}

check_user_menus() {
    local now
    now=$(list_user_menus)
    if [ "$now" != "$user_menus_before" ]; then
        echo "The tests changed the user's desktop menus (< before, > after):" >&2
        diff <(printf '%s\n' "$user_menus_before") <(printf '%s\n' "$now") >&2 || true
        return 1
    fi
}
