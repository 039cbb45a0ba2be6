// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QLineEdit;

namespace tirval::qt {

// Keeps the box to maxTextLength characters, each route through the one decision of what goes in
// (insertion, in pasted_text.h). A paste (Ctrl+V, Shift+Insert, the context menu, a middle
// click), a drop, a typed key or an input method's commit that would make its text longer is
// refused whole, and `refused` runs once the event is over (once for refusals that come together);
// nothing is ever cut short, and the box keeps its text, cursor and selection. A pasted or dropped
// text goes in without its outer line breaks. A paste that finds no text on the clipboard, or an
// owner of it that does not answer within a second, leaves the box as it was, silently. A text
// that reaches the box by a route that asks nobody first (a screen reader writing it through Qt's
// accessibility, code) and would go over is put back as it was, without a message.
void limitLength(QLineEdit* box, std::function<void()> refused);

}  // namespace tirval::qt
