// SPDX-License-Identifier: MIT
// The Qt window driven for the tests both front ends share: QTest's mouse and key events, the
// clipboard and Ctrl+V, Qt's accessibility Toggle action and QAbstractButton::setChecked.
#include "window_driver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>

#include "window_fixture.h"

namespace tirval::testing {
namespace {

// Drives one real main window through Qt events and reports what it then shows. Controls are
// looked up by name through w(), box() and option(). Actions that may raise a message box run
// inside closeMessages() or everyMessage(), whose timers close the box; otherwise a modal box
// would wait for a person and the test would hang. Keys sent without a control name go to whatever
// holds the focus, so click(), focus() or placeCaret() has to come first.
class QtWindow final : public WindowDriver {
public:
    QtWindow() {
        form_ = std::make_unique<Form>(mainForm(), layoutTable());
        // The main window is bound through this wrapper, not to the form directly, so it must
        // exist before bindMainWindow runs.
        bound_ = std::make_unique<CountingWindow>(*form_, runs_);
        bindMainWindow(*bound_);
        top()->show();
        // QApplication::focusWidget() is null while no window of the program is active, and key(),
        // focused(), pasteBy() and typeAhead() all depend on it.
        QApplication::setActiveWindow(top());
        EXPECT_TRUE(QTest::qWaitForWindowActive(top()));
    }
    ~QtWindow() override {
        form_.reset();
        // The clipboard belongs to the application and outlives this window; emptying it keeps one
        // test's text from being pasted in the next.
        QApplication::clipboard()->clear();
    }
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    std::string click(std::string_view name) override {
        QWidget* c = w(name);
        if (c == nullptr) return "(no control)";
        // The mark of an option button: beside a short caption the rest of its width takes no click.
        const QPoint at = qobject_cast<QRadioButton*>(c) != nullptr ? QPoint(7, c->height() / 2) : c->rect().center();
        return closeMessages([&] { QTest::mouseClick(c, Qt::LeftButton, {}, at); });
    }

    // Replaces the whole content: Ctrl+A selects it, so the first typed key overwrites it. Empty
    // text has no such key, hence the Delete. Messages raised while typing are closed and their
    // text dropped.
    void type(std::string_view name, std::string_view text) override {
        QLineEdit* b = box(name);
        if (b == nullptr) return;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        if (text.empty()) {
            QTest::keyClick(b, Qt::Key_Delete);
        } else {
            closeMessages([&] { typeText(b, qs(text)); });
        }
    }

    std::string paste(std::string_view name, std::string_view text) override {
        QLineEdit* b = box(name);
        if (b == nullptr) return "(no box)";
        QApplication::clipboard()->setText(qs(text));
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        return closeMessages([&] { QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier); });
    }

    // Unlike paste(), neither clicks nor selects anything first: the text goes in at the caret or
    // over the selection that placeCaret() left in the focused box.
    std::string pasteBy(PasteRoute route, std::string_view text) override {
        auto* b = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (b == nullptr) return "(no box has the focus)";
        QApplication::clipboard()->setText(qs(text));
        switch (route) {
            case PasteRoute::CtrlV: return everyMessage([&] { QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier); });
            case PasteRoute::ShiftInsert:
                return everyMessage([&] { QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier); });
            case PasteRoute::ContextMenu: return everyMessage([&] { pasteFromMenu(b); });
        }
        return "(no such route)";
    }

    // The keys are posted, not sent, so all of them are queued before the first is handled, as
    // when someone types faster than the window responds. They go to the widget focused at the
    // start even if a message box takes the focus midway. Qt owns and deletes posted events.
    std::string typeAhead(std::string_view text) override {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) return "(nothing has the focus)";
        return everyMessage([&] {
            for (const QChar ch : qs(text)) {
                // A digit gets its real key code, so '7' becomes Key_0 + 7, which is Key_7; any
                // other character carries only its text.
                const int code = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_unknown;
                QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, QString(ch)));
                QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, QString(ch)));
            }
        });
    }

    // Home drops any selection and gives a known start. With at = 2 and length = 3, two Rights and
    // three Shift+Rights select positions 2 to 5, with the caret at the right end.
    void placeCaret(std::string_view name, int at, int length) override {
        QLineEdit* b = box(name);
        ASSERT_NE(b, nullptr);
        b->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(b, Qt::Key_Home);
        for (int i = 0; i < at; ++i) QTest::keyClick(b, Qt::Key_Right);
        for (int i = 0; i < length; ++i) QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
    }

    // Start and end of the selection, the end being just past its last character. Without a
    // selection QLineEdit reports -1 as the start, so the caret position is given twice instead: a
    // caret at 2 reads {2, 2}. No box gives {-1, -1}.
    [[nodiscard]] std::pair<int, int> selection(std::string_view name) const override {
        QLineEdit* b = box(name);
        if (b == nullptr) return {-1, -1};
        if (!b->hasSelectedText()) return {b->cursorPosition(), b->cursorPosition()};
        return {b->selectionStart(), b->selectionEnd()};
    }

    std::string key(Key k) override {
        // With nothing focused, the key goes to the window itself.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : top();
        auto [code, modifiers] = keyOf(k);
        return closeMessages([&] { QTest::keyClick(target, code, modifiers); });
    }

    std::string press() override {
        QWidget* b = w("Command1");
        return closeMessages([&] { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); });
    }

    [[nodiscard]] std::string focused() const override {
        QWidget* f = QApplication::focusWidget();
        if (f == nullptr) return "";
        const std::string name = f->objectName().toStdString();
        // Asks the form directly because w() would record a test failure for an unknown name. A
        // focused widget that is not itself a control of the form reads as no focus.
        return form_->control(name) == f ? name : "";
    }
    [[nodiscard]] bool shown(std::string_view name) const override {
        QWidget* c = w(name);
        // isHidden() reflects the control's own state, so a control inside a hidden container
        // still counts as shown.
        return c != nullptr && !c->isHidden();
    }
    [[nodiscard]] std::string text(std::string_view name) const override {
        QWidget* c = w(name);
        if (auto* l = qobject_cast<QLabel*>(c)) return l->text().toStdString();
        if (auto* b = qobject_cast<QLineEdit*>(c)) return b->text().toStdString();
        if (auto* f = qobject_cast<QGroupBox*>(c)) return f->title().toStdString();
        // Reached by option and push buttons alike, as both derive from QAbstractButton.
        if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text().toStdString();
        return "";
    }
    [[nodiscard]] std::string selectedText(std::string_view name) const override {
        QLineEdit* b = box(name);
        return b == nullptr ? "" : b->selectedText().toStdString();
    }
    [[nodiscard]] bool selected(std::string_view name) const override {
        QRadioButton* b = option(name);
        return b != nullptr && b->isChecked();
    }

    [[nodiscard]] std::string spokenName(std::string_view name) const override {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w(name));
        return a == nullptr ? "(no interface)" : a->text(QAccessible::Name).toStdString();
    }
    [[nodiscard]] std::vector<std::string> readingOrder(std::string_view container) const override {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(container.empty() ? top() : w(container));
        std::vector<std::string> names;
        for (int i = 0; a != nullptr && i < a->childCount(); ++i) {
            QObject* o = a->child(i) != nullptr ? a->child(i)->object() : nullptr;
            const std::string name = o != nullptr ? o->objectName().toStdString() : "";
            // A child that is not one of the form's controls is kept as "?", so a stray element in
            // the reading order shows up in its place instead of being skipped.
            names.push_back(o != nullptr && form_->control(name) == o ? name : "?");
        }
        return names;
    }

    void selectByAccessibilityAction(std::string_view name) override {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(option(name));
        ASSERT_NE(a, nullptr);
        QAccessibleActionInterface* actions = a->actionInterface();
        ASSERT_NE(actions, nullptr);
        closeMessages([&] { actions->doAction(QAccessibleActionInterface::toggleAction()); });
    }
    void selectByCode(std::string_view name) override {
        QRadioButton* b = option(name);
        ASSERT_NE(b, nullptr);
        // setChecked() emits toggled but not clicked, and involves no mouse, key or focus change,
        // so this tests what the window does when only the state changes.
        closeMessages([&] { b->setChecked(true); });
    }
    void focus(std::string_view name) override {
        QWidget* c = w(name);
        ASSERT_NE(c, nullptr);
        c->setFocus(Qt::OtherFocusReason);
    }

private:
    static QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

    static std::pair<Qt::Key, Qt::KeyboardModifiers> keyOf(Key k) {
        switch (k) {
            case Key::Tab: return {Qt::Key_Tab, Qt::NoModifier};
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
            case Key::ShiftTab: return {Qt::Key_Backtab, Qt::ShiftModifier};
            case Key::Left: return {Qt::Key_Left, Qt::NoModifier};
            case Key::Right: return {Qt::Key_Right, Qt::NoModifier};
            case Key::Up: return {Qt::Key_Up, Qt::NoModifier};
            case Key::Down: return {Qt::Key_Down, Qt::NoModifier};
            case Key::Space: return {Qt::Key_Space, Qt::NoModifier};
            case Key::Enter: return {Qt::Key_Return, Qt::NoModifier};
            case Key::Escape: return {Qt::Key_Escape, Qt::NoModifier};
            case Key::Backspace: return {Qt::Key_Backspace, Qt::NoModifier};
            case Key::Delete: return {Qt::Key_Delete, Qt::NoModifier};
        }
        return {Qt::Key_unknown, Qt::NoModifier};
    }

    // Runs the action with any message it raises read and closed. Nothing gives the activation
    // back to the window afterwards, as without a window manager: the window must take it back.
    std::string closeMessages(const std::function<void()>& action) { return messageAfter(action).toStdString(); }

    // Runs the action and lets the events it left run, every message box that comes up meanwhile
    // read and closed; returns their texts one after another.
    std::string everyMessage(const std::function<void()>& action) {
        QString texts;
        QTimer closer;
        // An interval of zero fires on every pass of the event loop, including the nested loop a
        // modal message box runs while the action has yet to return.
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // accept() hides the box, so the visibility test keeps its text from being added a
            // second time.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box != nullptr && box->isVisible()) {
                // Appended, where messageAfter() overwrites: two boxes "A" and "B" give "AB" here
                // and only "B" there.
                texts += box->text();
                box->accept();
            }
        });
        closer.start();
        action();
        // Events posted by the action, such as the keys from typeAhead(), are delivered here while
        // the timer is still running.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // Unlike closeMessages(), this hands the activation back itself, so the caller finds the
        // focus in the window again.
        if (!top()->isActiveWindow()) QApplication::setActiveWindow(top());
        return texts.toStdString();
    }

    // Opens the box's context menu and chooses its paste, when there is something to paste; with
    // nothing on the clipboard the entry is there, greyed out.
    static void pasteFromMenu(QLineEdit* b) {
        EXPECT_NE(pasteFromContextMenu(b), MenuPaste::NoEntry) << "no paste in the context menu";
    }

    QWidget* top() const { return form_->window(); }
    QWidget* w(std::string_view name) const {
        QWidget* c = form_->control(name);
        // Records the missing name as a failure but still returns null, so callers that can go on
        // check for it.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Null also when the control exists but is of another kind, so callers' null checks cover both
    // cases.
    QLineEdit* box(std::string_view name) const { return qobject_cast<QLineEdit*>(w(name)); }
    QRadioButton* option(std::string_view name) const { return qobject_cast<QRadioButton*>(w(name)); }

    std::unique_ptr<Form> form_;
    std::unique_ptr<CountingWindow> bound_;
};

}  // namespace

std::unique_ptr<WindowDriver> WindowDriver::start() { return std::make_unique<QtWindow>(); }
std::string_view WindowDriver::toolkit() { return "Qt"; }

}  // namespace tirval::testing
