// SPDX-License-Identifier: MIT
// What only a real X display has (Qt's offscreen platform has neither a selection nor a drag that
// lasts): the X11 primary selection pasted into a box with the middle mouse button, up to 32 767
// characters taken, more refused whole with a message; and a copy dragged within a full box.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QElapsedTimer>
#include <QProcess>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include "tests/support/messages.h"
#include "window_fixture.h"

namespace tirval::testing {
namespace {

TEST(SelectionPaste, AMiddleClickTakesTheSelectionUpToTheLimit) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
    Form window(mainForm(), layoutTable());
    bindMainWindow(window);
    window.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    auto* t1 = qobject_cast<QLineEdit*>(window.control("T1"));
    struct Case {
        qsizetype length;
        const char* message;
    };
    const Case cases[] = {
        {32'768, messages::textTooLong},
        {10'000'000, messages::textTooLong},
        {32'767, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " characters");
        t1->clear();
        QApplication::clipboard()->setText(QString(c.length, QLatin1Char('3')), QClipboard::Selection);
        const QString message = messageAfter([&] { QTest::mouseClick(t1, Qt::MiddleButton, {}, t1->rect().center()); });
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(t1->text().size(), *c.message == '\0' ? c.length : 0);
    }
    QApplication::clipboard()->clear(QClipboard::Selection);
}

// Ctrl and a drag of a selection within the box copy it there: in a box with room for only part
// of it the copy is refused with the message, instead of the box cutting it to the limit.
TEST(SelectionPaste, ACopyDraggedWithinAFullBoxIsRefused) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Form window(mainForm(), layoutTable());
    bindMainWindow(window);
    window.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    auto* t2 = qobject_cast<QLineEdit*>(window.control("T2"));
    const QString full = QStringLiteral("12") + QString(32'763, QLatin1Char('0')) + QStringLiteral("5");
    t2->setText(full);
    t2->setSelection(0, 2);

    // The drop comes while the drag from the box is under way, as the mouse brings it back there.
    QString message;
    QTimer::singleShot(0, [&] {
        message = messageAfter([&] {
            auto* data = new QMimeData;
            data->setText(QStringLiteral("12"));
            const QPoint at = t2->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::ControlModifier);
            QApplication::sendEvent(t2, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::ControlModifier);
            QApplication::sendEvent(t2, &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::ControlModifier);
            QApplication::sendEvent(t2, &drop);
            delete data;
        });
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : t2, Qt::Key_Escape);
    });
    auto* drag = new QDrag(t2);
    auto* dragged = new QMimeData;
    dragged->setText(QStringLiteral("12"));
    drag->setMimeData(dragged);
    drag->exec(Qt::CopyAction | Qt::MoveAction);

    EXPECT_EQ(message, messages::textTooLong);
    EXPECT_TRUE(t2->text() == full) << "the box now begins " << t2->text().left(12).toStdString();
}

// Another program owns the clipboard and the selection and fails the paste: it dies on the
// request, never answers, answers that it has no text, or breaks off a large text it began to
// send. By Ctrl+V and by a middle click the box keeps what it held (by Ctrl+V its selection too),
// no message comes, and the window answers again after the second the paste waits, well before
// the five seconds Qt's own clipboard would.
TEST(SelectionPaste, AClipboardOwnerThatFailsChangesNothing) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Form window(mainForm(), layoutTable());
    bindMainWindow(window);
    window.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    QApplication::setActiveWindow(window.window());
    auto* t1 = qobject_cast<QLineEdit*>(window.control("T1"));
    for (const char* mode : {"dies", "silent", "refuses", "breaks"}) {
        for (const bool middleClick : {false, true}) {
            SCOPED_TRACE(std::string(mode) + (middleClick ? ", a middle click" : ", Ctrl+V"));
            t1->setFocus(Qt::OtherFocusReason);
            t1->setText(QStringLiteral("12345"));
            t1->setSelection(1, 2);
            QProcess owner;
            owner.start(QStringLiteral(TIRVAL_CLIPBOARD_OWNER), {QString::fromLatin1(mode)});
            ASSERT_TRUE(owner.waitForReadyRead(5000));
            ASSERT_EQ(owner.readLine().trimmed(), "ready");
            QTest::qWait(50);  // Qt hears that it lost the selection it had
            QElapsedTimer answered;
            answered.start();
            const QString message = messageAfter([&] {
                if (middleClick) {
                    QTest::mouseClick(t1, Qt::MiddleButton, {}, t1->rect().center());
                } else {
                    QTest::keyClick(t1, Qt::Key_V, Qt::ControlModifier);
                }
            });
            EXPECT_LT(answered.elapsed(), 2500);
            EXPECT_EQ(message, "");
            EXPECT_EQ(t1->text(), "12345");
            if (!middleClick) {
                EXPECT_EQ(t1->selectedText(), "23");
            }
            owner.kill();
            owner.waitForFinished(5000);
        }
    }
}

// The box's context menu with an owner of the clipboard that never answers: the menu opens
// within the second the window waits (Qt's own menu would wait five for the owner), with nothing
// to paste, and the box keeps what it held.
TEST(SelectionPaste, TheContextMenuOpensWhileTheClipboardsOwnerHangs) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Form window(mainForm(), layoutTable());
    bindMainWindow(window);
    window.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    QApplication::setActiveWindow(window.window());
    auto* t1 = qobject_cast<QLineEdit*>(window.control("T1"));
    t1->setFocus(Qt::OtherFocusReason);
    t1->setText(QStringLiteral("12345"));
    t1->setSelection(1, 2);
    QProcess owner;
    owner.start(QStringLiteral(TIRVAL_CLIPBOARD_OWNER), {QStringLiteral("silent")});
    ASSERT_TRUE(owner.waitForReadyRead(5000));
    ASSERT_EQ(owner.readLine().trimmed(), "ready");
    QTest::qWait(50);
    bool pasteOffered = true;
    bool menuShown = false;
    QTimer chooser;
    chooser.setInterval(0);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        menuShown = true;
        for (QAction* a : menu->actions()) {
            if (a->text().contains(QStringLiteral("Ctrl+V"))) pasteOffered = a->isEnabled();
        }
        menu->close();
    });
    chooser.start();
    QElapsedTimer answered;
    answered.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, t1->rect().center(), t1->mapToGlobal(t1->rect().center()));
    QApplication::sendEvent(t1, &event);
    EXPECT_LT(answered.elapsed(), 2500);
    EXPECT_TRUE(menuShown);
    EXPECT_FALSE(pasteOffered);
    EXPECT_EQ(t1->text(), "12345");
    EXPECT_EQ(t1->selectedText(), "23");
    owner.kill();
    owner.waitForFinished(5000);
}

}  // namespace
}  // namespace tirval::testing
