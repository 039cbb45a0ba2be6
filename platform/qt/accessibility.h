#pragma once

#include <QString>

class QWidget;

namespace tirval::qt {

// Lists the children of a frame, to assistive technologies, in the order given by each child's
// place in the form (setScreenOrder) rather than in Qt's stacking order, which raise() changes.
// The frame is spoken by its accessible name, or by its title when that is empty.
void keepFrameChildrenInScreenOrder(QWidget* frame);
void setScreenOrder(QWidget* child, int order);

// Has a screen reader speak `text` while the focus stays on `focused`: the text becomes the
// control's accessible description, which Orca presents when it changes on the focused object.
// The description is cleared when the control loses the focus, so that it is not read again
// later out of date.
void announce(QWidget* focused, const QString& text);

}  // namespace tirval::qt
