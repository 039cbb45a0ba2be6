// SPDX-License-Identifier: MIT
// What only a real X display has (Qt's offscreen platform has neither a selection nor a drag that
// lasts): the X11 primary selection pasted into a box with the middle mouse button, up to 32 767
// characters taken, more refused whole with a message; and a copy dragged within a full box.
#include <QClipboard>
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

}  // namespace
}  // namespace tirval::testing
