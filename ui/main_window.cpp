// SPDX-License-Identifier: MIT
// The road of a press: the layout table (layout_table.cpp) describes every control; a front end
// builds the window from it; a click on "ВЫЧИСЛИТЬ" runs calculate() (calculate.cpp), which reads
// the buttons and boxes through the Controls interface, converts the texts (number_text.cpp),
// runs the formula (core/formulas.cpp) and puts the result's text into T4. Selecting a mode or
// shape button selected by any means runs switchCaptions() (switching.cpp). A failure is worded by failureMessage()
// and shown by the front end; the window stays open and unchanged. A box refuses a text longer than
// maxTextLength whole, and textTooLongMessage() says so.
#include "ui/main_window.h"

#include <optional>

#include "ui/calculate.h"
#include "ui/caption_table.h"
#include "ui/failure_message.h"
#include "ui/switching.h"

namespace tirval {
namespace {

void report(FormWindow& window, const std::optional<HandlerFailure>& failure) {
    if (!failure) return;
    window.showMessage(failureMessage(*failure));
    window.focusBox(failure->control);
}

}  // namespace

void bindMainWindow(FormWindow& window) {
    for (const SwitchingButton& b : switchingButtons) {
        const std::string_view button = b.name;
        window.onSelected(button, [&window, button] { report(window, switchCaptions(window, button)); });
    }
    // A press that succeeds is told to a screen reader by its result, whose box keeps no focus.
    window.onClick("Command1", [&window] {
        const std::optional<HandlerFailure> failure = calculate(window);
        if (failure) {
            report(window, failure);
        } else {
            window.announce("T4");
        }
    });
    // The box was left as it was, its cursor and selection too, and keeps the focus it had.
    window.onTextTooLong([&window](std::string_view) { window.showMessage(textTooLongMessage()); });
}

}  // namespace tirval
