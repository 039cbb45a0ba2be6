#include <functional>
#include <set>
#include <vector>

#include "tests/support/messages.h"
#include "window_fixture.h"

namespace tirval::testing {
namespace {

using Win32Keyboard = WindowTest;
using Win32Groups = WindowTest;
using Win32Switching = WindowTest;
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

// Tab follows the tab indexes, enters each group at its selected button and reaches the read-out
// and the banner; Shift+Tab goes back.
TEST_F(Win32Keyboard, TabFollowsTheTabIndexes) {
    ASSERT_EQ(focused(), "O1");
    std::vector<std::string> order;
    for (int i = 0; i < 8; ++i) {
        key(VK_TAB);
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B1", "C1", "T1", "T2", "T4", "Command1", "Text1", "O1"}));

    key(VK_TAB, true);
    EXPECT_EQ(focused(), "Text1");

    click("B2");
    click("C27");
    click("O2");
    order.clear();
    for (int i = 0; i < 9; ++i) {
        key(VK_TAB);
        order.push_back(focused());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"B2", "C27", "T1", "T2", "T3", "T4", "Command1", "Text1", "O2"}));
    order.clear();
    for (int i = 0; i < 9; ++i) {
        key(VK_TAB, true);
        order.push_back(focused());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"Text1", "Command1", "T4", "T3", "T2", "T1", "C27", "B2", "O2"}));
}

TEST_F(Win32Keyboard, TabSelectsTheTextOfABox) {
    type("T1", "1000");
    click("C1");
    key(VK_TAB);
    ASSERT_EQ(focused(), "T1");
    DWORD from = 1, to = 0;
    SendMessageW(h("T1"), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0U);
    EXPECT_EQ(to, 4U);
}

// The arrows move among the buttons of a frame as they stand on screen: Up and Down within a
// column, Left and Right to the nearest row of the neighbouring column, and at an edge nowhere.
// The selection moves with the focus. Keys go through the system's input queue.
TEST_F(Win32Keyboard, ArrowsMoveAsTheButtonsStand) {
    struct Case {
        const char* start;
        WPARAM key;
        const char* reached;
    };
    const Case cases[] = {
        {"O1", VK_RIGHT, "O2"}, {"O2", VK_RIGHT, "O2"}, {"O2", VK_LEFT, "O1"}, {"O1", VK_LEFT, "O1"},
        {"O1", VK_DOWN, "O2"}, {"O2", VK_UP, "O1"}, {"O1", VK_UP, "O1"},
        {"B1", VK_RIGHT, "B2"}, {"B2", VK_RIGHT, "B3"}, {"B3", VK_RIGHT, "B3"}, {"B3", VK_LEFT, "B2"},
        {"B1", VK_LEFT, "B1"},
        {"C27", VK_RIGHT, "C27"},  // ВТ1-0, in the right-hand column
        {"C36", VK_LEFT, "C23"},   // ВТ9 to Д16, on row 10
        {"C13", VK_DOWN, "C13"},   // Л68, at the bottom of its column
        {"C1", VK_UP, "C1"}, {"C1", VK_DOWN, "C2"}, {"C1", VK_RIGHT, "C14"}, {"C14", VK_RIGHT, "C27"},
        {"C27", VK_LEFT, "C14"}, {"C14", VK_DOWN, "C15"}, {"C15", VK_UP, "C14"}, {"C14", VK_UP, "C14"},
        {"C26", VK_DOWN, "C26"}, {"C26", VK_RIGHT, "C39"}, {"C39", VK_LEFT, "C26"}, {"C13", VK_RIGHT, "C26"},
        {"C6", VK_RIGHT, "C19"}, {"C19", VK_LEFT, "C6"}, {"C20", VK_UP, "C19"}, {"C20", VK_DOWN, "C21"},
        {"C39", VK_DOWN, "C39"}, {"C27", VK_UP, "C27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.reached);
        click(c.start);
        ASSERT_EQ(focused(), c.start);
        typeKey(static_cast<WORD>(c.key));
        EXPECT_EQ(focused(), c.reached);
        EXPECT_TRUE(selected(c.reached));
        if (std::string_view(c.start) != c.reached) {
            EXPECT_FALSE(selected(c.start));
        }
    }
    click("O1");
    typeKey(VK_RIGHT);  // to O2, whose handler shows the length captions
    EXPECT_TRUE(shown("L3"));
    EXPECT_TRUE(shown("L10"));
    click("B1");
    typeKey(VK_RIGHT);  // to B2
    EXPECT_TRUE(shown("T3"));
    EXPECT_TRUE(shown("L7"));
}

// Enter and Escape press nothing and close nothing, wherever the focus is; Space presses the
// focused button.
TEST_F(Win32Keyboard, EnterAndEscapeAreInert) {
    type("T1", "1000");
    type("T2", "10");
    MessageBoxCatcher catcher;
    for (const char* where : {"T1", "T2", "Command1", "O1", "C1"}) {
        SCOPED_TRACE(where);
        SetFocus(h(where));
        key(VK_RETURN);
        key(VK_ESCAPE);
        EXPECT_EQ(textOf("T4"), "");
        EXPECT_TRUE(IsWindowVisible(form->window()));
        EXPECT_EQ(focused(), where);
    }
    EXPECT_EQ(MessageBoxCatcher::caught(), "");
    SetFocus(h("Command1"));
    key(VK_SPACE);
    EXPECT_EQ(textOf("T4"), "0,7005679");
}

// What is seen beside the boxes in each of the six combinations of mode and shape.
TEST_F(Win32Switching, SixCombinations) {
    struct Case {
        const char* mode;
        const char* shape;
        std::set<std::string> shown;
    };
    const Case cases[] = {
        {"O1", "B1", {"L4", "L5", "L9"}},
        {"O1", "B2", {"L4", "L6", "L7", "L9", "T3"}},
        {"O1", "B3", {"L4", "L5", "L8", "L9", "T3"}},
        {"O2", "B1", {"L3", "L5", "L10"}},
        {"O2", "B2", {"L3", "L6", "L7", "L10", "T3"}},
        {"O2", "B3", {"L3", "L5", "L8", "L10", "T3"}},
    };
    const char* const switched[] = {"L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "T3"};
    for (const Case& c : cases) {
        for (const char* order : {"mode first", "shape first"}) {
            SCOPED_TRACE(std::string(c.mode) + " " + c.shape + ", " + order);
            if (order[0] == 'm') {
                click(c.mode);
                click(c.shape);
            } else {
                click(c.shape);
                click(c.mode);
            }
            std::set<std::string> now;
            for (const char* name : switched) {
                if (shown(name)) now.insert(name);
            }
            EXPECT_EQ(now, c.shown);
            for (const char* always : {"T1", "T2", "T4", "L0", "L2", "Label1", "Label4", "Text1"}) {
                EXPECT_TRUE(shown(always)) << always;
            }
        }
    }
}

// Every way of selecting a mode button runs its handler: the mouse, the arrow keys, Space, the
// click message that accessibility tools send, and code checking it. Once per change: selecting
// the button already selected runs nothing.
TEST_F(Win32Switching, EveryWayOfSelectingRunsTheHandlerOnce) {
    struct Way {
        const char* name;
        std::function<void(const char*)> select;
    };
    const Way ways[] = {
        {"mouse", [this](const char* b) { mouseClick(b); }},
        {"arrow", [this](const char* b) {
             SetFocus(h(selected("O1") ? "O1" : "O2"));
             typeKey(std::string_view(b) == "O2" ? VK_RIGHT : VK_LEFT);
         }},
        {"space", [this](const char* b) {
             SetFocus(h(b));
             typeKey(VK_SPACE);
         }},
        {"click message", [this](const char* b) { click(b); }},
        {"code", [this](const char* b) { SendMessageW(h(b), BM_SETCHECK, BST_CHECKED, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        form.reset();
        SetUp();
        way.select("O2");
        form->pump();
        EXPECT_TRUE(selected("O2"));
        EXPECT_TRUE(shown("L3") && shown("L10") && !shown("L4") && !shown("L9"));
        way.select("O1");
        form->pump();
        EXPECT_TRUE(shown("L4") && shown("L9") && !shown("L3") && !shown("L10"));

        int runs[2] = {0, 0};
        form->onSelected("O1", [&runs] { ++runs[0]; });
        form->onSelected("O2", [&runs] { ++runs[1]; });
        struct Step {
            const char* button;
            int o1, o2;  // runs of each handler after the step
        };
        for (const Step& step : {Step{"O2", 0, 1}, Step{"O2", 0, 1}, Step{"O1", 1, 1}, Step{"O1", 1, 1}}) {
            way.select(step.button);
            form->pump();
            EXPECT_TRUE(selected(step.button));
            EXPECT_EQ(runs[0], step.o1) << step.button;
            EXPECT_EQ(runs[1], step.o2) << step.button;
        }
    }
}

TEST_F(Win32Switching, TextsStayThroughSwitching) {
    click("B2");
    type("T3", "25");
    click("B1");
    EXPECT_FALSE(shown("T3"));
    click("B3");
    EXPECT_TRUE(shown("T3"));
    EXPECT_EQ(textOf("T3"), "25");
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

// A failed press tells why in a message owned by the window, leaves T4 as it was and gives the
// focus back to the box at fault, its text selected.
TEST_F(Win32Press, AFailureIsToldAndChangesNothing) {
    type("T1", "1000");
    type("T2", "10");
    ASSERT_EQ(press(), "");
    ASSERT_EQ(textOf("T4"), "0,7005679");
    click("O2");
    type("T1", "5");
    type("T2", "0");
    EXPECT_EQ(press(), messages::zeroDiameter);
    EXPECT_EQ(textOf("T4"), "0,7005679");
    EXPECT_EQ(textOf("T1"), "5");
    EXPECT_EQ(textOf("T2"), "0");
    EXPECT_TRUE(selected("O2") && selected("B1") && selected("C1"));
    EXPECT_TRUE(IsWindowVisible(form->window()));
    EXPECT_EQ(focused(), "T2");
    DWORD from = 1, to = 0;
    SendMessageW(h("T2"), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0U);
    EXPECT_EQ(to, 1U);
}

// Whatever is pasted into a box, the press answers with a message and loses nothing. The long
// pastes are 20 000 characters: Wine's edit control takes time that grows with the square of
// the length (a tenth of a megabyte already takes seconds), which Windows' own does not.
TEST_F(Win32Press, BadInputIsAnsweredWithAMessage) {
    click("B3");  // all three boxes read
    type("T1", "1000");
    type("T2", "50");
    type("T3", "5");
    ASSERT_EQ(press(), "");
    const std::string result = textOf("T4");
    const std::string pastes[] = {
        std::string(20'000, '9') + "x",
        "1" + std::string(400, '0'),  // a number beyond the 64-bit range
        std::string(20'000, '1'),
        "1\x01\x02", "\x7F", "١٢٣", "１２", "二十", "ⅩⅡ", "12\u00A0000", "🙂", "1e5\u200B",
    };
    for (const char* name : {"T1", "T2", "T3"}) {
        for (const std::string& bad : pastes) {
            SCOPED_TRACE(std::string(name) + " holds " + bad.substr(0, 20));
            const std::string before = textOf(name);
            paste(name, bad);
            ASSERT_EQ(textOf(name), bad);
            EXPECT_NE(press(), "");
            EXPECT_EQ(textOf("T4"), result);
            EXPECT_EQ(focused(), name);
            EXPECT_EQ(textOf(name), bad);
            paste(name, before);
        }
    }
    EXPECT_EQ(press(), "");
    EXPECT_EQ(textOf("T4"), result);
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
