/*
 * Pastes unusable texts into T1, T2 and T3, one box at a time, and requires each press to answer
 * with a message, leave the earlier result standing in T4 and keep the focus on the offending box.
 * A good calculation comes first, because its result is what every later read-out is compared
 * with. A separate check measures long result texts against the width of T4.
 */
#include <QClipboard>
#include <QFontMetrics>

#include "window_fixture.h"

namespace tirval::testing {
namespace {

using BadInput = WindowTest;

// Pastes into the box what a person might paste, whole, with Ctrl+V.
void paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(box, Qt::LeftButton);
    // Selecting everything first makes the paste replace the old text; without it the text would
    // go in where the click put the cursor.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

TEST_F(BadInput, IsAnsweredWithAMessageAndChangesNothing) {
    clickOption("B3");  // all three boxes read
    type("T1", "1000");
    type("T2", "50");
    type("T3", "5");
    ASSERT_EQ(press(), "");
    const QString result = textOf("T4");

    const QString pastes[] = {
        QString(1'000'000, QLatin1Char('9')) + QStringLiteral("x"),
        QString(1'000'000, QLatin1Char('1')),  // a number beyond the 64-bit range
        QStringLiteral("1\x01\x02"),
        QStringLiteral("\x7F"),
        QStringLiteral("١٢٣"),          // Arabic-Indic digits
        QStringLiteral("１２"),          // full-width digits
        QStringLiteral("二十"),
        QStringLiteral("ⅩⅡ"),
        QStringLiteral("12\u00A0000"),
        QStringLiteral("🙂"),
        QStringLiteral("1e5\u200B"),     // a zero-width space after a number
    };
    for (const char* name : {"T1", "T2", "T3"}) {
        for (const QString& bad : pastes) {
            SCOPED_TRACE(std::string(name) + " holds " + bad.left(20).toStdString());
            const QString before = textOf(name);
            paste(box(name), bad);
            ASSERT_EQ(textOf(name), bad);
            EXPECT_NE(press(), "");
            EXPECT_EQ(textOf("T4"), result);
            EXPECT_EQ(top()->focusWidget(), w(name));
            EXPECT_EQ(textOf(name), bad);
            // The good value goes back so that the next box is judged alone; a bad text left in T1
            // could otherwise raise the message expected for T2.
            paste(box(name), before);
        }
    }
    EXPECT_EQ(press(), "");
    EXPECT_EQ(textOf("T4"), result);
}

TEST_F(BadInput, TheLongestResultTextsFitTheReadOut) {
    const QFontMetrics metrics(w("T4")->font());
    const int room = box("T4")->contentsRect().width() - 8;  // less the box's inner margins
    for (const char* text : {"-8,8888888E+38", "-1,17549435E-38", "-888888880000000",
                             "-0,0000888888888"}) {
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(text)), room) << text;
    }
}

}  // namespace
}  // namespace tirval::testing
