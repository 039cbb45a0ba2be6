// SPDX-License-Identifier: MIT
// The one decision of what an insertion puts into a box: the text in place of the selection, or
// refused whole; never cut.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/form/pasted_text.h"

namespace tirval {
namespace {

// The arguments of one insertion() call and the result expected of it. The box is given by its
// lengths alone; the decision needs none of the text already in it.
struct Row {
    const char* name;
    // Counts the selected part too, in UTF-16 units like the other lengths.
    std::size_t boxLength;
    // May exceed boxLength and then counts as the whole box: with 3, 9 and a limit of 4, nothing
    // remains and four units fit. A plain unsigned 3 - 9 would wrap round.
    std::size_t selectionLength;
    std::size_t limit;
    std::u16string incoming;
    Arrival arrival;
    // An empty string is not a refusal: the insertion is accepted and the selection is replaced by
    // nothing.
    std::optional<std::u16string> goesIn;  // nothing: refused whole
};

// The name alone, as some rows carry texts of 32,767 units or more.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class Insertion : public ::testing::TestWithParam<Row> {};

TEST_P(Insertion, PutsInTheWholeTextOrNothing) {
    const Row& r = GetParam();
    // The result is a view and owns no characters; r.incoming belongs to the test parameter, so it
    // is still there for the comparison below.
    const std::optional<std::u16string_view> got =
        insertion(r.boxLength, r.selectionLength, r.limit, std::u16string_view(r.incoming), r.arrival);
    // Must stop the test on a mismatch, since *r.goesIn below is valid only when both sides hold a
    // value.
    ASSERT_EQ(got.has_value(), r.goesIn.has_value());
    if (got) {
        EXPECT_EQ(std::u16string(*got), *r.goesIn);
    }
}

// Exactly as long as the usual limit, so it fits only if nothing else stays in the box: 5 - 5 +
// 32,767 is accepted, 1 - 0 + 32,767 is one over.
const std::u16string full(32'767, u'7');

// A text fits when box minus selection plus text is at most the limit: 32,765 + 2 passes, 32,766 +
// 2 does not. Outer line breaks are dropped first, but only for Arrival::FromElsewhere, so 32,771
// units shrink to 32,767 and fit. Inner breaks count: 32,762 + 6 is one over. An unpaired
// surrogate refuses the whole text even where there is room.
INSTANTIATE_TEST_SUITE_P(
    PastedText, Insertion,
    ::testing::Values(
        Row{"BesideWhatTheBoxHolds", 10, 0, 32'767, u"12", Arrival::AsItIs, u"12"},
        Row{"UpToTheLimitExactly", 32'765, 0, 32'767, u"12", Arrival::FromElsewhere, u"12"},
        Row{"OneOverTheLimit", 32'766, 0, 32'767, u"12", Arrival::FromElsewhere, std::nullopt},
        Row{"AKeyIntoAFullBox", 32'767, 0, 32'767, u"1", Arrival::AsItIs, std::nullopt},
        Row{"TheSelectionMakesRoom", 32'767, 2, 32'767, u"12", Arrival::AsItIs, u"12"},
        Row{"AFullBoxInPlaceOfAllItHolds", 5, 5, 32'767, full, Arrival::FromElsewhere, full},
        Row{"AFullBoxBesideOneCharacter", 1, 0, 32'767, full, Arrival::FromElsewhere, std::nullopt},
        Row{"MeasuredWithoutItsOuterLineBreaks", 0, 0, 32'767, u"\r\n" + full + u"\r\n", Arrival::FromElsewhere, full},
        Row{"TypedTextKeepsItsLineBreaks", 0, 0, 32'767, u"\r\n5", Arrival::AsItIs, u"\r\n5"},
        Row{"AnInnerLineBreakStays", 0, 0, 32'767, u"\n12\n500\r\n", Arrival::FromElsewhere, u"12\n500"},
        Row{"AnInnerLineBreakCounts", 32'762, 0, 32'767, u"12\n500", Arrival::FromElsewhere, std::nullopt},
        Row{"OnlyLineBreaksPutNothingInPlaceOfTheSelection", 2, 2, 32'767, u"\r\n\r\n", Arrival::FromElsewhere, u""},
        Row{"ASelectionLongerThanTheTextCountsAsAllOfIt", 3, 9, 4, u"1234", Arrival::AsItIs, u"1234"},
        Row{"ASmallerLimit", 2, 0, 3, u"345", Arrival::AsItIs, std::nullopt},
        Row{"ACharacterBeyondTheBasicPlaneTakesTwoUnits", 32'765, 0, 32'767, u"\U0001F642", Arrival::AsItIs, u"\U0001F642"},
        Row{"ACharacterBeyondTheBasicPlaneIsRefusedWholeWhereOneUnitIsLeft", 32'766, 0, 32'767, u"\U0001F642",
            Arrival::AsItIs, std::nullopt},
        Row{"ALoneHighHalfIsRefused", 0, 0, 32'767, std::u16string(1, char16_t(0xD83D)), Arrival::AsItIs, std::nullopt},
        Row{"ALoneLowHalfIsRefused", 0, 0, 32'767, std::u16string(1, char16_t(0xDE42)), Arrival::AsItIs, std::nullopt},
        Row{"APasteEndingOnAHighHalfIsRefused", 0, 0, 32'767, u"12" + std::u16string(1, char16_t(0xD83D)) + u"\r\n",
            Arrival::FromElsewhere, std::nullopt},
        Row{"HalvesInTheWrongOrderAreRefused", 0, 0, 32'767, std::u16string{char16_t(0xDE42), char16_t(0xD83D)},
            Arrival::AsItIs, std::nullopt},
        Row{"APairAmongDigits", 0, 0, 32'767, u"1\U0001F6422", Arrival::FromElsewhere, u"1\U0001F6422"}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Not a row of the table above: its text would be made, and copied, by every process of these tests
// as the table is read, and not only by the one that runs it.
TEST(PastedText, TenMegabytesIntoAnEmptyBoxAreRefusedWhole) {
    const std::u16string tenMegabytes(10'000'000, u'1');
    // Checks only for presence, so a failure reports a boolean and not ten million characters.
    EXPECT_FALSE(insertion(0, 0, 32'767, std::u16string_view(tenMegabytes), Arrival::FromElsewhere).has_value());
}

}  // namespace
}  // namespace tirval
