// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "platform/qt/accessibility.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

namespace tirval::testing {
namespace {

// The length is passed on because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Qt reports Shift+Tab as a key of its own, Backtab with the Shift modifier, not as Tab with
// Shift.
std::pair<Qt::Key, Qt::KeyboardModifiers> keyOf(Key k) {
    switch (k) {
        case Key::Tab: return {Qt::Key_Tab, Qt::NoModifier};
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

}  // namespace

// The window must be active before a test goes on: QApplication::focusWidget(), to which the key
// methods send, is null while no window of the program is. The wait is checked with EXPECT because
// ASSERT returns from its function, which a constructor does not allow.
QtWindowDriver::QtWindowDriver() {
    form_ = std::make_unique<qt::Form>(mainForm(), layoutTable());
    // The program is bound to this wrapper, not to the form itself, so its calls pass through the
    // wrapper and runs_ can be kept.
    bound_ = std::make_unique<CountingWindow>(*form_, runs_);
    bindMainWindow(*bound_);
    top()->show();
    top()->activateWindow();
    QApplication::setActiveWindow(top());
    EXPECT_TRUE(QTest::qWaitForWindowActive(top()));
}

// The window goes first, so clearing the clipboard can no longer affect it; the clearing keeps one
// test's text from reaching the next.
QtWindowDriver::~QtWindowDriver() {
    form_.reset();
    QApplication::clipboard()->clear();
}

std::string QtWindowDriver::click(std::string_view name) {
    QWidget* c = control(name);
    if (c == nullptr) return "(no control)";
    // The mark of an option button: beside a short caption the rest of its width takes no click.
    const QPoint at = qobject_cast<QRadioButton*>(c) != nullptr ? QPoint(7, c->height() / 2) : c->rect().center();
    return messagesAfter([&] { QTest::mouseClick(c, Qt::LeftButton, {}, at); });
}

// Replaces what the box holds: the click gives it the focus, Ctrl+A selects all and the first
// character typed overwrites the selection. Messages are closed but not returned.
void QtWindowDriver::type(std::string_view name, std::string_view text) {
    QLineEdit* b = box(name);
    if (b == nullptr) return;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    // Typing nothing would leave the selected text in place, so an empty text needs Delete.
    if (text.empty()) {
        QTest::keyClick(b, Qt::Key_Delete);
    } else {
        messagesAfter([&] { typeText(b, qs(text)); });
    }
}

// Selects the whole content first, so the text replaces it; pasteBy leaves the caret and selection
// of the focused box as the test set them.
std::string QtWindowDriver::paste(std::string_view name, std::string_view text) {
    QLineEdit* b = box(name);
    if (b == nullptr) return "(no box)";
    QApplication::clipboard()->setText(qs(text));
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    return pasteClipboard(PasteRoute::CtrlV);
}

std::string QtWindowDriver::pasteBy(PasteRoute route, std::string_view text) {
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr) return "(no box has the focus)";
    QApplication::clipboard()->setText(qs(text));
    return pasteClipboard(route);
}

// Pastes whatever the clipboard holds without setting it, so that a test can leave it to another
// program. The focus is checked here again because tests also call this directly.
std::string QtWindowDriver::pasteClipboard(PasteRoute route) {
    auto* b = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (b == nullptr) return "(no box has the focus)";
    switch (route) {
        case PasteRoute::CtrlV: return keyClick(Qt::Key_V, Qt::ControlModifier);
        case PasteRoute::ShiftInsert: return keyClick(Qt::Key_Insert, Qt::ShiftModifier);
        case PasteRoute::ContextMenu: {
            // With nothing on the clipboard the entry is there, greyed out.
            const std::string texts = messagesAfter([&] {
                // The box is looked up again by its object name, which therefore has to be the
                // name of its control.
                const MenuPaste offered = pasteFromContextMenu(b->objectName().toStdString());
                EXPECT_TRUE(offered == MenuPaste::Chosen || offered == MenuPaste::Greyed) << "no paste in the context menu";
            });
            // On a display a popup menu never takes the activation from the window; Qt's offscreen
            // platform hands it to the menu and, the menu gone, leaves no window active. That is put
            // right here, unless a message came up: after a message the window must take it back
            // itself.
            if (texts.empty() && !top()->isActiveWindow()) QApplication::setActiveWindow(top());
            return texts;
        }
    }
    return "(no such route)";
}

// The outcome is read as soon as sendEvent returns, so the timer has to be running beforehand and
// fire from the event loop that runs while the menu is open. If no popup is seen by then, the
// answer stays NoMenu.
MenuPaste QtWindowDriver::pasteFromContextMenu(std::string_view name) {
    QLineEdit* b = box(name);
    if (b == nullptr) return MenuPaste::NoMenu;
    MenuPaste found = MenuPaste::NoMenu;
    QTimer chooser;
    chooser.setInterval(0);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        found = MenuPaste::NoEntry;
        for (QAction* a : menu->actions()) {
            // The entry is known by its shortcut, not its word, so it is found in Qt's English and
            // Russian menus alike.
            if (!a->text().contains(QStringLiteral("Ctrl+V"))) continue;
            found = a->isEnabled() ? MenuPaste::Chosen : MenuPaste::Greyed;
            if (a->isEnabled()) a->trigger();
        }
        menu->close();
    });
    chooser.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, b->rect().center(), b->mapToGlobal(b->rect().center()));
    QApplication::sendEvent(b, &event);
    return found;
}

std::string QtWindowDriver::middleClick(std::string_view name) {
    QLineEdit* b = box(name);
    if (b == nullptr) return "(no box)";
    return messagesAfter([&] { QTest::mouseClick(b, Qt::MiddleButton, {}, b->rect().center()); });
}

// An empty optional means that the platform has no selection to paste from; an empty string means
// that the paste was tried and raised no message.
std::optional<std::string> QtWindowDriver::pasteSelection(std::string_view name, const QString& text) {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection()) return std::nullopt;
    clipboard->setText(text, QClipboard::Selection);
    return middleClick(name);
}

std::string QtWindowDriver::drop(std::string_view name, const QString& text, Qt::KeyboardModifiers modifiers) {
    QLineEdit* b = box(name);
    if (b == nullptr) return "(no box)";
    // The three events of a drag are sent straight to the box, without a real drag. The drop
    // follows even if the box turned down the enter or the move, so its drop handling is tried in
    // any case. The data can live on the stack because sendEvent returns only after the handling.
    return messagesAfter([&] {
        QMimeData data;
        data.setText(text);
        const QPoint at = b->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(b, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(b, &move);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(b, &dropped);
    });
}

// The whole text arrives in one event without any key, unlike typeText, which sends a press and a
// release for each character.
std::string QtWindowDriver::commitFromInputMethod(std::string_view name, const QString& text) {
    QLineEdit* b = box(name);
    if (b == nullptr) return "(no box)";
    return messagesAfter([&] {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(b, &event);
    });
}

// The keys are only queued here and handled in the rounds of messagesAfter, so later ones already
// wait while the first is processed. All go to the widget that had the focus at the start, even if
// the focus moves meanwhile.
std::string QtWindowDriver::typeAhead(std::string_view text) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) return "(nothing has the focus)";
    return messagesAfter([&] {
        // A key event for each character, as the keyboard sends it: one beyond U+FFFF is one
        // event whose text is both halves.
        const QString all = qs(text);
        for (qsizetype i = 0; i < all.size();) {
            // For "1" followed by a character beyond U+FFFF the size is 3: the first pass takes
            // one unit, the second takes two and the loop ends. A high surrogate at the very end
            // goes alone.
            const qsizetype n = all.at(i).isHighSurrogate() && i + 1 < all.size() ? 2 : 1;
            const QString ch = all.mid(i, n);
            i += n;
            // Digits carry their key code, so '7' becomes Key_0 + 7, which is Key_7; other
            // characters are known by the event's text alone.
            const int code = ch.at(0).isDigit() ? Qt::Key_0 + ch.at(0).digitValue() : Qt::Key_unknown;
            QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, ch));
            QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, ch));
        }
    });
}

// The focus is set without a click, and Home gives a known start. With at 2 and length 3 the
// selection runs from 2 to 5 in a text of five or more plain characters.
void QtWindowDriver::placeCaret(std::string_view name, int at, int length) {
    QLineEdit* b = box(name);
    ASSERT_NE(b, nullptr);
    b->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(b, Qt::Key_Home);
    for (int i = 0; i < at; ++i) QTest::keyClick(b, Qt::Key_Right);
    for (int i = 0; i < length; ++i) QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
}

// The end is exclusive: two characters selected from position 1 give {1, 3}. A bare caret gives
// its position twice, since Qt's selectionStart is -1 without a selection, and a missing box gives
// {-1, -1}.
std::pair<int, int> QtWindowDriver::selection(std::string_view name) const {
    QLineEdit* b = box(name);
    if (b == nullptr) return {-1, -1};
    if (!b->hasSelectedText()) return {b->cursorPosition(), b->cursorPosition()};
    return {b->selectionStart(), b->selectionEnd()};
}

std::string QtWindowDriver::key(Key k) {
    const auto [code, modifiers] = keyOf(k);
    return keyClick(code, modifiers);
}

// With nothing focused the key goes to the window itself. The target is settled before the key is
// sent, so press and release reach the same widget.
std::string QtWindowDriver::keyClick(Qt::Key code, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : top();
    return messagesAfter([&] { QTest::keyClick(target, code, modifiers); });
}

std::string QtWindowDriver::press() {
    QWidget* b = control("Command1");
    return messagesAfter([&] { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); });
}

// Names the focused widget only if the form knows that very widget by that name. The form is asked
// directly because control() would record a test failure for a name it lacks.
std::string QtWindowDriver::focused() const {
    QWidget* f = QApplication::focusWidget();
    if (f == nullptr) return "";
    const std::string name = f->objectName().toStdString();
    return form_->control(name) == f ? name : "";
}

// isHidden tells whether the control itself was hidden, whereas isVisible would also be false
// whenever a parent is not on screen.
bool QtWindowDriver::shown(std::string_view name) const {
    QWidget* c = control(name);
    return c != nullptr && !c->isHidden();
}

std::string QtWindowDriver::text(std::string_view name) const {
    QWidget* c = control(name);
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text().toStdString();
    if (auto* b = qobject_cast<QLineEdit*>(c)) return b->text().toStdString();
    if (auto* f = qobject_cast<QGroupBox*>(c)) return f->title().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text().toStdString();
    return "";
}

std::string QtWindowDriver::selectedText(std::string_view name) const {
    QLineEdit* b = box(name);
    return b == nullptr ? "" : b->selectedText().toStdString();
}

bool QtWindowDriver::selected(std::string_view name) const {
    QRadioButton* b = option(name);
    return b != nullptr && b->isChecked();
}

// Asks the accessibility interface, as a screen reader does, so the answer may differ from the
// text on the widget.
std::string QtWindowDriver::spokenName(std::string_view name) const {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control(name));
    return a == nullptr ? "(no interface)" : a->text(QAccessible::Name).toStdString();
}

// Lists direct children only; an empty container name means the window. A child that is no control
// of the form keeps its place as "?", so an unexpected element shows up in the comparison.
std::vector<std::string> QtWindowDriver::readingOrder(std::string_view container) const {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(container.empty() ? top() : control(container));
    std::vector<std::string> names;
    for (int i = 0; a != nullptr && i < a->childCount(); ++i) {
        QObject* o = a->child(i) != nullptr ? a->child(i)->object() : nullptr;
        const std::string name = o != nullptr ? o->objectName().toStdString() : "";
        names.push_back(o != nullptr && form_->control(name) == o ? name : "?");
    }
    return names;
}

// The notifications shown meanwhile, by their names: what Orca speaks. The offscreen platform has
// no accessibility bridge, so they are shown for the while without a screen reader active.
std::string QtWindowDriver::toldWhile(const std::function<void()>& action) {
    // Installed on the application, the filter sees the events of every widget; returning false
    // lets them go on to their receivers. Several notifications are joined with ". ".
    struct Shows : QObject {
        std::string said;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("tirvalNotification")) {
                if (!said.empty()) said += ". ";
                said += static_cast<QWidget*>(watched)->accessibleName().toStdString();
            }
            return false;
        }
    } shows;
    qt::announceWithoutAssistiveTechnology(true);
    qApp->installEventFilter(&shows);
    action();
    // Notifications the action only queued are shown in this round, so it has to come before the
    // filter is removed and the announcing switched off.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&shows);
    qt::announceWithoutAssistiveTechnology(false);
    return shows.said;
}

void QtWindowDriver::selectByAccessibilityAction(std::string_view name) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(option(name));
    ASSERT_NE(a, nullptr);
    QAccessibleActionInterface* actions = a->actionInterface();
    ASSERT_NE(actions, nullptr);
    messagesAfter([&] { actions->doAction(QAccessibleActionInterface::toggleAction()); });
}

// setChecked emits toggled but not clicked, so this shows whether the window follows a change made
// without the user.
void QtWindowDriver::selectByCode(std::string_view name) {
    QRadioButton* b = option(name);
    ASSERT_NE(b, nullptr);
    messagesAfter([&] { b->setChecked(true); });
}

// With this reason the caret and selection stay as they are; a line edit reached by Tab would
// select its whole text.
void QtWindowDriver::focus(std::string_view name) {
    QWidget* c = control(name);
    ASSERT_NE(c, nullptr);
    c->setFocus(Qt::OtherFocusReason);
}

// A missing name is recorded as a failure but does not stop the test, so callers still have to
// expect null.
QWidget* QtWindowDriver::control(std::string_view name) const {
    QWidget* c = form_->control(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A modal message keeps the action from returning until it is closed. The timer fires inside the
// message's own event loop, notes the text and accepts it, which lets the action finish. Texts of
// several messages are joined without a separator, and an empty result means that none came.
std::string QtWindowDriver::messagesAfter(const std::function<void()>& action) {
    QString texts;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // A box just accepted is no longer visible, so the check keeps its text from being noted
        // twice.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box != nullptr && box->isVisible()) {
            texts += box->text();
            box->accept();
        }
    });
    closer.start();
    action();
    // Work the action queued, such as the keys of typeAhead, runs in these rounds while the timer
    // can still close a message.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return texts.toStdString();
}

// Each character is handled before the next is sent, unlike in typeAhead. Printable ASCII, 0x20 to
// 0x7E, goes as an ordinary key click; others, such as Cyrillic letters or surrogate pairs, go as
// an unknown key that carries the text.
void QtWindowDriver::typeText(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n;
        if (n == 1 && ch.at(0).unicode() >= 0x20 && ch.at(0).unicode() < 0x7F) {
            QTest::keyClick(target, ch.at(0).toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, ch, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, ch, Qt::NoModifier);
        }
    }
}

// Tests written against WindowDriver get the Qt window by being linked with these two definitions.
std::unique_ptr<WindowDriver> WindowDriver::start() { return std::make_unique<QtWindowDriver>(); }
std::string_view WindowDriver::toolkit() { return "Qt"; }

}  // namespace tirval::testing
