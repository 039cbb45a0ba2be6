// SPDX-License-Identifier: MIT
#pragma once

#include "platform/form/form_window.h"

namespace tirval {

// Binds the six click handlers of the main window to a window that a front end built from the
// layout table: the five switching handlers and the calculate command. A failed handler is told
// in a message, and the focus goes back to the box to correct.
void bindMainWindow(FormWindow& window);

}  // namespace tirval
