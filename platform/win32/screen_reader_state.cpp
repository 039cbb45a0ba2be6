// SPDX-License-Identifier: MIT
#include "platform/win32/screen_reader_state.h"

#include <utility>

namespace tirval::win32 {

// The accessible objects share ownership of the slot in `alive_`, not of `source` itself, so the
// slot can outlive this state and still be read once it has been nulled.
ScreenReaderState::ScreenReaderState(const AccessibleSource* source, std::size_t controls)
    : boxes_(controls), alive_(std::make_shared<const AccessibleSource*>(source)) {}

ScreenReaderState::~ScreenReaderState() { *alive_ = nullptr; }

std::optional<LRESULT> ScreenReaderState::answerGetObject(HWND hwnd, WPARAM wParam) {
    if (!com_.start()) return std::nullopt;
    return win32::answerGetObject(hwnd, wParam, alive_);
}

void ScreenReaderState::rename(std::size_t box, HWND hwnd, std::wstring name) {
    Box& b = boxes_[box];
    if (name == b.told) return;
    b.told = std::move(name);
    nameChanged(hwnd);
    if (renamed_) renamed_->push_back(box);
}

std::vector<std::size_t> ScreenReaderState::endSwitch() {
    // Needs a beginSwitch() before it. Moving the list out leaves the optional engaged, so only
    // the reset stops later renames from being collected.
    std::vector<std::size_t> renamed = std::move(*renamed_);
    renamed_.reset();
    return renamed;
}

void ScreenReaderState::markLive(std::size_t box, HWND hwnd) {
    Box& b = boxes_[box];
    if (!b.liveTried && (com_.asked() || screenReaderRunning())) {
        // Set before the outcome is known, so a failed COM start is not retried either.
        b.liveTried = true;
        if (com_.start()) b.live = markLiveRegion(hwnd);
    }
}

void ScreenReaderState::forget(std::size_t box, HWND hwnd) {
    if (boxes_[box].live) clearLiveRegion(hwnd);
}

}  // namespace tirval::win32
