// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <functional>

namespace tirval::win32 {

// Where a message loop gets its messages, as GetMessageW answers: above 0 a message, 0 WM_QUIT
// (its exit code in wParam), -1 a failure to get one, after which the loop goes on.
using MessageSource = std::function<BOOL(MSG&)>;

// The thread's own queue, for every window of the thread.
BOOL nextMessage(MSG& msg);

// Failures in a row after which the queue is taken to be lost for good: with the pause between
// two tries, about two seconds of nothing but failures.
inline constexpr int failuresGivenUpAfter = 200;
inline constexpr DWORD pauseAfterFailureMs = 10;

// What runMessages returns when it gave up on a queue that failed every time.
inline constexpr int lostQueueStatus = 1;

// Hands every message from `next` to `handle` until WM_QUIT, and returns its exit code. A failure
// to get a message ends nothing: the loop pauses (`pause`, a short sleep by default, so that a
// lasting failure does not keep a processor busy) and asks again; only failuresGivenUpAfter
// failures in a row, with no message between them, end it, with lostQueueStatus.
int runMessages(const MessageSource& next, const std::function<void(MSG&)>& handle,
                const std::function<void()>& pause = [] { Sleep(pauseAfterFailureMs); });

}  // namespace tirval::win32
