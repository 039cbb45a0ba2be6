// SPDX-License-Identifier: MIT
// The Win32 window's own behaviour: closing the window ends the message loop. (What a person does
// with the window is in the tests every front end shares.)
#include "window_driver.h"

namespace tirval::testing {
namespace {

// Closing the window destroys it and ends the message loop.
TEST(Win32Close, ClosingEndsTheLoop) {
    Win32WindowDriver window;
    PostMessageW(window.window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window.form().run(), 0);
    EXPECT_FALSE(IsWindow(window.window()));
}

}  // namespace
}  // namespace tirval::testing
