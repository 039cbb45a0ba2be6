// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QLineEdit;

namespace tirval::qt {

// Keeps the box to maxTextLength characters. A paste (Ctrl+V, Shift+Insert, the context menu,
// a middle click), a drop or a typed key that would make its text longer is refused whole, and
// `refused` runs once the event is over; nothing is ever cut short, and the box keeps its text,
// cursor and selection. A pasted or dropped text goes in without its outer line breaks.
void limitLength(QLineEdit* box, std::function<void()> refused);

}  // namespace tirval::qt
