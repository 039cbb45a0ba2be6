// SPDX-License-Identifier: MIT
// Every route by which a person puts a text into a box keeps the box's limit the same way: the
// text goes in whole or not at all, and a refused one leaves the box's text, caret and selection
// as they were, with one message, however many refusals come at once.
#include <string>
#include <utility>

#include "window_driver.h"

namespace tirval::testing {
namespace {

using FrontEndTextRoutes = DrivenWindow;

constexpr const char* tooLong =
    "Текст не вставлен: в поле помещается не больше 32 767 знаков. Поле осталось как было.";

// A paste goes in at the caret as long as the box stays within 32 767 characters, by each route;
// one character more is refused whole, instead of going in cut to the room left.
TEST_F(FrontEndTextRoutes, APasteAtTheCaretTakesTheRoomLeftAndNoMore) {
    for (const PasteRoute route : pasteRoutes) {
        SCOPED_TRACE(nameOf(route));
        window->type("T1", "12");
        window->placeCaret("T1", 1, 0);
        EXPECT_EQ(window->pasteBy(route, std::string(32'766, '3')), tooLong);
        EXPECT_EQ(window->text("T1"), "12");
        EXPECT_EQ(window->selection("T1"), std::make_pair(1, 1));
        EXPECT_EQ(window->pasteBy(route, std::string(32'765, '3')), "");
        EXPECT_EQ(window->text("T1"), "1" + std::string(32'765, '3') + "2");
    }
}

// After a refused paste the box has its text, its caret and its selection as before, so that the
// next key goes where the person left off instead of wiping the box.
TEST_F(FrontEndTextRoutes, ARefusedPasteLeavesTheCaretAndTheSelection) {
    for (const PasteRoute route : pasteRoutes) {
        SCOPED_TRACE(nameOf(route));
        window->type("T1", "12345,678");
        window->placeCaret("T1", 3, 0);
        EXPECT_EQ(window->pasteBy(route, std::string(40'000, '9')), tooLong);
        EXPECT_EQ(window->text("T1"), "12345,678");
        EXPECT_EQ(window->selection("T1"), std::make_pair(3, 3));
        EXPECT_EQ(window->focused(), "T1");
        EXPECT_EQ(window->typeAhead("4"), "");
        EXPECT_EQ(window->text("T1"), "123445,678");

        window->placeCaret("T1", 4, 2);
        ASSERT_EQ(window->selectedText("T1"), "45");
        EXPECT_EQ(window->pasteBy(route, std::string(40'000, '9')), tooLong);
        EXPECT_EQ(window->text("T1"), "123445,678");
        EXPECT_EQ(window->selection("T1"), std::make_pair(4, 6));
        EXPECT_EQ(window->selectedText("T1"), "45");
        EXPECT_EQ(window->focused(), "T1");
        EXPECT_EQ(window->typeAhead("9"), "");
        EXPECT_EQ(window->text("T1"), "12349,678");
    }
}

// A line break inside a pasted text stays, and counts: the text is never cut at it to a different
// number, and the press says that the white space inside the number is the trouble.
TEST_F(FrontEndTextRoutes, APastedTextIsKeptWholeAcrossItsInnerLineBreaks) {
    for (const PasteRoute route : pasteRoutes) {
        SCOPED_TRACE(nameOf(route));
        window->type("T1", "7");
        window->type("T2", "10");
        window->placeCaret("T1", 0, 1);
        EXPECT_EQ(window->pasteBy(route, "1\n000\r\n"), "");
        EXPECT_EQ(window->text("T1"), "1\n000");
        EXPECT_EQ(window->press(),
                  "В числе в поле «ДЛИНА, мм» мешают пробелы: пробелом можно отделять только группы по три "
                  "цифры в целой части, например 1 000 или 12 345,5. Исправьте число и нажмите «ВЫЧИСЛИТЬ» "
                  "ещё раз.");
        // Measured whole, a short first line with a long rest is refused.
        window->placeCaret("T2", 0, 2);
        EXPECT_EQ(window->pasteBy(route, "5\r\n" + std::string(40'000, 'x')), tooLong);
        EXPECT_EQ(window->text("T2"), "10");
        EXPECT_EQ(window->selection("T2"), std::make_pair(0, 2));
    }
}

// A paste that finds an empty clipboard leaves the box as it was, its selection too, and says
// nothing: the selected text is not deleted for nothing in its place.
TEST_F(FrontEndTextRoutes, AnEmptyClipboardChangesNothing) {
    for (const PasteRoute route : pasteRoutes) {
        SCOPED_TRACE(nameOf(route));
        window->type("T1", "12345");
        window->placeCaret("T1", 1, 2);
        EXPECT_EQ(window->pasteBy(route, ""), "");
        EXPECT_EQ(window->text("T1"), "12345");
        EXPECT_EQ(window->selection("T1"), std::make_pair(1, 3));
    }
}

// Keys typed ahead into a full box are each refused, and together they raise one message, not one
// each; the window then takes keys again.
TEST_F(FrontEndTextRoutes, KeysTypedAheadIntoAFullBoxRaiseOneMessage) {
    window->type("T1", "1000");
    ASSERT_EQ(window->paste("T2", std::string(32'767, '0')), "");
    window->placeCaret("T2", 2, 0);
    EXPECT_EQ(window->typeAhead(std::string(1000, '1')), tooLong);
    EXPECT_EQ(window->text("T2"), std::string(32'767, '0'));
    EXPECT_EQ(window->selection("T2"), std::make_pair(2, 2));
    // A second burst after the message closed is told again, once.
    EXPECT_EQ(window->typeAhead("12345"), tooLong);
    window->type("T2", "10");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), "0,7005679");
}

}  // namespace
}  // namespace tirval::testing
