// SPDX-License-Identifier: MIT
// After every kind of message the keyboard focus is on a control of the window, with no window
// manager to give the activation back: the box the message names, or the button when it names
// none, and Tab goes on from there.
#include <string>

#include "messages.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

using FrontEndFocus = DrivenWindow;

TEST_F(FrontEndFocus, AfterEveryMessageTheFocusIsOnAControlOfTheWindow) {
    struct Case {
        const char* what;
        const char* mode;
        const char* shape;
        const char *t1, *t2, *t3;
        const char* message;
        const char* focus;  // where the focus is when the message has closed
        const char* next;   // where Tab takes it from there
    };
    const Case cases[] = {
        {"an empty box", "O1", "B1", "1000", "", "", messages::emptyDiameter, "T2", "T4"},
        {"a text that is not a number", "O1", "B2", "1000", "2", "ширина", messages::notANumberWidth, "T3", "T4"},
        {"a number beyond 64 bits", "O1", "B1", "1e400", "10", "", messages::tooLargeLength, "T1", "T2"},
        {"spaces that part no digit groups", "O2", "B1", "1 00", "10", "", messages::spaceInsideWeight, "T1", "T2"},
        {"a zero divisor", "O2", "B1", "5", "0", "", messages::zeroDiameter, "T2", "T4"},
        {"zero over zero", "O2", "B3", "0", "10", "0", messages::zeroOverZeroWall, "T3", "T4"},
        {"a result beyond 32 bits", "O1", "B1", "1e35", "1e5", "", messages::resultTooLarge, "Command1", "Text1"},
        {"a step beyond 64 bits", "O1", "B1", "1e308", "1e308", "", messages::stepTooLarge, "Command1", "Text1"},
        {"a section lost to cancellation", "O2", "B3", "5", "1e17", "1", messages::sectionCancels, "Command1",
         "Text1"},
        {"a section lost to underflow", "O2", "B1", "5", "1e-200", "", messages::sectionUnderflows, "Command1",
         "Text1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        window->click(c.mode);
        window->click(c.shape);
        window->type("T1", c.t1);
        window->type("T2", c.t2);
        if (window->shown("T3")) window->type("T3", c.t3);
        EXPECT_EQ(window->press(), c.message);
        EXPECT_EQ(window->focused(), c.focus);
        EXPECT_EQ(window->key(Key::Tab), "");
        EXPECT_EQ(window->focused(), c.next);
    }
}

// A paste refused for its length names no box in its message: the box keeps the focus.
TEST_F(FrontEndFocus, AfterARefusedPasteTheBoxKeepsTheFocus) {
    for (const char* box : {"T1", "T2", "T4"}) {
        SCOPED_TRACE(box);
        EXPECT_EQ(window->paste(box, std::string(32'768, '7')), messages::textTooLong);
        EXPECT_EQ(window->focused(), box);
        EXPECT_EQ(window->key(Key::ShiftTab), "");
        EXPECT_NE(window->focused(), "");
        EXPECT_NE(window->focused(), box);
    }
}

}  // namespace
}  // namespace tirval::testing
