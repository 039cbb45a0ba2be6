// SPDX-License-Identifier: MIT
#include <QAccessible>

#include "tests/support/messages.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

using LengthLimit = WindowTest;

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
    window->type("T2", "");
    EXPECT_EQ(window->pasteBy(PasteRoute::CtrlV, c.pasted), "");
    EXPECT_EQ(window->text("T2"), c.kept) << "Ctrl+V";

    window->type("T2", "");
    EXPECT_EQ(window->drop("T2", QString::fromUtf8(c.pasted)), "");
    EXPECT_EQ(window->text("T2"), c.kept) << "a drop";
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
    window->type("T1", "");
    window->box("T1")->setText(QString(32'760, QLatin1Char('1')));
    window->placeCaret("T1", 4, 0);
    EXPECT_EQ(window->commitFromInputMethod("T1", QString(20, QLatin1Char('2'))), messages::textTooLong);
    EXPECT_EQ(window->box("T1")->text(), QString(32'760, QLatin1Char('1')));
    EXPECT_EQ(window->box("T1")->cursorPosition(), 4);
    EXPECT_EQ(window->commitFromInputMethod("T1", QString(7, QLatin1Char('2'))), "");
    EXPECT_EQ(window->box("T1")->text(), QString(4, QLatin1Char('1')) + QString(7, QLatin1Char('2')) + QString(32'756, QLatin1Char('1')));
}

// What a screen reader writes through the box's editable text (AT-SPI's SetTextContents,
// InsertText and PasteText end there) is refused whole when it does not fit: the box keeps its
// text, cursor and selection, and no message comes, as no person typed it. What fits goes in.
TEST_F(LengthLimit, AScreenReadersWriteIsRefusedWholeOverTheLimit) {
    window->type("T1", "1000");
    window->type("T2", "10");
    window->placeCaret("T2", 0, 1);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window->box("T2"));
    ASSERT_NE(a, nullptr);
    QAccessibleEditableTextInterface* editable = a->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    EXPECT_EQ(window->messagesAfter([&] { editable->replaceText(0, 2, QString(32'766, QLatin1Char(' ')) + QStringLiteral("12")); }), "");
    EXPECT_EQ(window->text("T2"), "10");
    EXPECT_EQ(window->box("T2")->selectedText(), "1");
    EXPECT_EQ(window->box("T2")->selectionStart(), 0);
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), "0,7005679");

    window->box("T2")->setText(QString(32'760, QLatin1Char('0')));
    window->box("T2")->setCursorPosition(3);
    EXPECT_EQ(window->messagesAfter([&] { editable->insertText(5, QString(20, QLatin1Char('9'))); }), "");
    EXPECT_EQ(window->box("T2")->text(), QString(32'760, QLatin1Char('0')));
    EXPECT_EQ(window->box("T2")->cursorPosition(), 3);
    editable->insertText(0, QStringLiteral("1234567"));
    EXPECT_EQ(window->box("T2")->text(), QStringLiteral("1234567") + QString(32'760, QLatin1Char('0')));
    editable->replaceText(0, 32'767, QStringLiteral("10"));
    EXPECT_EQ(window->text("T2"), "10");
}

// Half a character never stays in a box: a screen reader's insertion of one half, or a deletion
// between the two halves of a character beyond U+FFFF, is undone without a message, as is an
// input method's commit of one half; what leaves whole characters goes in. A commit of such a
// character where one place is left is refused whole with the message.
TEST_F(LengthLimit, NoRouteLeavesHalfACharacterInABox) {
    const QString smile = QString::fromUtf16(u"\U0001F642");
    const QString held = QStringLiteral("1") + smile + QStringLiteral("2");
    window->type("T2", "");
    window->box("T2")->setText(held);
    window->placeCaret("T2", 4, 0);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window->box("T2"));
    ASSERT_NE(a, nullptr);
    QAccessibleEditableTextInterface* editable = a->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    EXPECT_EQ(window->messagesAfter([&] { editable->insertText(1, QString(QChar(0xD83D))); }), "");
    EXPECT_EQ(window->box("T2")->text(), held);
    EXPECT_EQ(window->box("T2")->cursorPosition(), 4);
    EXPECT_EQ(window->messagesAfter([&] { editable->deleteText(1, 2); }), "");
    EXPECT_EQ(window->box("T2")->text(), held);
    EXPECT_EQ(window->messagesAfter([&] { editable->insertText(2, QStringLiteral("5")); }), "");
    EXPECT_EQ(window->box("T2")->text(), held);
    EXPECT_EQ(window->commitFromInputMethod("T2", QString(QChar(0xDE42))), "");
    EXPECT_EQ(window->box("T2")->text(), held);
    editable->deleteText(1, 3);
    EXPECT_EQ(window->box("T2")->text(), QStringLiteral("12"));

    window->box("T2")->setText(QString(32'766, QLatin1Char('0')));
    window->placeCaret("T2", 3, 0);
    EXPECT_EQ(window->commitFromInputMethod("T2", smile), messages::textTooLong);
    EXPECT_EQ(window->box("T2")->text(), QString(32'766, QLatin1Char('0')));
}

}  // namespace
}  // namespace tirval::testing
