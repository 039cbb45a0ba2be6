// The Win32 window's own behaviours: each frame one group whatever the order of the clicks, the
// read-out filled by a press, and the message loop ended by closing the window. (Tab, the
// arrows, the captions, the selection handlers and failed presses are in the tests every front
// end shares.)
#include <set>
#include <vector>

#include "window_fixture.h"

namespace tirval::testing {
namespace {

using Win32Groups = WindowTest;
using Win32Press = WindowTest;

const char* const allOptions[] = {
    "O1", "O2", "B1", "B2", "B3", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10",
    "C11", "C12", "C13", "C14", "C15", "C16", "C17", "C18", "C19", "C20", "C21", "C22", "C23",
    "C24", "C25", "C26", "C27", "C28", "C29", "C30", "C31", "C32", "C33", "C34", "C35", "C36",
    "C37", "C38", "C39"};

// Each frame is one exclusive group: a click clears the button selected before in its frame
// and leaves the other frames alone.
TEST_F(Win32Groups, EachFrameKeepsOneSelection) {
    struct Case {
        std::vector<const char*> clicks;
        std::set<std::string> selected;
    };
    const Case cases[] = {
        {{"C27"}, {"O1", "B1", "C27"}},
        {{"C39", "C13"}, {"O1", "B1", "C13"}},
        {{"O2"}, {"O2", "B1", "C1"}},
        {{"B3"}, {"O1", "B3", "C1"}},
        {{"B2", "O2", "C14", "O1"}, {"O1", "B2", "C14"}},
    };
    for (const Case& c : cases) {
        form.reset();
        SetUp();
        for (const char* name : c.clicks) click(name);
        std::set<std::string> now;
        for (const char* name : allOptions) {
            if (selected(name)) now.insert(name);
        }
        EXPECT_EQ(now, c.selected) << c.clicks.back();
    }
}

// A press writes the result's text into T4, bit for bit, and changes nothing else.
TEST_F(Win32Press, FillsTheReadOut) {
    struct Case {
        std::vector<const char*> clicks;
        const char *t1, *t2, *t3, *t4;
    };
    const Case cases[] = {
        {{}, "1000", "10", "", "0,7005679"},
        {{"O2"}, "1000", "10", "", "1427413,4"},
        {{"C14"}, "1000", "10", "", "0,21284069"},
        {{"B2"}, "1000", "10", "", nullptr},  // an empty width: a message
        {{}, "1000", "0", "какой-то текст", "0"},
    };
    for (const Case& c : cases) {
        form.reset();
        SetUp();
        for (const char* name : c.clicks) click(name);
        type("T1", c.t1);
        type("T2", c.t2);
        if (*c.t3 != '\0') paste("T3", c.t3);
        const std::string message = press();
        if (c.t4 == nullptr) {
            EXPECT_NE(message, "");
            EXPECT_EQ(textOf("T4"), "");
        } else {
            EXPECT_EQ(message, "");
            EXPECT_EQ(textOf("T4"), c.t4);
        }
        EXPECT_EQ(textOf("T1"), c.t1);
        EXPECT_EQ(textOf("T2"), c.t2);
    }
}

// Closing the window destroys it and ends the message loop.
TEST(Win32Close, ClosingEndsTheLoop) {
    Form form(mainForm(), layoutTable());
    bindMainWindow(form);
    form.show(SW_SHOWNORMAL);
    PostMessageW(form.window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form.run(), 0);
    EXPECT_FALSE(IsWindow(form.window()));
}

}  // namespace
}  // namespace tirval::testing
