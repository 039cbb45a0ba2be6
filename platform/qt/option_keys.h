// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include "platform/form/form_model.h"

class QWidget;

namespace tirval::qt {

// Moves the focus as Tab (or Shift+Tab when `backward`) does in the form: to the control the
// model names from the focused one, a group entered at its selected button. `widgets[i]` is made
// from the model's record i. True when the focus moved.
bool moveTab(const FormModel& model, std::span<QWidget* const> widgets, bool backward);

// Arrow keys among the option buttons of each frame move the focus to the button the model names
// for the buttons' places in the form, instead of Qt's own geometric search. As with Qt's own
// arrows, the selection moves with the focus when it leaves the selected button; at an edge
// nothing moves. Both must outlive the form's widgets.
void steerArrowKeys(const FormModel& model, std::span<QWidget* const> widgets);

}  // namespace tirval::qt
