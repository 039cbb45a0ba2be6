#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>

#include "platform/form_layout.h"
#include "platform/option_grid.h"

namespace tirval::win32 {

// A control of the Tab order: its window and the kind of its record.
struct TabStop {
    HWND hwnd = nullptr;
    ControlKind kind = ControlKind::Label;
};

// Whether the option button is the selected one.
bool checked(HWND button);

// The arrow a virtual key stands for, if any.
std::optional<ArrowKey> arrowOf(WPARAM key);

// Whether Tab stops at the control: shown and enabled, an option button only when it is the
// selected one of its group.
bool takesTab(const TabStop& stop);

// Moves the focus from `focus` to the next control of `order` (the previous one when `backward`)
// at which Tab stops, round the end of the order; a text box's text is selected. From outside the
// order, Tab starts at its first control, Shift+Tab at its last.
void moveTab(std::span<const TabStop> order, HWND focus, bool backward);

// An arrow key moves the focus among the option buttons of the focused one's frame as they stand
// on screen, and the selection with it; at the frame's edges it stays where it is. The target is
// the one arrowTarget() names. `buttons` are the option buttons of one frame in record order,
// `buttons[i]` built from `records[i]`; the focused one is `buttons[at]`.
void moveAmongOptions(std::span<const HWND> buttons, std::span<const ControlRecord* const> records, std::size_t at,
                      ArrowKey key);

}  // namespace tirval::win32
