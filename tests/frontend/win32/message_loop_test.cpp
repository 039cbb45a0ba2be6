// SPDX-License-Identifier: MIT
// The Win32 message loop ends on WM_QUIT only: a failure to get a message is not a quit, and what
// was typed stays in the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/message_loop.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

// A handle that names no window: a window made and destroyed at once.
HWND noWindow() {
    HWND h = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    DestroyWindow(h);
    return h;
}

// GetMessageW fails (-1) when asked for the messages of a window that does not exist; the window
// goes on taking keys afterwards and the loop ends when it is closed, with 0.
TEST(Win32MessageLoop, AFailureToGetAMessageEndsNothing) {
    Win32WindowDriver window;
    win32::Form& form = window.form();
    HWND t1 = window.control("T1");
    window.focus("T1");
    window.typeAhead("12,5");
    ASSERT_EQ(windowText(t1), L"12,5");

    const HWND invalid = noWindow();
    std::vector<BOOL> failures;
    std::wstring heldBeforeClosing;
    const int status = form.run([&](MSG& msg) -> BOOL {
        if (failures.size() < 3) {
            failures.push_back(GetMessageW(&msg, invalid, 0, 0));
            if (failures.size() == 3) {
                PostMessageW(t1, WM_CHAR, L'7', 1);
                PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);  // after the key
            }
            return failures.back();
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got > 0 && msg.hwnd == nullptr && msg.message == WM_APP) {
            heldBeforeClosing = windowText(t1);
            PostMessageW(form.window(), WM_CLOSE, 0, 0);
        }
        return got;
    });
    EXPECT_EQ(failures, (std::vector<BOOL>{-1, -1, -1}));
    EXPECT_EQ(heldBeforeClosing, L"12,57");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(IsWindow(form.window()));
}

// A WM_QUIT that another program posts, with a code of its own, ends the program as a closed
// window does, with 0: the exit status is only ever the one the manual page lists.
TEST(Win32MessageLoop, AQuitWithAnyCodeEndsWithZero) {
    Win32WindowDriver window;
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 7, 0);
    EXPECT_EQ(window.form().run(), 0);
}

// Failures in a row are waited out, each with a pause; a message between them starts the count
// again, and WM_QUIT ends the loop with its exit code.
TEST(Win32MessageLoop, FailuresAreWaitedOut) {
    std::vector<BOOL> answers(199, -1);
    answers.push_back(1);
    answers.insert(answers.end(), 199, -1);
    answers.push_back(0);
    std::size_t asked = 0;
    int handled = 0;
    int pauses = 0;
    const int status = win32::runMessages(
        [&](MSG& msg) -> BOOL {
            msg = MSG{};
            msg.message = answers[asked] == 0 ? WM_QUIT : WM_APP;
            msg.wParam = 5;
            return answers[asked++];
        },
        [&](MSG& msg) {
            EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
            ++handled;
        },
        [&] { ++pauses; });
    EXPECT_EQ(status, 5);
    EXPECT_EQ(asked, 400U);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(pauses, 398);
}

// A queue that fails every time is given up after 200 failures in a row, 199 pauses between them,
// and the loop ends with 1 rather than waiting for ever.
TEST(Win32MessageLoop, AQueueThatAlwaysFailsIsGivenUp) {
    int asked = 0;
    int pauses = 0;
    const int status = win32::runMessages([&](MSG&) -> BOOL { return ++asked < 100'000 ? -1 : 0; },
                                          [](MSG&) { ADD_FAILURE() << "no message was got"; }, [&] { ++pauses; });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(asked, 200);
    EXPECT_EQ(pauses, 199);
}

}  // namespace
}  // namespace tirval::testing
