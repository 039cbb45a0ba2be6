// SPDX-License-Identifier: MIT
// The Qt window as every test drives it: the actions of the driver that both front ends' tests
// share, done with QTest's mouse and key events, the clipboard and the box's context menu, Qt's
// accessibility Toggle action and QAbstractButton::setChecked; and for the tests of what only Qt
// has, the window's widgets and the routes into a box that only Qt offers (the X11 selection and
// a middle click, a drop, an input method's commit). Every action is written here, once.
#pragma once

#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qt/form.h"
#include "tests/frontend/conformance/window_driver.h"

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tirval::testing {

// What the box's context menu offered to paste: no menu came up, a menu without a paste entry,
// the entry greyed out (nothing on the clipboard), or the entry, chosen.
enum class MenuPaste { NoMenu, NoEntry, Greyed, Chosen };

// The main window, made, bound to the program's handlers (their selection runs counted), shown
// and active, the focus where it starts; destroyed with the driver, which empties the clipboard.
class QtWindowDriver final : public WindowDriver {
public:
    QtWindowDriver();
    ~QtWindowDriver() override;
    QtWindowDriver(const QtWindowDriver&) = delete;
    QtWindowDriver& operator=(const QtWindowDriver&) = delete;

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

    [[nodiscard]] std::string toldWhile(const std::function<void()>& action) override;

    void selectByAccessibilityAction(std::string_view name) override;
    void selectByCode(std::string_view name) override;
    void focus(std::string_view name) override;

    // Qt's own handles on the window: the form, its top widget, a control by name (a failure when
    // there is none) and the same as a box or an option button.
    [[nodiscard]] qt::Form& form() const { return *form_; }
    [[nodiscard]] QWidget* top() const { return form_->window(); }
    [[nodiscard]] QWidget* control(std::string_view name) const;
    [[nodiscard]] QLineEdit* box(std::string_view name) const { return qobject_cast<QLineEdit*>(control(name)); }
    [[nodiscard]] QRadioButton* option(std::string_view name) const {
        return qobject_cast<QRadioButton*>(control(name));
    }

    // Runs the action and lets the events it left run, every message box that comes up meanwhile
    // read and closed; returns their texts one after another, or "" when none came. Nothing gives
    // the activation back to the window afterwards, as without a window manager: the window must
    // take it back itself.
    std::string messagesAfter(const std::function<void()>& action);

    // The key with the modifiers pressed and released on the focused control (on the window when
    // none has the focus); returns the messages it raised (each closed), or "".
    std::string keyClick(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Pastes what the clipboard holds into the focused box by the route, at its caret or over its
    // selection; returns the messages the paste raised (each closed), or "".
    std::string pasteClipboard(PasteRoute route);
    // Opens the box's context menu and chooses its paste entry when it is enabled; says what the
    // menu offered.
    MenuPaste pasteFromContextMenu(std::string_view box);
    // A click of the middle mouse button in the middle of the box, which pastes the X11 selection;
    // returns the messages it raised (each closed), or "".
    std::string middleClick(std::string_view box);
    // Puts the text into the X11 selection and pastes it into the box with a middle click; returns
    // the messages the paste raised (each closed), or nothing when the platform has no selection.
    std::optional<std::string> pasteSelection(std::string_view box, const QString& text);
    // Drags the text onto the middle of the box and drops it there, the modifiers held; returns the
    // messages the drop raised (each closed), or "".
    std::string drop(std::string_view box, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // An input method commits the text into the box; returns the messages it raised (each
    // closed), or "".
    std::string commitFromInputMethod(std::string_view box, const QString& text);

private:
    // Types the text into the widget key by key; letters outside ASCII, which have no key code
    // here, arrive as key events that carry only their text, as from an input method.
    static void typeText(QWidget* target, const QString& text);

    std::unique_ptr<qt::Form> form_;
    std::unique_ptr<CountingWindow> bound_;
};

// A freshly started Qt window for each test of what only Qt has.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QtWindowDriver>();
        ASSERT_FALSE(HasFailure()) << "the window did not start active";
    }
    void TearDown() override { window.reset(); }

    std::unique_ptr<QtWindowDriver> window;
};

}  // namespace tirval::testing
