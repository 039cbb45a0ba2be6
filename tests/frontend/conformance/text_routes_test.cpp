// SPDX-License-Identifier: MIT
// Every route by which a person puts a text into a box keeps the box's limit the same way: the
// text goes in whole or not at all, and a refused one leaves the box's text, caret and selection
// as they were, with one message, however many refusals come at once.
#include <string>
#include <tuple>
#include <utility>

#include "window_driver.h"

namespace tirval::testing {
namespace {

using tirval::testing::PrintTo;

using FrontEndTextRoutes = DrivenWindow;

// The rows of the tests of every paste route: a test of its own by each.
struct RouteRow {
    const char* name;
    PasteRoute route;
};
const RouteRow routeRows[] = {
    {"CtrlV", PasteRoute::CtrlV}, {"ShiftInsert", PasteRoute::ShiftInsert}, {"ContextMenu", PasteRoute::ContextMenu}};

using FrontEndTextRoutesByRoute = DrivenWindowWithRow<RouteRow>;
INSTANTIATE_TEST_SUITE_P(FrontEndTextRoutes, FrontEndTextRoutesByRoute, ::testing::ValuesIn(routeRows), RowName());

constexpr const char* tooLong =
    "Текст не вставлен: в поле помещается не больше 32\u00A0767\u00A0знаков, а этот текст длиннее. Поле "
    "осталось как было.";

// A paste goes in at the caret as long as the box stays within 32 767 characters, by each route;
// one character more is refused whole, instead of going in cut to the room left.
TEST_P(FrontEndTextRoutesByRoute, APasteAtTheCaretTakesTheRoomLeftAndNoMore) {
    const PasteRoute route = GetParam().route;
    window->type("T1", "12");
    window->placeCaret("T1", 1, 0);
    EXPECT_EQ(window->pasteBy(route, std::string(32'766, '3')), tooLong);
    EXPECT_EQ(window->text("T1"), "12");
    EXPECT_EQ(window->selection("T1"), std::make_pair(1, 1));
    EXPECT_EQ(window->pasteBy(route, std::string(32'765, '3')), "");
    EXPECT_EQ(window->text("T1"), std::string("1").append(32'765, '3').append("2"));
}

// After a refused paste the box has its text, its caret and its selection as before, so that the
// next key goes where the person left off instead of wiping the box.
TEST_P(FrontEndTextRoutesByRoute, ARefusedPasteLeavesTheCaretAndTheSelection) {
    const PasteRoute route = GetParam().route;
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

// A line break inside a pasted text stays, and counts: the text is never cut at it to a different
// number, and the press says that the box holds several lines.
TEST_P(FrontEndTextRoutesByRoute, APastedTextIsKeptWholeAcrossItsInnerLineBreaks) {
    const PasteRoute route = GetParam().route;
    window->type("T1", "7");
    window->type("T2", "10");
    window->placeCaret("T1", 0, 1);
    EXPECT_EQ(window->pasteBy(route, "1\n000\r\n"), "");
    EXPECT_EQ(window->text("T1"), "1\n000");
    EXPECT_EQ(window->press(),
              "В поле «ДЛИНА, мм» вставлено несколько строк или ячеек таблицы, а нужно одно число. "
              "Оставьте в поле одно число и нажмите «ВЫЧИСЛИТЬ» ещё раз.");
    // Measured whole, a short first line with a long rest is refused.
    window->placeCaret("T2", 0, 2);
    EXPECT_EQ(window->pasteBy(route, "5\r\n" + std::string(40'000, 'x')), tooLong);
    EXPECT_EQ(window->text("T2"), "10");
    EXPECT_EQ(window->selection("T2"), std::make_pair(0, 2));
}

// A paste that finds an empty clipboard leaves the box as it was, its selection too, and says
// nothing: the selected text is not deleted for nothing in its place.
TEST_P(FrontEndTextRoutesByRoute, AnEmptyClipboardChangesNothing) {
    const PasteRoute route = GetParam().route;
    window->type("T1", "12345");
    window->placeCaret("T1", 1, 2);
    EXPECT_EQ(window->pasteBy(route, ""), "");
    EXPECT_EQ(window->text("T1"), "12345");
    EXPECT_EQ(window->selection("T1"), std::make_pair(1, 3));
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

// A box takes up to 32 767 characters by every route; one more, or 10 MB, is refused whole with
// a message, and the box keeps what it held and the focus: a paste is never cut to a different
// number. (The routes only one toolkit has are tried in its own tests.)
struct PasteLengthRow {
    const char* name;
    std::size_t length;
    bool taken;
};
const PasteLengthRow pasteLengthRows[] = {
    {"OneCharacterMore", 32'768, false}, {"TenMegabytes", 10'000'000, false}, {"AsManyAsABoxHolds", 32'767, true}};

using FrontEndTextRoutesOfLength = DrivenWindowWithRow<std::tuple<RouteRow, PasteLengthRow>>;

TEST_P(FrontEndTextRoutesOfLength, ATextLongerThanABoxHoldsIsRefusedWholeByEveryRoute) {
    const auto& [r, c] = GetParam();
    window->type("T1", "1000");
    window->placeCaret("T1", 0, 4);
    EXPECT_EQ(window->pasteBy(r.route, std::string(c.length, '7')), c.taken ? "" : tooLong);
    EXPECT_EQ(window->text("T1").size(), c.taken ? c.length : 4);
    EXPECT_EQ(window->focused(), "T1");
}

INSTANTIATE_TEST_SUITE_P(FrontEndTextRoutes, FrontEndTextRoutesOfLength,
                         ::testing::Combine(::testing::ValuesIn(routeRows), ::testing::ValuesIn(pasteLengthRows)),
                         RowName());

// What goes in is measured, not what was copied: a full box's worth of digits with the cell's
// line break after them fits, by every route.
TEST_P(FrontEndTextRoutesByRoute, APasteIsMeasuredWithoutItsOuterLineBreaks) {
    const PasteRoute route = GetParam().route;
    window->type("T1", "");
    EXPECT_EQ(window->pasteBy(route, std::string(32'767, '7') + "\r\n"), "");
    EXPECT_EQ(window->text("T1"), std::string(32'767, '7'));
}

// A key typed into a full box is refused with the same message; the box is as it was, and the
// press then reads the box as it stands.
TEST_F(FrontEndTextRoutes, AKeyTypedIntoAFullBoxIsRefusedWithTheMessage) {
    window->type("T1", "1000");
    ASSERT_EQ(window->paste("T2", std::string(32'767, '0')), "");
    ASSERT_EQ(window->text("T2").size(), 32'767U);
    EXPECT_EQ(window->typeAhead("1"), tooLong);
    EXPECT_EQ(window->text("T2"), std::string(32'767, '0'));
    window->type("T2", "10");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), "0,7005679");
}

// A character beyond U+FFFF (an emoji, as a keyboard or an input method sends it: on Windows two
// WM_CHARs, one for each half) takes two of the box's places, as both toolkits' boxes count them:
// typed where one is left it is refused whole with the message, where two are left it goes in
// whole; never half of it.
TEST_F(FrontEndTextRoutes, ACharacterBeyondTheBasicPlaneGoesInWholeOrNotAtAll) {
    const std::string almost(32'766, '0');
    ASSERT_EQ(window->paste("T2", almost), "");
    ASSERT_EQ(window->selection("T2"), std::make_pair(32'766, 32'766));  // the caret after the paste
    EXPECT_EQ(window->typeAhead("\U0001F642"), tooLong);
    EXPECT_EQ(window->text("T2"), almost);
    EXPECT_EQ(window->selection("T2"), std::make_pair(32'766, 32'766));
    EXPECT_EQ(window->typeAhead("5"), "");
    EXPECT_EQ(window->text("T2"), almost + "5");
    window->placeCaret("T2", 0, 2);
    EXPECT_EQ(window->typeAhead("\U0001F642"), "");
    EXPECT_EQ(window->text("T2"), "\U0001F642" + std::string(32'764, '0') + "5");
    EXPECT_EQ(window->typeAhead("7"), tooLong);
}

// A key refused by a full box leaves the caret where it was, nothing selected, the focus in the
// box, and the next keys work there.
TEST_F(FrontEndTextRoutes, AKeyRefusedByAFullBoxLeavesTheCaret) {
    const std::string full = "12345" + std::string(32'762, '0');
    ASSERT_EQ(window->paste("T2", full), "");
    ASSERT_EQ(window->text("T2"), full);
    window->placeCaret("T2", 5, 0);
    EXPECT_EQ(window->typeAhead("1"), tooLong);
    EXPECT_EQ(window->text("T2"), full);
    EXPECT_EQ(window->selection("T2"), std::make_pair(5, 5));
    EXPECT_EQ(window->focused(), "T2");
    EXPECT_EQ(window->key(Key::Backspace), "");
    EXPECT_EQ(window->text("T2"), "1234" + std::string(32'762, '0'));
    EXPECT_EQ(window->key(Key::Delete), "");
    EXPECT_EQ(window->text("T2"), "1234" + std::string(32'761, '0'));
}

}  // namespace
}  // namespace tirval::testing
