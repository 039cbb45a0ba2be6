#include "platform/win32/option_keys.h"

namespace tirval::win32 {
namespace {

void focusControl(const TabStop& stop) {
    SetFocus(stop.hwnd);
    if (stop.kind == ControlKind::TextBox) SendMessageW(stop.hwnd, EM_SETSEL, 0, -1);
}

}  // namespace

bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::optional<ArrowKey> arrowOf(WPARAM key) {
    switch (key) {
        case VK_LEFT: return ArrowKey::Left;
        case VK_RIGHT: return ArrowKey::Right;
        case VK_UP: return ArrowKey::Up;
        case VK_DOWN: return ArrowKey::Down;
        default: return std::nullopt;
    }
}

bool takesTab(const TabStop& stop) {
    if (stop.hwnd == nullptr) return false;
    // The control's own visibility, so that the order holds before the window is shown.
    const bool shown = (GetWindowLongPtrW(stop.hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (!shown || !IsWindowEnabled(stop.hwnd)) return false;
    switch (stop.kind) {
        case ControlKind::TextBox: return true;
        case ControlKind::OptionButton: return checked(stop.hwnd);
        case ControlKind::PushButton: return true;
        default: return false;
    }
}

void moveTab(std::span<const TabStop> order, HWND focus, bool backward) {
    const std::size_t n = order.size();
    if (n == 0) return;
    std::size_t at = backward ? 0 : n - 1;  // from outside the order, start at its first control
    for (std::size_t k = 0; k < n; ++k) {
        if (focus != nullptr && order[k].hwnd == focus) at = k;
    }
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t k = backward ? (at + n - step) % n : (at + step) % n;
        if (takesTab(order[k])) {
            focusControl(order[k]);
            return;
        }
    }
}

void moveAmongOptions(std::span<const HWND> buttons, std::span<const ControlRecord* const> records, std::size_t at,
                      ArrowKey key) {
    const std::size_t target = arrowTarget(records, at, key);
    if (target != at) {
        SetFocus(buttons[target]);
        if (!checked(buttons[target])) SendMessageW(buttons[target], BM_CLICK, 0, 0);
    }
}

}  // namespace tirval::win32
