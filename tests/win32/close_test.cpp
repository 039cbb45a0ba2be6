// SPDX-License-Identifier: MIT
// The Win32 window's own behaviour: closing the window ends the message loop. (What a person does
// with the window is in the tests every front end shares.)
#include "window_fixture.h"

namespace tirval::testing {
namespace {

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
