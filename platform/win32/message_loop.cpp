// SPDX-License-Identifier: MIT
#include "platform/win32/message_loop.h"

namespace tirval::win32 {

// Runs a thread's message loop over a replaceable source, counting consecutive failures so that a
// broken queue ends it.
BOOL nextMessage(MSG& msg) { return GetMessageW(&msg, nullptr, 0, 0); }

int runMessages(const MessageSource& next, const std::function<void(MSG&)>& handle,
                const std::function<void()>& pause) {
    int failures = 0;
    for (;;) {
        MSG msg{};
        const BOOL got = next(msg);
        if (got == 0) return static_cast<int>(msg.wParam);
        if (got == -1) {
            // The 200th failure in a row returns at once, after 199 pauses.
            if (++failures == failuresGivenUpAfter) return lostQueueStatus;
            pause();
            continue;
        }
        failures = 0;
        handle(msg);
    }
}

}  // namespace tirval::win32
