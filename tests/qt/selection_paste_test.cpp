// The X11 primary selection pasted into a box with the middle mouse button, on a real X display
// (Qt's offscreen platform has no selection): up to 32 767 characters are taken, more are refused
// whole with a message.
#include <QClipboard>
#include <QGuiApplication>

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

}  // namespace
}  // namespace tirval::testing
