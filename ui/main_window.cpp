// SPDX-License-Identifier: MIT
// The road of a press: the layout table (layout_table.cpp) describes every control; a front end
// builds the window from it; a click on "ВЫЧИСЛИТЬ" runs calculate() (calculate.cpp), which reads
// the buttons and boxes through the Controls interface, converts the texts (number_text.h),
// runs the formula (core/formulas.cpp) and puts the result's text into T4. Selecting a mode or
// shape button selected by any means runs switchCaptions() (switching.cpp). A failure is worded by failureMessage()
// and shown by the front end; the window stays open and unchanged. A box refuses a text longer than
// maxTextLength whole, and textTooLongMessage() says so.
#include "ui/main_window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/number_text.h"
#include "ui/calculate.h"
#include "ui/caption_table.h"
#include "ui/failure_message.h"
#include "ui/switching.h"

namespace tirval {
namespace {

// One message of the window at a time. A message's box runs its own loop until it is closed, and
// what arrives meanwhile (keys typed ahead into a full box, each refused, posted messages) would
// open another over it, and another: while one is up, what would raise a message is dropped.
class Messages {
public:
    explicit Messages(FormWindow& window) : window_(window) {}

    // Shows the text and returns true, or returns false at once when a message is up already.
    bool show(std::string_view text) {
        if (up_) return false;
        up_ = true;
        window_.showMessage(text);
        up_ = false;
        return true;
    }

private:
    FormWindow& window_;
    bool up_ = false;
};

void report(FormWindow& window, Messages& messages, const std::optional<HandlerFailure>& failure,
            ReadOut readOut = ReadOut::Empty) {
    if (!failure) return;
    if (messages.show(failureMessage(*failure, readOut))) window.focusBox(failure->control);
}

// Whether the read-out shows a number, which a failed press leaves as it was: the result of an
// earlier one, which the message says was not recalculated.
ReadOut readOut(Controls& window) {
    std::string shown;
    return window.text("T4", shown) >= 0 && textToNumber(shown).ok() ? ReadOut::EarlierResult : ReadOut::Empty;
}

}  // namespace

void bindMainWindow(FormWindow& window) {
    const auto messages = std::make_shared<Messages>(window);
    for (const SwitchingButton& b : switchingButtons) {
        const std::string_view button = b.name;
        window.onSelected(button, [&window, messages, button] { report(window, *messages, switchCaptions(window, button)); });
    }
    // A press that succeeds is told to a screen reader by its result, whose box keeps no focus.
    window.onClick("Command1", [&window, messages] {
        const std::optional<HandlerFailure> failure = calculate(window);
        if (failure) {
            report(window, *messages, failure, readOut(window));
        } else {
            window.announce("T4");
        }
    });
    // The box was left as it was, its cursor and selection too, and keeps the focus it had.
    window.onTextTooLong([messages](std::string_view) { messages->show(textTooLongMessage()); });
}

}  // namespace tirval
