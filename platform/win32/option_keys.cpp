// SPDX-License-Identifier: MIT
#include "platform/win32/option_keys.h"

#include "platform/win32/control_state.h"

namespace tirval::win32 {

// Turns Tab and arrow keys into focus moves: the form model picks an index, and the window at that
// index gets the focus.
std::optional<ArrowKey> arrowOf(WPARAM key) {
    switch (key) {
        case VK_LEFT: return ArrowKey::Left;
        case VK_RIGHT: return ArrowKey::Right;
        case VK_UP: return ArrowKey::Up;
        case VK_DOWN: return ArrowKey::Down;
        default: return std::nullopt;
    }
}

void moveTab(const FormModel& model, std::span<const HWND> windows, std::optional<std::size_t> focus, bool backward) {
    const std::optional<std::size_t> to = model.tabTarget(focus, backward, WindowState(windows));
    if (!to) return;
    SetFocus(windows[*to]);
    // 0 to -1 spans the whole text.
    if (model[*to].kind == ControlKind::TextBox) SendMessageW(windows[*to], EM_SETSEL, 0, -1);
}

bool moveAmongOptions(const FormModel& model, std::span<const HWND> windows, std::size_t focus, ArrowKey key) {
    const std::optional<std::size_t> to = model.arrowTarget(focus, key);
    if (!to) return false;
    // At an edge the target is the focused button: nothing moves, yet true is returned.
    if (*to != focus) {
        SetFocus(windows[*to]);
        // A button already checked, perhaps by gaining the focus, is not clicked again.
        if (!checked(windows[*to])) SendMessageW(windows[*to], BM_CLICK, 0, 0);
    }
    return true;
}

}  // namespace tirval::win32
