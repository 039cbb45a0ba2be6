// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QDrag>
#include <QMimeData>

#include "tests/support/messages.h"
#include "window_fixture.h"

namespace tirval::testing {
namespace {

using LengthLimit = WindowTest;

// The message has closed; a window manager gives the activation back to the window, and Qt the
// focus to the control that had it.
QString messageAndBack(QWidget* top, const std::function<void()>& action) {
    const QString message = messageAfter(action);
    if (!top->isActiveWindow()) QApplication::setActiveWindow(top);
    return message;
}

// Puts the cursor of the focused box at `at` and selects `length` characters after it, with keys.
void placeCursor(QLineEdit* b, int at, int length) {
    QTest::keyClick(b, Qt::Key_Home);
    for (int i = 0; i < at; ++i) QTest::keyClick(b, Qt::Key_Right);
    for (int i = 0; i < length; ++i) QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
}

struct BreakCase {
    const char* name;
    const char* pasted;
    const char* kept;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class OuterLineBreaks : public WindowTest, public ::testing::WithParamInterface<BreakCase> {};

// A cell copied from a spreadsheet pastes as its number, whichever side its line break is on, by
// Ctrl+V and by a drop; a line break inside the text is the box's to keep.
TEST_P(OuterLineBreaks, AreDroppedFromAPaste) {
    const BreakCase& c = GetParam();
    const QString pasted = QString::fromUtf8(c.pasted);
    type("T2", "");
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(box("T2"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf("T2"), QString::fromUtf8(c.kept)) << "Ctrl+V";

    type("T2", "");
    QMimeData data;
    data.setText(pasted);
    const QPoint at = box("T2")->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box("T2"), &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box("T2"), &dropped);
    EXPECT_EQ(textOf("T2"), QString::fromUtf8(c.kept)) << "a drop";
    QApplication::clipboard()->clear();
}

INSTANTIATE_TEST_SUITE_P(
    LengthLimit, OuterLineBreaks,
    ::testing::Values(BreakCase{"BreakBefore", "\r\n12,5", "12,5"}, BreakCase{"BreakAfter", "12,5\r\n", "12,5"},
                      BreakCase{"BreaksOnBothSides", "\n\n7\r", "7"}, BreakCase{"OnlyBreaks", "\r\n\r\n", ""},
                      BreakCase{"BreakInside", "1\n000", "1\n000"}, BreakCase{"SpacesStay", " 5 ", " 5 "}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// An input method's commit is one more route: what does not fit is refused whole with the
// message, the box as it was; what fits goes in.
TEST_F(LengthLimit, AnInputMethodsCommitIsRefusedWholeOverTheLimit) {
    type("T1", "");
    box("T1")->setText(QString(32'760, QLatin1Char('1')));
    placeCursor(box("T1"), 4, 0);
    const auto commit = [&](const QString& text) {
        return messageAndBack(top(), [&] {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(box("T1"), &event);
        });
    };
    EXPECT_EQ(commit(QString(20, QLatin1Char('2'))), messages::textTooLong);
    EXPECT_EQ(textOf("T1"), QString(32'760, QLatin1Char('1')));
    EXPECT_EQ(box("T1")->cursorPosition(), 4);
    EXPECT_EQ(commit(QString(7, QLatin1Char('2'))), "");
    EXPECT_EQ(textOf("T1"), QString(4, QLatin1Char('1')) + QString(7, QLatin1Char('2')) + QString(32'756, QLatin1Char('1')));
}

// What a screen reader writes through the box's editable text (AT-SPI's SetTextContents,
// InsertText and PasteText end there) is refused whole when it does not fit: the box keeps its
// text, cursor and selection, and no message comes, as no person typed it. What fits goes in.
TEST_F(LengthLimit, AScreenReadersWriteIsRefusedWholeOverTheLimit) {
    type("T1", "1000");
    type("T2", "10");
    placeCursor(box("T2"), 0, 1);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box("T2"));
    ASSERT_NE(a, nullptr);
    QAccessibleEditableTextInterface* editable = a->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    EXPECT_EQ(messageAndBack(top(), [&] { editable->replaceText(0, 2, QString(32'766, QLatin1Char(' ')) + QStringLiteral("12")); }), "");
    EXPECT_EQ(textOf("T2"), "10");
    EXPECT_EQ(box("T2")->selectedText(), "1");
    EXPECT_EQ(box("T2")->selectionStart(), 0);
    EXPECT_EQ(press(), "");
    EXPECT_EQ(textOf("T4"), "0,7005679");

    box("T2")->setText(QString(32'760, QLatin1Char('0')));
    box("T2")->setCursorPosition(3);
    EXPECT_EQ(messageAndBack(top(), [&] { editable->insertText(5, QString(20, QLatin1Char('9'))); }), "");
    EXPECT_EQ(textOf("T2"), QString(32'760, QLatin1Char('0')));
    EXPECT_EQ(box("T2")->cursorPosition(), 3);
    editable->insertText(0, QStringLiteral("1234567"));
    EXPECT_EQ(textOf("T2"), QStringLiteral("1234567") + QString(32'760, QLatin1Char('0')));
    editable->replaceText(0, 32'767, QStringLiteral("10"));
    EXPECT_EQ(textOf("T2"), "10");
}

}  // namespace
}  // namespace tirval::testing
