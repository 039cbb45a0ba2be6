// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace tirval::qt {

// Lists the children of a frame or of the top window, to assistive technologies, in the order
// given by each child's place in the form (setScreenOrder) rather than in Qt's stacking order,
// which raise() changes; children without a place (the notification) come last. The frame is
// spoken by its accessible name, or by its title when that is empty, and has the role of a
// grouping; the top window has the role of a frame (a window), named by its title.
void keepFrameChildrenInScreenOrder(QWidget* frame);
void keepWindowChildrenInScreenOrder(QWidget* window);
void setScreenOrder(QWidget* child, int order);

// Has the option button, one of a frame's group, not labelled by its frame to assistive
// technologies, so that a screen reader does not speak the frame's label before each of its
// buttons (it speaks it as the focus enters the frame). To be called before anything asks for the
// button's accessible interface.
void keepFrameOutOfButtonLabels(QAbstractButton* button);

// Hands the box's text to assistive technologies with its attributes as one run over the whole
// line, so that a screen reader that speaks the line from the runs speaks every character of it.
// To be called before anything asks for the box's accessible interface.
void readTextWhole(QLineEdit* box);

// Has a screen reader speak `text` at once, wherever the focus is, without moving it: a
// notification of the window (an accessible object of role Notification, drawn as nothing)
// named `text` is shown afresh, and Orca speaks a notification when it is shown. Qt 6.4 has no
// announcement of its own, and the description or name changes it reports carry no text.
// Spoken, the notification is hidden again (after notificationShownFor), so that a screen reader
// walking the window later finds no old result in it. Nothing is shown while no assistive
// technology is active (QAccessible::isActive()): no one would hear it, and a press would take
// longer to show its result.
void announce(QWidget* window, const QString& text);

// How long the notification stays shown, in milliseconds: long enough for a screen reader to
// ask for its name, which it does as it hears that it was shown. Tests make it shorter.
inline constexpr int notificationShownForDefault = 1000;
void setNotificationShownFor(int milliseconds);

// Makes announce() show the notification with no assistive technology active, for a platform
// that has no accessibility bridge to activate (the offscreen one of the tests).
void announceWithoutAssistiveTechnology(bool on);

}  // namespace tirval::qt
