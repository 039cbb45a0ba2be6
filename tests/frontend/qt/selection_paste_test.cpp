// SPDX-License-Identifier: MIT
// What only a real X display has (Qt's offscreen platform has neither a selection nor a drag that
// lasts): the X11 primary selection pasted into a box with the middle mouse button, up to 32 767
// characters taken, more refused whole with a message; and a copy dragged within a full box.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <optional>

#include "tests/support/messages.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

TEST(SelectionPaste, AMiddleClickTakesTheSelectionUpToTheLimit) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
    QtWindowDriver window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.top()));
    QLineEdit* t1 = window.box("T1");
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
        const std::optional<std::string> message = window.pasteSelection("T1", QString(c.length, QLatin1Char('3')));
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, c.message);
        EXPECT_EQ(t1->text().size(), *c.message == '\0' ? c.length : 0);
    }
    QApplication::clipboard()->clear(QClipboard::Selection);
}

// Ctrl and a drag of a selection within the box copy it there: in a box with room for only part
// of it the copy is refused with the message, instead of the box cutting it to the limit.
TEST(SelectionPaste, ACopyDraggedWithinAFullBoxIsRefused) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QtWindowDriver window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.top()));
    QLineEdit* t2 = window.box("T2");
    const QString full = QStringLiteral("12") + QString(32'763, QLatin1Char('0')) + QStringLiteral("5");
    t2->setText(full);
    t2->setSelection(0, 2);

    // The drop comes while the drag from the box is under way, as the mouse brings it back there.
    std::string message;
    QTimer::singleShot(0, [&] {
        message = window.drop("T2", QStringLiteral("12"), Qt::ControlModifier);
        window.key(Key::Escape);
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
    QtWindowDriver window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.top()));
    QLineEdit* t1 = window.box("T1");
    for (const char* mode : {"dies", "silent", "refuses", "breaks"}) {
        for (const bool middleClick : {false, true}) {
            SCOPED_TRACE(std::string(mode) + (middleClick ? ", a middle click" : ", Ctrl+V"));
            window.focus("T1");
            t1->setText(QStringLiteral("12345"));
            t1->setSelection(1, 2);
            QProcess owner;
            owner.start(QStringLiteral(TIRVAL_CLIPBOARD_OWNER), {QString::fromLatin1(mode)});
            ASSERT_TRUE(owner.waitForReadyRead(5000));
            ASSERT_EQ(owner.readLine().trimmed(), "ready");
            QTest::qWait(50);  // Qt hears that it lost the selection it had
            QElapsedTimer answered;
            answered.start();
            const std::string message = middleClick ? window.middleClick("T1") : window.pasteClipboard(PasteRoute::CtrlV);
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
    QtWindowDriver window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.top()));
    QLineEdit* t1 = window.box("T1");
    window.focus("T1");
    t1->setText(QStringLiteral("12345"));
    t1->setSelection(1, 2);
    QProcess owner;
    owner.start(QStringLiteral(TIRVAL_CLIPBOARD_OWNER), {QStringLiteral("silent")});
    ASSERT_TRUE(owner.waitForReadyRead(5000));
    ASSERT_EQ(owner.readLine().trimmed(), "ready");
    QTest::qWait(50);
    QElapsedTimer answered;
    answered.start();
    const MenuPaste offered = window.pasteFromContextMenu("T1");
    EXPECT_LT(answered.elapsed(), 2500);
    EXPECT_NE(offered, MenuPaste::NoMenu) << "no menu came up";
    EXPECT_EQ(offered, MenuPaste::Greyed) << "the menu offered a paste";
    EXPECT_EQ(t1->text(), "12345");
    EXPECT_EQ(t1->selectedText(), "23");
    owner.kill();
    owner.waitForFinished(5000);
}

}  // namespace
}  // namespace tirval::testing
