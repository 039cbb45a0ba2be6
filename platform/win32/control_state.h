// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <span>

#include "platform/form/form_model.h"

namespace tirval::win32 {

// Whether the option button is the selected one.
inline bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The live windows of a form, one per record, as the form model asks about them.
class WindowState : public ControlState {
public:
    explicit WindowState(std::span<const HWND> windows) : windows_(windows) {}
    // The control's own visibility, so that the order holds before the window is shown.
    [[nodiscard]] bool shown(std::size_t control) const override {
        return windows_[control] != nullptr && (GetWindowLongPtrW(windows_[control], GWL_STYLE) & WS_VISIBLE) != 0;
    }
    [[nodiscard]] bool selected(std::size_t control) const override {
        return windows_[control] != nullptr && checked(windows_[control]);
    }

private:
    std::span<const HWND> windows_;
};

}  // namespace tirval::win32
