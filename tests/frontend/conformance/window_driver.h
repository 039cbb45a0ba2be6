// SPDX-License-Identifier: MIT
// The main window as its tests drive it, whichever front end built it: what a person does (clicks,
// typing, pastes, keys) and what the person then sees. Each front end implements it once, in the
// driver that its own window tests use as well (window_driver.h in tests/frontend/qt and
// tests/frontend/win32), and start() makes that driver; the behaviours both must show are written
// once against this interface (the other files of this folder) and run on each.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/form/form_window.h"

namespace tirval::testing {

// The keys whose meaning the window defines, each sent as a real key press and release to the
// control that has the focus.
enum class Key { Tab, ShiftTab, Left, Right, Up, Down, Space, Enter, Escape, Backspace, Delete };

// The ways a person pastes the clipboard into a box on both front ends: the two keys, and the
// paste of the box's context menu.
enum class PasteRoute { CtrlV, ShiftInsert, ContextMenu };
inline constexpr PasteRoute pasteRoutes[] = {PasteRoute::CtrlV, PasteRoute::ShiftInsert, PasteRoute::ContextMenu};
inline const char* nameOf(PasteRoute r) {
    switch (r) {
        case PasteRoute::CtrlV: return "Ctrl+V";
        case PasteRoute::ShiftInsert: return "Shift+Insert";
        case PasteRoute::ContextMenu: return "the context menu's paste";
    }
    return "";
}

class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // A main window freshly started, shown and active, the focus where it starts; its selection
    // handlers are counted (handlerRuns). Made by the front end these tests are built with.
    static std::unique_ptr<WindowDriver> start();
    // The toolkit of that front end, "Qt" or "Win32": for the rows where each keeps its own
    // convention.
    static std::string_view toolkit();

    // A press and release of the left mouse button where a person aims at the control: the mark of
    // an option button, the middle of anything else. Returns the message the click raised (which
    // is closed), or "".
    virtual std::string click(std::string_view name) = 0;
    // Clicks into the box and types the text over what it holds, a character at a time; an empty
    // text deletes what it held.
    virtual void type(std::string_view box, std::string_view text) = 0;
    // Puts the text on the clipboard and pastes it with Ctrl+V over all the box holds; returns the
    // message that the paste raised (which is closed), or "" when none appeared.
    virtual std::string paste(std::string_view box, std::string_view text) = 0;
    // Puts the text on the clipboard and pastes it into the focused box by the route, at its caret
    // or over its selection; returns the messages the paste raised (each closed), or "".
    virtual std::string pasteBy(PasteRoute route, std::string_view text) = 0;
    // Characters typed ahead into the focused box: all of them queued before the first is handled,
    // as from a fast typist or a program that sends keys; returns every message they raised (each
    // closed), one after another, or "".
    virtual std::string typeAhead(std::string_view text) = 0;
    // Gives the box the focus and, with the arrow keys, puts its caret `at` characters from the
    // start with `length` characters after it selected.
    virtual void placeCaret(std::string_view box, int at, int length) = 0;
    // The box's selection as the places of its first character and of the one after its last;
    // both the caret's place when nothing is selected.
    [[nodiscard]] virtual std::pair<int, int> selection(std::string_view box) const = 0;
    // The key pressed and released on the focused control, through the toolkit's input; returns
    // the message it raised (which is closed), or "".
    virtual std::string key(Key k) = 0;
    // Clicks «ВЫЧИСЛИТЬ»; returns the message the press raised (which is closed), or "".
    virtual std::string press() = 0;

    // The name of the control that has the keyboard focus, or "" when none of the window's has.
    [[nodiscard]] virtual std::string focused() const = 0;
    [[nodiscard]] virtual bool shown(std::string_view name) const = 0;
    // A box's text or a label's caption, in UTF-8.
    [[nodiscard]] virtual std::string text(std::string_view name) const = 0;
    // The part of a box's text that is selected.
    [[nodiscard]] virtual std::string selectedText(std::string_view box) const = 0;
    // Whether the option button is selected.
    [[nodiscard]] virtual bool selected(std::string_view name) const = 0;

    // What a screen reader calls the control, asked through the toolkit's accessibility
    // interface.
    [[nodiscard]] virtual std::string spokenName(std::string_view name) const = 0;
    // The children of the window (an empty name) or of a frame in the order the accessibility
    // interface hands them to a screen reader, by the names of their controls; "?" for one that
    // is none of the window's controls.
    [[nodiscard]] virtual std::vector<std::string> readingOrder(std::string_view container) const = 0;

    // What a screen reader is made to read out while the action runs, wherever the focus is: the
    // texts it is given one after another (a notification's text; a live region's name; the new
    // name of the control with the focus), joined as sentences by ". "; "" when none.
    [[nodiscard]] virtual std::string toldWhile(const std::function<void()>& action) = 0;

    // The other ways an option button gets selected: the action a screen reader or an automation
    // tool performs on it, and code selecting it (and clearing the one selected before).
    virtual void selectByAccessibilityAction(std::string_view name) = 0;
    virtual void selectByCode(std::string_view name) = 0;
    // Gives the control the keyboard focus from code, as a program does.
    virtual void focus(std::string_view name) = 0;

    // How often the selection handler of the mode or shape button has run since the start.
    [[nodiscard]] int handlerRuns(std::string_view button) const {
        const auto it = runs_.find(button);
        return it == runs_.end() ? 0 : it->second;
    }
    [[nodiscard]] const std::map<std::string, int, std::less<>>& allHandlerRuns() const { return runs_; }

protected:
    std::map<std::string, int, std::less<>> runs_;
};

// The window as the program's handlers see it, passing everything on to the front end's window
// and counting each run of a selection handler. The program is bound to this.
class CountingWindow : public FormWindow {
public:
    CountingWindow(FormWindow& window, std::map<std::string, int, std::less<>>& runs) : window_(window), runs_(runs) {}

    void onClick(std::string_view name, std::function<void()> handler) override {
        window_.onClick(name, std::move(handler));
    }
    void onSelected(std::string_view name, std::function<void()> handler) override {
        window_.onSelected(name, [&runs = runs_, button = std::string(name), h = std::move(handler)] {
            ++runs[button];
            h();
        });
    }
    void showMessage(std::string_view text) override { window_.showMessage(text); }
    void focusBox(std::string_view name) override { window_.focusBox(name); }
    void onTextTooLong(std::function<void(std::string_view box)> handler) override {
        window_.onTextTooLong(std::move(handler));
    }
    void announce(std::string_view box) override { window_.announce(box); }
    Status optionValue(std::string_view name, std::int16_t& value) override { return window_.optionValue(name, value); }
    Status text(std::string_view name, std::string& out) override { return window_.text(name, out); }
    Status putText(std::string_view name, std::string_view text) override { return window_.putText(name, text); }
    Status putVisible(std::string_view name, bool visible) override { return window_.putVisible(name, visible); }

private:
    FormWindow& window_;
    std::map<std::string, int, std::less<>>& runs_;
};

// A freshly started window for each test.
class DrivenWindow : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override { window.reset(); }
    void restart() {
        window.reset();
        window = WindowDriver::start();
        ASSERT_NE(window, nullptr);
    }

    std::unique_ptr<WindowDriver> window;
};

// A row of a table as a test of its own, on a freshly started window: GetParam() is the row.
template <class Row>
class DrivenWindowWithRow : public DrivenWindow, public ::testing::WithParamInterface<Row> {};

// A row is named in its test's name, and shown in a failure, by its `name`; a row of two tables
// combined by both names. A table in a file's unnamed namespace has gtest find PrintTo with
// `using tirval::testing::PrintTo;`.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
    template <class A, class B>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<A, B>>& info) const {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    }
};
template <class Row>
    requires requires(const Row& row) { std::string_view(row.name); }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace tirval::testing
