// SPDX-License-Identifier: MIT
// What a careless or hostile user pastes into the Win32 window's boxes: a spreadsheet cell with
// its line break, and texts longer than a box holds, by each way a paste reaches the box.
#include <string>

#include "clipboard.h"
#include "tests/support/messages.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

constexpr const char* tooLong = messages::textTooLong;

using Win32Paste = WindowTest;

// A cell copied from a spreadsheet comes with its line break; the box takes the number and the
// press computes with it.
TEST_F(Win32Paste, ASpreadsheetCellGivesItsNumber) {
    window->type("T1", "1000");
    EXPECT_EQ(window->paste("T2", "12,5\r\n"), "");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), "1,0946373");  // 1000 · 8,92 · 3,14156 · 12,5² / 4000000
}

// A box takes 32 767 characters; one more, or 10 MB, is refused whole with a message by a
// WM_PASTE that another program sends as well, and the box keeps what it held: the number is
// never cut to a different one. (The keys and the context menu are tried by the tests every
// front end shares; Wine's edit control pastes on Shift+Insert without a WM_PASTE.)
TEST_F(Win32Paste, ATextLongerThanABoxHoldsIsRefusedWholeByAPasteMessage) {
    struct Case {
        std::size_t length;
        bool taken;
    };
    const Case cases[] = {{32'768, false}, {10'000'000, false}, {32'767, true}};
    for (const PasteRoute route : {PasteRoute::ContextMenu}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(route)) + " of " + std::to_string(c.length) + " characters");
            window->type("T1", "1000");
            window->focus("T1");
            SendMessageW(window->control("T1"), EM_SETSEL, 0, -1);
            const std::string message = window->pasteBy(route, std::string(c.length, '7'));
            EXPECT_EQ(message, c.taken ? "" : tooLong);
            EXPECT_EQ(static_cast<std::size_t>(GetWindowTextLengthW(window->control("T1"))), c.taken ? c.length : 4);
            EXPECT_EQ(window->focused(), "T1");
        }
    }
    putOnClipboard(window->window(), L"");
}

}  // namespace
}  // namespace tirval::testing
