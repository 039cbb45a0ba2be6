// SPDX-License-Identifier: MIT
#include "core/metal_grades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <set>

namespace tirval {
namespace {

// Counts the UTF-8 bytes that are not continuation bytes (top bits 10), so each character counts
// once whatever its byte length. "М1" is D0 9C 31: 9C is skipped and the result is 2. It expects
// well-formed UTF-8, and empty text gives 0.
std::size_t codePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0U) != 0x80U ? 1 : 0;
    return n;
}

// The catalogue as the grade frame shows it: button, caption (every letter Cyrillic), column, and
// the density as the bit pattern of the 32-bit value nearest to the catalogue's decimal.
struct ExpectedGrade {
    const char* controlName;
    const char* caption;
    GradeGroup group;
    std::uint32_t densityBits;
};

// Row order matters: row n is compared with catalogue entry n and belongs to button n + 1. The
// bits read as an IEEE 754 float: 0x410EB852 has exponent field 130, a factor of 8, and fraction
// 0.115, so 1.115 × 8 = 8.92. Densities repeat (C7 and C13 are both 8.6), so a density alone does
// not identify a row.
constexpr ExpectedGrade expectedGrades[] = {
    {"C1", "М1, М2, М3", GradeGroup::Copper, 0x410EB852U},  // 8.92
    {"C2", "БрАЖ9-4, БрАМц9-2", GradeGroup::Copper, 0x40F33333U},  // 7.6
    {"C3", "БрАЖМц10-3-1,5", GradeGroup::Copper, 0x40F00000U},  // 7.5
    {"C4", "БрАЖН10-4-4", GradeGroup::Copper, 0x40F66666U},  // 7.7
    {"C5", "БрКМц3-1", GradeGroup::Copper, 0x4107851FU},  // 8.47
    {"C6", "БрОЦС5-5-5, БрОЦ4-3", GradeGroup::Copper, 0x410D70A4U},  // 8.84
    {"C7", "БрОФ7-0,2", GradeGroup::Copper, 0x4109999AU},  // 8.6
    {"C8", "БрОФ6,5-0,15", GradeGroup::Copper, 0x410CCCCDU},  // 8.8
    {"C9", "БрБ2", GradeGroup::Copper, 0x41033333U},  // 8.2
    {"C10", "Л63", GradeGroup::Copper, 0x41066666U},  // 8.4
    {"C11", "ЛС59-1, ЛО62", GradeGroup::Copper, 0x41073333U},  // 8.45
    {"C12", "ЛЖМц59-1-1", GradeGroup::Copper, 0x41080000U},  // 8.5
    {"C13", "Л68", GradeGroup::Copper, 0x4109999AU},  // 8.6
    {"C14", "А5, АД0, АД31", GradeGroup::Aluminium, 0x402D70A4U},  // 2.71
    {"C15", "АВ, АД33", GradeGroup::Aluminium, 0x402CCCCDU},  // 2.7
    {"C16", "АМг2", GradeGroup::Aluminium, 0x402C28F6U},  // 2.69
    {"C17", "АМг3", GradeGroup::Aluminium, 0x402A3D71U},  // 2.66
    {"C18", "АМг5", GradeGroup::Aluminium, 0x4029999AU},  // 2.65
    {"C19", "АМг6, 1561", GradeGroup::Aluminium, 0x4028F5C3U},  // 2.64
    {"C20", "АМц, АМцС", GradeGroup::Aluminium, 0x402EB852U},  // 2.73
    {"C21", "АК4", GradeGroup::Aluminium, 0x403147AEU},  // 2.77
    {"C22", "АК4-1", GradeGroup::Aluminium, 0x40333333U},  // 2.8
    {"C23", "Д16", GradeGroup::Aluminium, 0x403147AEU},  // 2.77
    {"C24", "В95", GradeGroup::Aluminium, 0x40366666U},  // 2.85
    {"C25", "Д1, АК6", GradeGroup::Aluminium, 0x40333333U},  // 2.8
    {"C26", "1105", GradeGroup::Aluminium, 0x40333333U},  // 2.8
    {"C27", "ВТ1-0", GradeGroup::Titanium, 0x409028F6U},  // 4.505
    {"C28", "ОТ4", GradeGroup::Titanium, 0x409072B0U},  // 4.514
    {"C29", "ОТ4-0", GradeGroup::Titanium, 0x4091C28FU},  // 4.555
    {"C30", "ОТ4-1", GradeGroup::Titanium, 0x4091C28FU},  // 4.555
    {"C31", "ВТ5", GradeGroup::Titanium, 0x408CD4FEU},  // 4.401
    {"C32", "ВТ5-1", GradeGroup::Titanium, 0x408D9168U},  // 4.424
    {"C33", "ВТ6", GradeGroup::Titanium, 0x408E8F5CU},  // 4.455
    {"C34", "ВТ3-1", GradeGroup::Titanium, 0x409028F6U},  // 4.505
    {"C35", "ВТ8", GradeGroup::Titanium, 0x4090BC6AU},  // 4.523
    {"C36", "ВТ9", GradeGroup::Titanium, 0x409072B0U},  // 4.514
    {"C37", "ВТ14", GradeGroup::Titanium, 0x4090BC6AU},  // 4.523
    {"C38", "ВТ20", GradeGroup::Titanium, 0x4092A7F0U},  // 4.583
    {"C39", "ВТ22", GradeGroup::Titanium, 0x40969FBEU},  // 4.707
};
// Stops the build when a row is added or dropped, before the tests index the table by fixed
// positions such as 38.
static_assert(std::size(expectedGrades) == 39);

TEST(GradeCatalogue, HoldsEveryRecordExactly) {
    const GradeCatalogue& g = gradeCatalogue();
    // Has to be an ASSERT: the loop runs to g.size() and indexes expectedGrades with the same n,
    // so a longer catalogue would read past the table.
    ASSERT_EQ(g.size(), std::size(expectedGrades));
    for (std::size_t n = 0; n < g.size(); ++n) {
        const ExpectedGrade& e = expectedGrades[n];
        SCOPED_TRACE(e.controlName);
        EXPECT_EQ(g[n].controlName, e.controlName);
        EXPECT_EQ(g[n].caption, e.caption);
        EXPECT_EQ(g[n].group, e.group);
        // Compares bits, so a density one unit off in its last place fails; the decimal is
        // streamed because the integers alone are hard to read.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(g[n].density), e.densityBits)
            << "density " << g[n].density;
    }
}

// The bit patterns above, checked against the widened values and the two exact ones.
TEST(GradeCatalogue, DensityBitsAreTheNearest32BitValues) {
    // Widening a float to double is exact, so the rounding error of the stored value shows up in
    // the literal: 8.92 becomes 8.920000076293945.
    EXPECT_EQ(static_cast<double>(std::bit_cast<float>(expectedGrades[0].densityBits)), 8.920000076293945);
    EXPECT_EQ(static_cast<double>(std::bit_cast<float>(expectedGrades[38].densityBits)), 4.706999778747559);
    // 7.5 and 8.5 are sums of powers of two, so these floats hold them without any rounding.
    EXPECT_EQ(std::bit_cast<float>(expectedGrades[2].densityBits), 7.5F);
    EXPECT_EQ(std::bit_cast<float>(expectedGrades[11].densityBits), 8.5F);
    EXPECT_EQ(std::bit_cast<float>(expectedGrades[13].densityBits), 2.71F);
    EXPECT_EQ(std::bit_cast<float>(expectedGrades[26].densityBits), 4.505F);
}

TEST(GradeCatalogue, CaptionsAreCyrillicAndAtMostNineteenLong) {
    std::set<std::string_view> names;
    std::size_t longest = 0;
    for (const MetalGrade& g : gradeCatalogue()) {
        names.insert(g.controlName);
        for (char c : g.caption) {
            // Testing single bytes is enough, because every byte of a multi-byte UTF-8 character
            // is 0x80 or above and cannot fall in A–Z or a–z. This catches a Latin M that looks
            // just like the Cyrillic М.
            EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                << "Latin letter in " << g.controlName;
        }
        longest = std::max(longest, codePoints(g.caption));
    }
    // The set drops duplicates, so 39 means that no two grades share a control name.
    EXPECT_EQ(names.size(), 39U);
    // Equality, not an upper bound: shortening the longest caption fails too. That caption is
    // "БрОЦС5-5-5, БрОЦ4-3", 10 characters, then 2 for the comma and space, then 7.
    EXPECT_EQ(longest, 19U);
}

// Turns button numbers, counted from 1, into flags indexed from 0: {1, 39} sets f[0] and f[38].
// Numbers must lie in 1 to 39, since 0 would wrap to a huge index. The order of the list is lost,
// and an empty list leaves every flag false.
GradeFlags flagged(std::initializer_list<int> buttons) {
    GradeFlags f{};
    for (int b : buttons) f[static_cast<std::size_t>(b - 1)] = true;
    return f;
}

TEST(SelectDensity, LastFlaggedGradeWinsAndNoneGivesZero) {
    struct Case {
        // Refers to an array of numbers without owning it; that array lives as long as cases
        // below, so a Case must not outlive it.
        std::initializer_list<int> buttons;
        float expected;
    };
    // In the two-button rows the later grade is also the lighter one: {1, 39} gives 4.707, not
    // 8.92.
    const Case cases[] = {
        {{1}, 8.92F},      {{39}, 4.707F},  {{3}, 7.5F},     {{12}, 8.5F},
        {{1, 39}, 4.707F}, {{2, 14}, 2.71F}, {{}, 0.0F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectDensity(flagged(c.buttons)), c.expected);
    }
    // With every flag set, "last" differs from both "heaviest" (8.92) and "lightest" (2.64), so
    // only the choice by position gives 4.707.
    GradeFlags all{};
    all.fill(true);
    EXPECT_EQ(selectDensity(all), 4.707F);
}

// Sets one flag at a time, so a grade that is skipped or mapped to a neighbour's density shows up
// under its own button name.
TEST(SelectDensity, EachGradeAloneGivesItsOwnDensity) {
    for (std::size_t n = 0; n < std::size(expectedGrades); ++n) {
        GradeFlags f{};
        f[n] = true;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(selectDensity(f)), expectedGrades[n].densityBits)
            << expectedGrades[n].controlName;
    }
}

}  // namespace
}  // namespace tirval
