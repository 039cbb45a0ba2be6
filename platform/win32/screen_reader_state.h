// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/accessibility.h"

namespace tirval::win32 {

// What a window has told screen readers of its boxes, and the means to tell them more: the name
// each box was last told by, which boxes are marked as live regions, COM for the accessible
// objects, and, while a switch runs, the boxes it renamed. Boxes are known by their place in the
// window's records.
class ScreenReaderState {
public:
    // `source` answers the accessible objects for as long as this state lives.
    ScreenReaderState(const AccessibleSource* source, std::size_t controls);
    ~ScreenReaderState();
    // The window goes: the accessible objects that screen readers still hold answer nothing more.
    void formGoes() { *alive_ = nullptr; }
    ScreenReaderState(const ScreenReaderState&) = delete;
    ScreenReaderState& operator=(const ScreenReaderState&) = delete;

    // The object a screen reader asked for with WM_GETOBJECT, or nullopt for the system's.
    [[nodiscard]] std::optional<LRESULT> answerGetObject(HWND hwnd, WPARAM wParam);

    // The name the box was last told by; the first is set as the window is made, untold.
    [[nodiscard]] const std::wstring& toldName(std::size_t box) const { return boxes_[box].told; }
    void startWithName(std::size_t box, std::wstring name) { boxes_[box].told = std::move(name); }
    // Tells of the box's new name (EVENT_OBJECT_NAMECHANGE) when it differs from the one told,
    // and during a switch notes the box as renamed.
    void rename(std::size_t box, HWND hwnd, std::wstring name);

    // While a switch runs, the boxes it renames are collected; the end gives them, each once.
    void beginSwitch() { renamed_.emplace(); }
    [[nodiscard]] std::vector<std::size_t> endSwitch();

    // Marks the box as a live region, once, for a screen reader: at the first call made while one
    // reads the window (it has asked for its objects, or Windows says that one runs), so that a
    // program that no reader reads never loads COM for it. Where the mark cannot be set (Wine's
    // service answers E_NOTIMPL) it is not tried again.
    void markLive(std::size_t box, HWND hwnd);
    // The box's window goes: its live-region mark goes with it.
    void forget(std::size_t box, HWND hwnd);

private:
    struct Box {
        std::wstring told;
        bool live = false;       // marked as a live region
        bool liveTried = false;  // the mark has been tried
    };
    std::vector<Box> boxes_;
    std::optional<std::vector<std::size_t>> renamed_;
    Com com_;
    // Seen by the accessible objects, which a screen reader may hold after the window is gone.
    std::shared_ptr<const AccessibleSource*> alive_;
};

}  // namespace tirval::win32
