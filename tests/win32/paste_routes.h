// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>

#include "window_fixture.h"

namespace tirval::testing {

// The ways a paste reaches a Win32 box.
enum class Route { CtrlV, ShiftInsert, PasteMessage };
inline constexpr Route routes[] = {Route::CtrlV, Route::ShiftInsert, Route::PasteMessage};

inline std::string nameOf(Route r) {
    switch (r) {
        case Route::CtrlV: return "Ctrl+V";
        case Route::ShiftInsert: return "Shift+Insert";  // Wine's box pastes on it without WM_PASTE
        case Route::PasteMessage: return "WM_PASTE";     // what the box's context menu sends
    }
    return "";
}

// A key with a modifier held, as the message queue delivers it to the focused box.
inline void chord(Form& form, WPARAM modifier, WPARAM vk) {
    BYTE state[256];
    GetKeyboardState(state);
    const BYTE before = state[modifier];
    state[modifier] = 0x80;
    SetKeyboardState(state);
    HWND target = GetFocus();
    const auto scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC) << 16);
    PostMessageW(target, WM_KEYDOWN, vk, 1 | scan);
    PostMessageW(target, WM_KEYUP, vk, 1 | scan | static_cast<LPARAM>(3U << 30));
    form.pump();
    state[modifier] = before;
    SetKeyboardState(state);
}

// Pastes the clipboard into the focused box by the route, at its caret or over its selection;
// returns the message that the paste raised, or "".
inline std::string pasteClipboardBy(Form& form, Route route) {
    MessageBoxCatcher catcher;
    switch (route) {
        case Route::CtrlV: chord(form, VK_CONTROL, 'V'); break;
        case Route::ShiftInsert: chord(form, VK_SHIFT, VK_INSERT); break;
        case Route::PasteMessage:
            SendMessageW(GetFocus(), WM_PASTE, 0, 0);
            form.pump();
            break;
    }
    return MessageBoxCatcher::caught();
}

}  // namespace tirval::testing
