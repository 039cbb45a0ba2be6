#pragma once

#include <vector>

#include "platform/form_layout.h"

class QRadioButton;

namespace tirval::qt {

// Arrow keys among the option buttons of one frame move the focus to the button that
// arrowTarget() names for the buttons' places in the form, instead of Qt's own geometric search.
// As with Qt's own arrows, the selection moves with the focus when it leaves the selected button;
// at an edge nothing moves. `buttons[i]` is built from `records[i]`.
void steerArrowKeys(const std::vector<QRadioButton*>& buttons, const std::vector<ControlRecord>& records);

}  // namespace tirval::qt
