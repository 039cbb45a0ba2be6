// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form/form_layout.h"
#include "platform/form/form_model.h"
#include "platform/form/form_window.h"
#include "platform/win32/accessibility.h"
#include "platform/win32/dpi.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/owned.h"
#include "platform/win32/screen_reader_state.h"

namespace tirval::win32 {

// A top-level Win32 window built from control records, whose controls the handlers reach by
// name. Makes the controls in the model's order, each below those before it, scales them with
// the window's DPI and delivers clicks and selections to the handlers bound to them. Tab and the
// arrows go where the model says, not along the stacking, so the window moves the focus itself
// before the dialog manager sees the keys. Screen readers get the boxes' names from their shown
// captions, the descriptions and names of the records, and an event when a box is announced.
class Form : public FormWindow, private win32::AccessibleSource {
public:
    Form(const FormRecord& form, std::span<const ControlRecord> controls);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    [[nodiscard]] HWND window() const { return window_; }
    [[nodiscard]] HWND control(std::string_view name) const;
    [[nodiscard]] UINT dpi() const { return dpi_; }
    // Where the window learns the DPI of its monitor when told that it changed: the system
    // (win32::dpiOfWindow), or for a test a monitor of its own.
    void setDpiSource(std::function<UINT(HWND)> source);

    // The window's icons, in the title bar and the task bar: `load` gives the icon of the size a
    // system metric names (SM_CXICON, SM_CXSMICON) at a DPI, and is asked again when the DPI
    // changes. The window owns the icons it is given.
    void setIcons(std::function<HICON(int metric, UINT dpi)> load);

    // Shows the window and gives the focus to the first control of the Tab order.
    void show(int showCommand);

    // Handles the keys the window gives a meaning to (Tab, the arrows in an option group, and
    // through the dialog manager Enter and Escape, which do nothing). True when it took the
    // message, which must then not be dispatched.
    bool preTranslate(MSG& msg);

    // Runs the message loop until the window is closed or a WM_QUIT comes; returns the process's
    // exit status: 0, or lostQueueStatus when the queue was lost (see runMessages).
    int run();
    // The same loop over messages from `next`.
    int run(const win32::MessageSource& next);

    // Handles the messages waiting in the queue, then returns.
    void pump();

    void onClick(std::string_view name, std::function<void()> handler) override;
    void onSelected(std::string_view name, std::function<void()> handler) override;
    void showMessage(std::string_view text) override;
    void focusBox(std::string_view name) override;
    void onTextTooLong(std::function<void(std::string_view box)> handler) override;
    void announce(std::string_view box) override;

    Status optionValue(std::string_view name, std::int16_t& value) override;
    Status text(std::string_view name, std::string& out) override;
    Status putText(std::string_view name, std::string_view text) override;
    Status putVisible(std::string_view name, bool visible) override;

private:
    struct Control {
        ControlRecord record;
        HWND hwnd = nullptr;
        std::function<void()> onClick;
        std::function<void()> onSelected;
        WNDPROC original = nullptr;  // the class's procedure, under the window's own for this control
        bool wasChecked = false;  // option buttons: the state the handlers last saw
        wchar_t heldHalf = L'\0';  // text boxes: the first half of a character typed in two
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool handleShared(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    LRESULT handleControl(std::size_t index, UINT message, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] bool ownProcedure(const Control& c) const;

    void create(Control& c, int id, bool groupStart);
    void applyDpi(UINT dpi);
    void rescale();
    HFONT fontFor(const ControlRecord& r);
    void loadIcons();
    [[nodiscard]] std::optional<std::size_t> indexOf(HWND hwnd) const;
    [[nodiscard]] const Control* find(HWND hwnd) const;
    [[nodiscard]] const Control* find(std::string_view name) const;
    [[nodiscard]] Status find(std::string_view name, ControlOperation operation, std::size_t& control) const;
    void noticeSelection(std::size_t index);
    void textTooLong(std::string_view name);

    // For screen readers: the objects of the window and of its controls (win32::answerGetObject)
    // ask the window what to tell.
    [[nodiscard]] std::optional<LRESULT> answerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] bool annotated(const Control& c) const;
    [[nodiscard]] std::optional<std::wstring> accessibleName(HWND control) const override;
    [[nodiscard]] std::optional<std::wstring> accessibleDescription(HWND control) const override;
    [[nodiscard]] std::optional<std::vector<HWND>> accessibleChildren(HWND container) const override;
    void rename(std::size_t box);
    void announce(std::size_t box);
    void runSelectionHandler(const std::function<void()>& handler);

    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::function<UINT(HWND)> dpiSource_ = &win32::dpiOfWindow;
    std::wstring title_;
    int clientWidth_ = 0;  // twips
    int clientHeight_ = 0;
    FormModel model_;
    std::vector<Control> controls_;  // in record order; a control's id is 100 + its place here
    std::vector<HWND> windows_;      // the controls' windows, in record order, for the model's rules
    std::map<long, OwnedFont> fonts_;  // by size in hundredths of a point, negative when bold
    std::function<HICON(int metric, UINT dpi)> loadIcon_;
    OwnedIcon largeIcon_, smallIcon_;
    HWND lastFocus_ = nullptr;       // given back when the window is activated again
    bool quitOnClose_ = false;
    // What screen readers have been told, and the means to tell them more.
    ScreenReaderState screenReaders_;
    std::function<void(std::string_view box)> tooLong_;
};

// The window class a record's control is made of, with its styles: the one choice, made for the
// program and for the benchmarks' control floor, which makes the same controls.
struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};
[[nodiscard]] ControlClass controlClassOf(const ControlRecord& r, bool startsGroup);

// The font of a record's control at the DPI: its points at dpi/72 pixels each, the Cyrillic
// character set.
[[nodiscard]] LOGFONTW fontOf(const ControlRecord& r, UINT dpi);

}  // namespace tirval::win32
