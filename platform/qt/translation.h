// SPDX-License-Identifier: MIT
#pragma once

namespace tirval::qt {

// Loads Qt's own Russian texts (the message box's buttons, a text box's context menu) from
// Qt's translations folder into the running application; returns false, and leaves Qt's English
// texts, when they are not installed.
bool loadQtRussian();

}  // namespace tirval::qt
