// SPDX-License-Identifier: MIT
#pragma once

#include <QClipboard>
#include <QString>
#include <optional>

namespace tirval::qt {

// How long a paste waits for the program that holds the clipboard (Qt's own wait is five seconds,
// during which the window answers nothing).
inline constexpr int clipboardWaitMs = 1000;

// The text on the clipboard or the X11 primary selection, or nothing when there is none to be
// had: none offered, an owner that went away or gave no answer within clipboardWaitMs, or an
// empty text. On X11 the text of another program is asked for on a connection of its own, so
// that the wait is bounded; what this program holds itself, and other platforms, come from Qt.
// `unanswered`, when given, tells whether the owner let the wait pass without an answer.
std::optional<QString> clipboardText(QClipboard::Mode mode, bool* unanswered = nullptr);

// Bounds the waits of Qt's own reads of another program's clipboard, which this program does not
// make but Qt's accessibility bridge does (a screen reader's PasteText): on X11, while a screen
// reader is active, a read that has kept the window's thread clipboardWaitMs is ended as one that
// found no text, instead of after Qt's five seconds for each of its requests. Elsewhere nothing.
// Called once, with the application made.
void boundQtClipboardWaits();

}  // namespace tirval::qt
