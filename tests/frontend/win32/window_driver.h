// SPDX-License-Identifier: MIT
// The Win32 window as every test drives it: the actions of the driver that both front ends'
// tests share, done with the mouse and the keys through the system's input queue (SendInput),
// the clipboard, BM_CLICK as accessibility tools send it and BM_SETCHECK from code, message boxes
// read and closed as they come up; and for the tests of what only Win32 has, the window's handles
// and the routes into a box that only Win32 offers (WM_PASTE, an input method's WM_IME_CHAR).
// Every action is written here, once.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/form.h"
#include "platform/win32/utf16.h"
#include "tests/frontend/conformance/window_driver.h"

namespace tirval::testing {

using win32::utf8;
using win32::wide;

// The window's or control's text, as GetWindowTextW gives it.
inline std::wstring windowText(HWND h) {
    std::wstring s(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
    s.resize(static_cast<std::size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
    return s;
}

// The main window, made, bound to the program's handlers (their selection runs counted), shown
// in the foreground, the focus where it starts; destroyed with the driver, which empties the
// clipboard.
class Win32WindowDriver final : public WindowDriver {
public:
    Win32WindowDriver();
    ~Win32WindowDriver() override;
    Win32WindowDriver(const Win32WindowDriver&) = delete;
    Win32WindowDriver& operator=(const Win32WindowDriver&) = delete;

    std::string click(std::string_view name) override;
    void type(std::string_view box, std::string_view text) override;
    std::string paste(std::string_view box, std::string_view text) override;
    std::string pasteBy(PasteRoute route, std::string_view text) override;
    std::string typeAhead(std::string_view text) override;
    void placeCaret(std::string_view box, int at, int length) override;
    [[nodiscard]] std::pair<int, int> selection(std::string_view box) const override;
    std::string key(Key k) override;
    std::string press() override;

    [[nodiscard]] std::string focused() const override;
    [[nodiscard]] bool shown(std::string_view name) const override;
    [[nodiscard]] std::string text(std::string_view name) const override;
    [[nodiscard]] std::string selectedText(std::string_view box) const override;
    [[nodiscard]] bool selected(std::string_view name) const override;

    [[nodiscard]] std::string spokenName(std::string_view name) const override;
    [[nodiscard]] std::vector<std::string> readingOrder(std::string_view container) const override;

    void selectByAccessibilityAction(std::string_view name) override;
    [[nodiscard]] std::string toldWhile(const std::function<void()>& action) override;
    void selectByCode(std::string_view name) override;
    void focus(std::string_view name) override;

    // Win32's own handles on the window: the form, its window and a control's window by name (a
    // failure when there is none).
    [[nodiscard]] win32::Form& form() const { return *form_; }
    [[nodiscard]] HWND window() const { return form_->window(); }
    [[nodiscard]] HWND control(std::string_view name) const;

    // Runs the action and handles the messages it left, every message box that comes up meanwhile
    // read and closed (each must be owned by the window); returns their texts one after another,
    // or "" when none came.
    std::string messagesAfter(const std::function<void()>& action);

    // The key pressed and released through the system's input queue, with the keys `held` pressed
    // before it and released after it (VK_SHIFT, VK_CONTROL): it goes to the focused control of
    // the active window. Returns the messages it raised (each closed), or "".
    std::string keyClick(WORD vk, std::initializer_list<WORD> held = {});
    // Pastes what the clipboard holds into the focused box by the route, at its caret or over its
    // selection: the keys, or for the context menu the WM_PASTE it sends (which another program
    // may send as well). Returns the messages the paste raised (each closed), or "".
    std::string pasteClipboard(PasteRoute route);
    // An input method hands the box a character (WM_IME_CHAR); returns the messages it raised
    // (each closed), or "".
    std::string inputMethodChar(std::string_view box, wchar_t ch);

private:
    // A press and release of the left mouse button where a person aims: on an option button its
    // mark at the left, elsewhere the middle of the control.
    void mouseClick(std::string_view name);
    void send(std::vector<INPUT> in);
    // The name of the control whose window this is, or "?".
    std::string nameOf(HWND w) const;

    std::unique_ptr<win32::Form> form_;
    std::unique_ptr<CountingWindow> bound_;
};

// A freshly started Win32 window for each test of what only Win32 has.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Win32WindowDriver>();
        ASSERT_FALSE(HasFailure()) << "the window did not start";
    }
    void TearDown() override { window.reset(); }

    std::unique_ptr<Win32WindowDriver> window;
};

}  // namespace tirval::testing
