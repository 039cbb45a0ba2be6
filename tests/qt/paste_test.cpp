// SPDX-License-Identifier: MIT
// Texts that reach a box from outside, by each route Qt offers: Shift+Insert, the context menu,
// a middle click, a drop; the limit of a box against the selection.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

#include <functional>
#include <iostream>

#include "tests/support/messages.h"
#include "window_fixture.h"

namespace tirval::testing {
namespace {

using BadInput = WindowTest;

// The ways a text reaches a box from outside, each as the user does it.
enum class Route { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };

const char* nameOf(Route r) {
    switch (r) {
        case Route::CtrlV: return "Ctrl+V";
        case Route::ShiftInsert: return "Shift+Insert";
        case Route::ContextMenu: return "the context menu's paste";
        case Route::MiddleClick: return "a middle click";
        case Route::Drop: return "a drop";
    }
    return "";
}

// Brings the text into the box by the route; false when this platform has no such route.
bool bring(QLineEdit* box, Route route, const QString& text) {
    QClipboard* clipboard = QApplication::clipboard();
    switch (route) {
        case Route::CtrlV:
            clipboard->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            return true;
        case Route::ShiftInsert:
            clipboard->setText(text);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            return true;
        case Route::ContextMenu: {
            clipboard->setText(text);
            EXPECT_EQ(pasteFromContextMenu(box), MenuPaste::Chosen) << "no paste in the context menu";
            return true;
        }
        case Route::MiddleClick:
            if (!clipboard->supportsSelection()) return false;
            clipboard->setText(text, QClipboard::Selection);
            QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center());
            return true;
        case Route::Drop: {
            QMimeData data;
            data.setText(text);
            const QPoint at = box->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
            return true;
        }
    }
    return false;
}

constexpr const char* tooLong = messages::textTooLong;

// A box takes up to 32 767 characters by the routes only Qt has as well; one more, or 10 MB, is
// refused whole with a message, and the box keeps what it held. A paste is never cut to a
// different number. (The keys and the context menu are tried by the tests every front end shares.)
TEST_F(BadInput, ATextLongerThanABoxHoldsIsRefusedWholeByAMiddleClickAndADrop) {
    struct Case {
        qsizetype length;
        bool taken;
    };
    const Case cases[] = {{32'767, true}, {32'768, false}, {10'000'000, false}};
    for (const Route route : {Route::MiddleClick, Route::Drop}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(route)) + " of " + std::to_string(c.length) + " characters");
            type("T1", "");
            const QString text = QString(c.length, QLatin1Char('1'));
            bool routed = true;
            const QString message = messageAfter([&] { routed = bring(box("T1"), route, text); });
            if (!routed) {
                std::cout << "[  NOTE    ] " << nameOf(route) << " is not offered on this platform\n";
                break;
            }
            EXPECT_EQ(textOf("T1").size(), c.taken ? c.length : 0);
            EXPECT_EQ(message, c.taken ? "" : tooLong);
            if (!c.taken) {
                EXPECT_EQ(top()->focusWidget(), w("T1"));
            }
        }
    }
    QApplication::clipboard()->clear();
}

// Pasted in place of what the box holds, the text may use the room its selection leaves; beside
// it, it may not.
TEST_F(BadInput, TheSelectionMakesRoomForAPaste) {
    type("T2", "10");
    const QString text = QString(32'767, QLatin1Char('5'));
    QTest::keyClick(box("T2"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(messageAfter([&] { bring(box("T2"), Route::CtrlV, text); }), "");
    EXPECT_EQ(textOf("T2"), text);
    type("T2", "10");
    box("T2")->end(false);
    EXPECT_EQ(messageAfter([&] { bring(box("T2"), Route::CtrlV, text); }), tooLong);
    EXPECT_EQ(textOf("T2"), "10");
    EXPECT_EQ(messageAfter([&] { bring(box("T2"), Route::Drop, text); }), tooLong);
    EXPECT_EQ(textOf("T2"), "10");
}

}  // namespace
}  // namespace tirval::testing
