// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>

#include "platform/form/controls.h"

namespace tirval {

// The most characters a text box holds: the default of both toolkits' own boxes (QLineEdit and
// the Win32 edit control). Longer texts would make every caret blink lay out the whole line.
inline constexpr int maxTextLength = 32767;

// A window built from control records by one of the front ends, as the handlers' binding sees
// it: the control operations, plus the clicks and the two things a failed press needs.
class FormWindow : public Controls {
public:
    // Runs the handler when the user clicks the named push button.
    virtual void onClick(std::string_view name, std::function<void()> handler) = 0;

    // Runs the handler each time the named option button becomes selected, however that happens
    // (the mouse, a key, an accessibility action, code); once per change, never for a button
    // that was selected already.
    virtual void onSelected(std::string_view name, std::function<void()> handler) = 0;

    // Shows a message, in a box owned by the window, and returns when the user has closed it.
    virtual void showMessage(std::string_view text) = 0;

    // Gives the named text box the keyboard focus with its text selected; does nothing when
    // there is no such box or it is hidden.
    virtual void focusBox(std::string_view name) = 0;

    // Has a screen reader say the named box's text with the caption that names it, wherever the
    // focus is, without moving it; does nothing when there is no such box or it is hidden.
    virtual void announce(std::string_view box) = 0;

    // Runs the handler, with the box's name, when the user tries to put into a text box more
    // than maxTextLength characters (a paste, a drop, typing, an input method's commit); the box
    // is left as it was. Not for what another program or a screen reader writes into a box over
    // the limit, which is refused the same way but told to no one: no person did it.
    virtual void onTextTooLong(std::function<void(std::string_view box)> handler) = 0;
};

}  // namespace tirval
