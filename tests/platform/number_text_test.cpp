// SPDX-License-Identifier: MIT
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <ostream>
#include <string>


namespace tirval {
namespace {

using ::testing::TestWithParam;
using ::testing::ValuesIn;

struct AcceptedText {
    const char* name;  // the row's name in the test's name
    const char* text;
    double value;
};

const AcceptedText acceptedTexts[] = {
    {"1000", "1000", 1000.0},
    {"12_comma_5", "12,5", 12.5},
    {"12_point_5", "12.5", 12.5},
    {"space_space_7_space", "  7 ", 7.0},
    {"tab_3_tab", "\t3\t", 3.0},
    {"U00A0_4_comma_25_U00A0", "\xC2\xA0" "4,25\xC2\xA0", 4.25},
    // Every character of the Unicode White_Space set may stand around a number: a cell
    // copied from a spreadsheet ends in a line break.
    {"12_comma_5_CR_LF", "12,5\r\n", 12.5},
    {"10_LF", "10\n", 10.0},
    {"10_CR", "10\r", 10.0},
    {"VT_FF_8_VT_FF", "\v\f" "8\x0B\x0C", 8.0},
    {"CR_LF_tab_space_6_space_tab_CR_LF", "\r\n\t 6 \t\r\n", 6.0},
    {"U0085_9_U0085", "\xC2\x85" "9\xC2\x85", 9.0},                          // U+0085 next line
    {"U1680_9_U1680", "\xE1\x9A\x80" "9\xE1\x9A\x80", 9.0},                  // U+1680 ogham space mark
    {"U2000_1_U200A", "\xE2\x80\x80" "1\xE2\x80\x8A", 1.0},                  // U+2000, U+200A
    {"U2009_2_comma_5_U2009", "\xE2\x80\x89" "2,5\xE2\x80\x89", 2.5},                // U+2009 thin space
    {"U202F_3_U202F", "\xE2\x80\xAF" "3\xE2\x80\xAF", 3.0},                  // U+202F narrow no-break space
    {"U2028_4_U2029", "\xE2\x80\xA8" "4\xE2\x80\xA9", 4.0},                  // U+2028, U+2029
    {"U205F_5_U3000", "\xE2\x81\x9F" "5\xE3\x80\x80", 5.0},                  // U+205F, U+3000
    {"U202F_U00A0_space_CR_LF_minus_7e1_LF_U2009_U00A0", "\xE2\x80\xAF\xC2\xA0 \r\n-7e1\n\xE2\x80\x89\xC2\xA0", -70.0},
    {"minus_0_comma_5", "-0,5", -0.5},
    {"plus_2", "+2", 2.0},
    {"comma_5", ",5", 0.5},
    {"5_comma", "5,", 5.0},
    {"1_comma_5e3", "1,5e3", 1500.0},
    {"2E_minus_3", "2E-3", 0.002},
    {"1e_plus_2", "1e+2", 100.0},
    {"007", "007", 7.0},
    {"0", "0", 0.0},
    {"0_comma_1", "0,1", 0.1},
    {"10_comma_84", "10,84", 10.84},
    {"1_comma_7976931348623157e308", "1,7976931348623157e308", std::numeric_limits<double>::max()},
    {"4_comma_9e_minus_324", "4,9e-324", std::numeric_limits<double>::denorm_min()},
    {"1e_minus_400", "1e-400", 0.0},
    // Halfway between two doubles, decided by the last digit: correctly rounded.
    {"9007199254740993", "9007199254740993", 9007199254740992.0},
    {"9007199254740993_comma_0000000001", "9007199254740993,0000000001", 9007199254740994.0},
};

void PrintTo(const AcceptedText& c, std::ostream* os) { *os << c.name; }

class AcceptedTexts : public TestWithParam<AcceptedText> {};

TEST_P(AcceptedTexts, GiveTheirNumberToTheBit) {
    const AcceptedText& c = GetParam();
    const TextNumber n = textToNumber(c.text);
    ASSERT_TRUE(n.ok()) << '"' << c.text << '"';
    EXPECT_EQ(std::bit_cast<std::uint64_t>(n.value), std::bit_cast<std::uint64_t>(c.value))
        << '"' << c.text << "\" gave " << n.value;
}

INSTANTIATE_TEST_SUITE_P(TextToNumber, AcceptedTexts, ValuesIn(acceptedTexts),
                         [](const ::testing::TestParamInfo<AcceptedText>& info) { return std::string(info.param.name); });

TEST(TextToNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(textToNumber("-0").value));
    EXPECT_TRUE(std::signbit(textToNumber("\xE2\x88\x92" "0").value));
    EXPECT_TRUE(std::signbit(textToNumber("-1e-400").value));
}

struct RejectedText {
    const char* name;  // the row's name in the test's name
    const char* text;
    TextError error;
};

const RejectedText rejectedTexts[] = {
    {"empty", "", TextError::Empty},
    {"space_space_space", "   ", TextError::Empty},
    {"CR_LF", "\r\n", TextError::Empty},
    {"tab_U00A0_U202F_U2009_U3000_LF", "\t\xC2\xA0\xE2\x80\xAF\xE2\x80\x89\xE3\x80\x80\n", TextError::Empty},
    {"abc", "abc", TextError::Malformed},
    {"12a", "12a", TextError::Malformed},
    {"1_comma_2_comma_3", "1,2,3", TextError::Malformed},
    {"1_comma_2_point_3", "1,2.3", TextError::Malformed},
    {"comma", ",", TextError::Malformed},
    {"minus", "-", TextError::Malformed},
    {"plus_minus_1", "+-1", TextError::Malformed},
    {"U2212_minus_1", "\xE2\x88\x92-1", TextError::Malformed},            // two minus signs
    {"1_U2212", "1\xE2\x88\x92", TextError::Malformed},             // a minus sign after the number
    {"U2013_1", "\xE2\x80\x93" "1", TextError::Malformed},          // an en dash is no minus
    {"e5", "e5", TextError::Malformed},
    {"1e", "1e", TextError::Malformed},
    {"1e_plus", "1e+", TextError::Malformed},
    {"1e2_comma_5", "1e2,5", TextError::Malformed},
    {"inf", "inf", TextError::Malformed},
    {"minus_Infinity", "-Infinity", TextError::Malformed},
    {"nan", "nan", TextError::Malformed},
    {"NaN", "NaN", TextError::Malformed},
    {"0x1p3", "0x1p3", TextError::Malformed},
    {"0x10", "0x10", TextError::Malformed},
    {"U0661_U0662", "١٢", TextError::Malformed},
    // A line break or a tab inside: lines or table cells pasted together, numbers or not.
    {"1_LF_000", "1\n000", TextError::BreakInside},
    {"1_CR_LF_2", "1\r\n2", TextError::BreakInside},
    {"1e_LF_5", "1e\n5", TextError::BreakInside},
    {"20_tab_3000", "20\t3000", TextError::BreakInside},
    {"1_tab_000", "1\t000", TextError::BreakInside},
    {"12_comma_5_CR_LF_3_comma_5", "12,5\r\n3,5", TextError::BreakInside},
    {"12_comma_5_tab_U0441_U0442", "12,5\tст", TextError::BreakInside},
    {"1_space_000_VT_2", "1 000\v2", TextError::BreakInside},
    {"12_U0085_500", "12\xC2\x85" "500", TextError::BreakInside},       // U+0085 next line
    {"12_U2028_500", "12\xE2\x80\xA8" "500", TextError::BreakInside},  // U+2028 line separator
    {"12_U2029_500", "12\xE2\x80\xA9" "500", TextError::BreakInside},  // U+2029 paragraph separator
    // White space inside a number where it parts no digit groups: the spaces are the trouble.
    {"12_comma_U2009_5", "12,\xE2\x80\x89" "5", TextError::SpaceInside},
    {"minus_space_5", "- 5", TextError::SpaceInside},
    {"12_U3000_500", "12\xE3\x80\x80" "500", TextError::SpaceInside},  // U+3000 ideographic space
    // White space inside a text that would not be a number without it either.
    {"1_space_000_space_U0440_U0443_U0431", "1 000 руб", TextError::Malformed},
    {"1_space_2a", "1 2a", TextError::Malformed},
    // Characters that look blank but are not White_Space.
    {"U200B_5", "\xE2\x80\x8B" "5", TextError::Malformed},  // U+200B zero width space
    {"UFEFF_5", "\xEF\xBB\xBF" "5", TextError::Malformed},  // U+FEFF byte order mark
    {"5_U200B", "5\xE2\x80\x8B", TextError::Malformed},
    {"5_U001C", "5\x1C", TextError::Malformed},       // U+001C file separator
    {"5_byteC2", "5\xC2", TextError::Malformed},       // half of U+0085
    {"5_byte80_byteA0", "5\x80\xA0", TextError::Malformed},  // a no-break space without its lead byte
    {"1e400", "1e400", TextError::OutOfRange},
    {"minus_1e400", "-1e400", TextError::OutOfRange},
    {"1_comma_8e308", "1,8e308", TextError::OutOfRange},
    {"1e99999999999999999999", "1e99999999999999999999", TextError::OutOfRange},
};

void PrintTo(const RejectedText& c, std::ostream* os) { *os << c.name; }

class RejectedTexts : public TestWithParam<RejectedText> {};

TEST_P(RejectedTexts, AreNotANumberForTheirReason) {
    const RejectedText& c = GetParam();
    EXPECT_EQ(textToNumber(c.text).error, c.error) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(TextToNumber, RejectedTexts, ValuesIn(rejectedTexts),
                         [](const ::testing::TestParamInfo<RejectedText>& info) { return std::string(info.param.name); });

TEST(TextToNumber, ReadsMillionCharacterTexts) {
    const std::string zeros(1'000'000, '0');
    EXPECT_EQ(textToNumber(zeros + "1").value, 1.0);
    EXPECT_EQ(textToNumber("0," + zeros + "1e1000000").value, 0.1);
    EXPECT_EQ(textToNumber("1" + zeros).error, TextError::OutOfRange);
    EXPECT_EQ(textToNumber(std::string(1'000'000, ' ')).error, TextError::Empty);
    EXPECT_EQ(textToNumber(std::string(1'000'000, '\n') + "5" + std::string(1'000'000, '\r')).value, 5.0);
    EXPECT_EQ(textToNumber(std::string(1'000'000, '9') + "x").error, TextError::Malformed);
    EXPECT_EQ(textToNumber(std::string(1'000'000, ',')).error, TextError::Malformed);
}

// Digit groups: the whole-number part in groups of three parted by one space, no-break space,
// narrow no-break space or thin space, the first group of one to three digits.
struct GroupedText {
    const char* name;
    const char* text;
    double value;
};

const GroupedText groupedTexts[] = {
    {"Thousand", "1 000", 1000.0},
    {"GroupsWithAFraction", "12 345,5", 12345.5},
    {"Negative", "-1 000", -1000.0},
    {"Positive", "+1 000", 1000.0},
    {"SpreadsheetCellWithNoBreakSpaces", "1\xC2\xA0" "250,5\r\n", 1250.5},
    {"NarrowNoBreakSpace", "1\xE2\x80\xAF" "000", 1000.0},
    {"ThinSpaces", "1\xE2\x80\x89" "000\xE2\x80\x89" "000", 1000000.0},
    {"ThreeDigitFirstGroup", "123 456 789", 123456789.0},
    {"TwoDigitFirstGroup", "12 000", 12000.0},
    {"DecimalPoint", "1 000.25", 1000.25},
    {"SeparatorLast", "1 000,", 1000.0},
    {"Exponent", "1 000e3", 1000000.0},
    {"NegativeExponent", "2 500E-3", 2.5},
    {"LeadingZeros", "000 001", 1.0},
    {"WhiteSpaceAround", " \t1 000\xC2\xA0\n", 1000.0},
    {"MixedSeparators", "1 000\xC2\xA0" "000", 1000000.0},
    {"SeventeenDigits", "9 007 199 254 740 993", 9007199254740992.0},
    {"MinusSign", "\xE2\x88\x92" "1 000", -1000.0},
    {"MinusSignWithoutGroups", "\xE2\x88\x92" "12,5", -12.5},
    {"MinusSignInTheExponent", "1 500e\xE2\x88\x92" "3", 1.5},
    {"MinusSignInBoth", "\xE2\x88\x92" "2E\xE2\x88\x92" "1", -0.2},
};

class GroupedTexts : public TestWithParam<GroupedText> {};

TEST_P(GroupedTexts, GiveTheNumberOfTheirDigits) {
    const GroupedText& c = GetParam();
    const TextNumber n = textToNumber(c.text);
    ASSERT_TRUE(n.ok()) << '"' << c.text << "\" refused: " << static_cast<int>(n.error);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(n.value), std::bit_cast<std::uint64_t>(c.value))
        << '"' << c.text << "\" gave " << n.value;
}

INSTANTIATE_TEST_SUITE_P(TextToNumber, GroupedTexts, ValuesIn(groupedTexts),
                         [](const ::testing::TestParamInfo<GroupedText>& info) { return std::string(info.param.name); });

// White space inside a number that does not part digit groups: refused, the spaces named as
// the trouble.
struct MisgroupedText {
    const char* name;
    const char* text;
};

const MisgroupedText misgroupedTexts[] = {
    {"GroupOfTwo", "1 00"},
    {"GroupOfFour", "1 0000"},
    {"TwoSpaces", "1  000"},
    {"FirstGroupOfFour", "1000 000"},
    {"FirstGroupOfTwoThenFour", "10 0000"},
    {"NoBreakSpaceThenSpace", "1\xC2\xA0 000"},
    {"IdeographicSpaceBetweenGroups", "1\xE3\x80\x80" "000"},
    {"FigureSpaceBetweenGroups", "1\xE2\x80\x87" "000"},
    {"SpaceInTheFraction", "0,123 456"},
    {"SpaceAfterTheSeparator", "1 000, 5"},
    {"SpaceBeforeTheSeparator", "1 000 ,5"},
    {"SpaceBeforeTheExponent", "1 000 e3"},
    {"SpaceInTheExponent", "1e1 000"},
    {"SpaceAfterTheExponentSign", "1e- 3"},
    {"SpaceAfterTheSign", "- 1 000"},
    {"NoBreakSpaceAfterTheSign", "-\xC2\xA0" "5"},
    {"SpaceAfterAGroupBeforeDigits", "1 000 0"},
    {"TooLargeWithABadGroup", "1 00e400"},
    {"SpaceAfterTheMinusSign", "\xE2\x88\x92 1 000"},
};

class MisgroupedTexts : public TestWithParam<MisgroupedText> {};

TEST_P(MisgroupedTexts, AreRefusedForTheSpaces) {
    EXPECT_EQ(textToNumber(GetParam().text).error, TextError::SpaceInside) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(TextToNumber, MisgroupedTexts, ValuesIn(misgroupedTexts),
                         [](const ::testing::TestParamInfo<MisgroupedText>& info) { return std::string(info.param.name); });

TEST(TextToNumber, ReadsGroupsAsFarAsTheyGo) {
    std::string grouped = "1";
    for (int k = 0; k < 100'000; ++k) grouped += "\xC2\xA0" "000";
    EXPECT_EQ(textToNumber(grouped).error, TextError::OutOfRange);
    EXPECT_EQ(textToNumber(grouped + "e-300000").value, 1.0);
    EXPECT_EQ(textToNumber(grouped + " 00").error, TextError::SpaceInside);
    EXPECT_EQ(textToNumber(grouped + "x").error, TextError::Malformed);
}

struct WrittenNumber {
    const char* name;  // the row's name in the test's name
    float value;
    const char* text;
};

const WrittenNumber writtenNumbers[] = {
    {"0_comma_7005679", 0.700567901F, "0,7005679"},
    {"1427_comma_4135", 1427.41345F, "1427,4135"},
    {"2000", 2000.0F, "2000"},
    {"10_comma_84", 10.8400002F, "10,84"},
    {"minus_0_comma_6725452", -0.672545195F, "-0,6725452"},
    {"0", 0.0F, "0"},
    {"minus_0", -0.0F, "-0"},
    {"1", 1.0F, "1"},
    {"0_comma_1", 0.1F, "0,1"},
    {"0_comma_00001", 1e-5F, "0,00001"},
    {"9_comma_999999E_minus_6", 9.999999e-6F, "9,999999E-6"},
    {"123456790000000", 123456789012345.0F, "123456790000000"},
    {"1E_plus_15", 1e15F, "1E+15"},
    {"7_comma_005679E_plus_34", 7.00567896e34F, "7,005679E+34"},
    {"3_comma_4028235E_plus_38", std::numeric_limits<float>::max(), "3,4028235E+38"},
    {"minus_1_comma_1754944E_minus_38", -std::numeric_limits<float>::min(), "-1,1754944E-38"},
    {"1E_minus_45", std::numeric_limits<float>::denorm_min(), "1E-45"},
    // The shortest text, 7,038531E-26, would read back as a 64-bit number that rounds to
    // the next 32-bit value up.
    {"7_comma_0385307E_minus_26", std::bit_cast<float>(0x15ae43fdU), "7,0385307E-26"},
    // The other way round: the shortest text that rounds straight to this value has eight
    // digits, but seven read back as it through the 64-bit number.
    {"7_comma_038531E_minus_26", std::bit_cast<float>(0x15ae43feU), "7,038531E-26"},
    {"minus_7_comma_038531E_minus_26", std::bit_cast<float>(0x95ae43feU), "-7,038531E-26"},
    // The form goes by the decimal written: the values nearest 1E-5 and 1E+15 lie just
    // below them, yet are written as those decimals are.
    {"0_comma_00001_2", std::bit_cast<float>(0x3727c5acU), "0,00001"},      // 9.99999975E-06
    {"minus_0_comma_00001", std::bit_cast<float>(0xb727c5acU), "-0,00001"},
    {"9_comma_999999E_minus_6_2", std::bit_cast<float>(0x3727c5abU), "9,999999E-6"},  // the next value down
    {"1E_plus_15_2", std::bit_cast<float>(0x58635fa9U), "1E+15"},        // 9.99999987E+14
    {"minus_1E_plus_15", std::bit_cast<float>(0xd8635fa9U), "-1E+15"},
    {"999999900000000", std::bit_cast<float>(0x58635fa8U), "999999900000000"},  // the next value down
};

void PrintTo(const WrittenNumber& c, std::ostream* os) {
    *os << "0x" << std::hex << std::bit_cast<std::uint32_t>(c.value) << std::dec << " as \"" << c.text << '"';
}

class WrittenNumbers : public TestWithParam<WrittenNumber> {};

TEST_P(WrittenNumbers, AreTheShortestTextWithADecimalComma) {
    EXPECT_EQ(numberToText(GetParam().value), GetParam().text);
}

// Named by the text expected; a text two rows expect, for the same value written two ways, is
// told apart by its count.
INSTANTIATE_TEST_SUITE_P(NumberToText, WrittenNumbers, ValuesIn(writtenNumbers),
                         [](const ::testing::TestParamInfo<WrittenNumber>& info) { return std::string(info.param.name); });

void expectRoundTrip(float f) {
    const std::string text = numberToText(f);
    const TextNumber back = textToNumber(text);
    ASSERT_TRUE(back.ok()) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(back.value)),
              std::bit_cast<std::uint32_t>(f))
        << text;
    ASSERT_LE(text.size(), maxNumberTextLength) << text;
}

TEST(NumberToText, ReadsBackAsTheSame32BitValue) {
    // Every exponent, both signs, the subnormals and the largest finite values.
    for (std::uint32_t sign = 0; sign < 2; ++sign) {
        for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
            for (std::uint32_t mantissa : {0U, 1U, 2U, 0x400000U, 0x7FFFFEU, 0x7FFFFFU, 0x123457U}) {
                expectRoundTrip(std::bit_cast<float>((sign << 31) | (exponent << 23) | mantissa));
            }
        }
    }
    std::mt19937 rng(42);
    for (int i = 0; i < 1'000'000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isfinite(f)) expectRoundTrip(f);
    }
}

}  // namespace
}  // namespace tirval
