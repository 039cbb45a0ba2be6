// SPDX-License-Identifier: MIT
// After every kind of message the keyboard focus is on a control of the window, with no window
// manager to give the activation back: the box the message names, or the button when it names
// none, and Tab goes on from there.
#include <string>

#include "messages.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

using tirval::testing::PrintTo;

struct MessageRow {
    const char* name;
    const char* mode;
    const char* shape;
    const char *t1, *t2, *t3;
    const char* message;
    const char* focus;  // where the focus is when the message has closed
    const char* next;   // where Tab takes it from there
};

const MessageRow messageRows[] = {
    {"AnEmptyBox", "O1", "B1", "1000", "", "", messages::emptyDiameter, "T2", "T4"},
    {"ATextThatIsNotANumber", "O1", "B2", "1000", "2", "ширина", messages::notANumberWidth, "T3", "T4"},
    {"ANumberBeyond64Bits", "O1", "B1", "1e400", "10", "", messages::tooLargeLength, "T1", "T2"},
    {"SpacesThatPartNoDigitGroups", "O2", "B1", "1 00", "10", "", messages::spaceInsideWeight, "T1", "T2"},
    {"AZeroDivisor", "O2", "B1", "5", "0", "", messages::zeroDiameter, "T2", "T4"},
    {"ZeroOverZero", "O2", "B3", "0", "10", "0", messages::zeroOverZeroWall, "T3", "T4"},
    {"AResultBeyond32Bits", "O1", "B1", "1e35", "1e5", "", messages::resultTooLarge, "Command1", "Text1"},
    {"AStepBeyond64Bits", "O1", "B1", "1e308", "1e308", "", messages::stepTooLarge, "Command1", "Text1"},
    {"ASectionLostToCancellation", "O2", "B3", "5", "1e17", "1", messages::sectionCancels, "Command1", "Text1"},
    {"ASectionLostToUnderflow", "O2", "B1", "5", "1e-200", "", messages::sectionUnderflows, "Command1", "Text1"},
};

using FrontEndFocusAfterMessage = DrivenWindowWithRow<MessageRow>;

TEST_P(FrontEndFocusAfterMessage, IsOnAControlOfTheWindow) {
    const MessageRow& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(FrontEndFocus, FrontEndFocusAfterMessage, ::testing::ValuesIn(messageRows), RowName());

// A paste refused for its length names no box in its message: the box keeps the focus.
struct BoxRow {
    const char* name;  // the box
};
const BoxRow pastedBoxes[] = {{"T1"}, {"T2"}, {"T4"}};

using FrontEndFocusAfterRefusedPaste = DrivenWindowWithRow<BoxRow>;

TEST_P(FrontEndFocusAfterRefusedPaste, StaysInTheBox) {
    const char* box = GetParam().name;
    EXPECT_EQ(window->paste(box, std::string(32'768, '7')), messages::textTooLong);
    EXPECT_EQ(window->focused(), box);
    EXPECT_EQ(window->key(Key::ShiftTab), "");
    EXPECT_NE(window->focused(), "");
    EXPECT_NE(window->focused(), box);
}

INSTANTIATE_TEST_SUITE_P(FrontEndFocus, FrontEndFocusAfterRefusedPaste, ::testing::ValuesIn(pastedBoxes), RowName());

}  // namespace
}  // namespace tirval::testing
