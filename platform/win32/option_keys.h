// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>

#include "platform/form/form_model.h"

namespace tirval::win32 {

// The arrow a virtual key stands for, if any.
std::optional<ArrowKey> arrowOf(WPARAM key);

// Moves the focus as Tab (or Shift+Tab when `backward`) does in the form: from the focused
// control (none: from outside the order) to the one the model names, a group entered at its
// selected button; a text box's text is selected. `windows[i]` is made from the model's record i.
void moveTab(const FormModel& model, std::span<const HWND> windows, std::optional<std::size_t> focus, bool backward);

// An arrow key moves the focus among the option buttons of the focused one's frame to the button
// the model names for their places on screen, and the selection with it; at the frame's edges it
// stays where it is. False when the focused control is no option button.
bool moveAmongOptions(const FormModel& model, std::span<const HWND> windows, std::size_t focus, ArrowKey key);

}  // namespace tirval::win32
