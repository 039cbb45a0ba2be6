// SPDX-License-Identifier: MIT
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/qt/form.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tirval::testing {

// Types text into the focused widget key by key; letters outside ASCII, which have no key code
// here, arrive as key events that carry only their text, as from an input method.
inline void typeText(QWidget* target, const QString& text) {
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

// Runs the action, then lets the events it left run; returns the text of the message box that
// appeared meanwhile, which is closed, or an empty string when none appeared.
inline QString messageAfter(const std::function<void()>& action) {
    QString message;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    closer.start();
    action();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return message;
}

// What the box's context menu offered to paste: no paste entry, the entry greyed out (nothing on
// the clipboard), or the entry, chosen.
enum class MenuPaste { NoEntry, Greyed, Chosen };

// Opens the box's context menu and chooses its paste entry when it is enabled.
inline MenuPaste pasteFromContextMenu(QLineEdit* box) {
    MenuPaste found = MenuPaste::NoEntry;
    QTimer chooser;
    chooser.setInterval(0);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* a : menu->actions()) {
            if (!a->text().contains(QStringLiteral("Ctrl+V"))) continue;
            found = a->isEnabled() ? MenuPaste::Chosen : MenuPaste::Greyed;
            if (a->isEnabled()) a->trigger();
        }
        menu->close();
    });
    chooser.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &event);
    return found;
}

// A freshly started main window, shown and active, driven through real input events.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Form>(mainForm(), layoutTable());
        bindMainWindow(*window);
        top()->show();
        QApplication::setActiveWindow(top());
        ASSERT_TRUE(QTest::qWaitForWindowActive(top()));
    }
    void TearDown() override { window.reset(); }

    QWidget* top() const { return window->window(); }
    QWidget* w(const char* name) const {
        QWidget* c = window->control(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit* box(const char* name) const { return qobject_cast<QLineEdit*>(w(name)); }
    QRadioButton* option(const char* name) const { return qobject_cast<QRadioButton*>(w(name)); }
    QString textOf(const char* name) const { return box(name)->text(); }
    bool shown(const char* name) const { return !w(name)->isHidden(); }

    // A click on an option button's mark, where a person aims.
    void clickOption(const char* name) {
        QWidget* b = w(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
    }
    // Clicks into the box, selects what it holds and types over it.
    void type(const char* name, const QString& text) {
        QLineEdit* b = box(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(b, Qt::Key_Delete);
        } else {
            typeText(b, text);
        }
    }

    // Clicks "ВЫЧИСЛИТЬ"; returns the text of the message box it raised, which is closed, or an
    // empty string when none appeared.
    QString press() {
        const QString message = messageAfter([this] {
            QWidget* b = w("Command1");
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        });
        // A window manager gives the activation back to the window when the message closes.
        if (!top()->isActiveWindow()) QApplication::setActiveWindow(top());
        return message;
    }

    std::unique_ptr<Form> window;
};

}  // namespace tirval::testing
