/*
 * Checks the table of metal grades and the choice of a density from it. The table's order matters
 * as much as its contents: the entry at index n belongs to button C(n + 1), and selectDensity,
 * given one flag for each button, lets the last flagged one win. Densities are compared exactly,
 * as 32-bit floats, with no tolerance.
 */
#include "core/metal_grades.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tirval {
namespace {

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so a two-byte Cyrillic letter
// counts once.
std::size_t codePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0U) != 0x80U ? 1 : 0;
    return n;
}

TEST(GradeCatalogue, HoldsThirtyNineGradesInButtonOrder) {
    const GradeCatalogue& g = gradeCatalogue();
    std::set<std::string_view> names;
    std::size_t longest = 0;
    for (std::size_t n = 0; n < g.size(); ++n) {
        std::string expectedName = "C";
        expectedName += std::to_string(n + 1);
        EXPECT_EQ(g[n].controlName, expectedName);
        names.insert(g[n].controlName);
        EXPECT_GT(g[n].density, 0.0F);
        // Thirteen grades to a group: C1 to C13, C14 to C26, C27 to C39.
        const GradeGroup expected = n < 13 ? GradeGroup::Copper
                                    : n < 26 ? GradeGroup::Aluminium
                                             : GradeGroup::Titanium;
        EXPECT_EQ(g[n].group, expected) << g[n].controlName;
        // Catches Latin letters that look like Cyrillic ones. Going byte by byte is enough, since
        // every byte of a multi-byte UTF-8 character is 0x80 or above.
        for (char c : g[n].caption) {
            EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                << "Latin letter in " << g[n].controlName;
        }
        longest = std::max(longest, codePoints(g[n].caption));
    }
    EXPECT_EQ(names.size(), 39U);
    EXPECT_EQ(longest, 19U);
    EXPECT_EQ(g[0].caption, "М1, М2, М3");
    EXPECT_EQ(g[5].caption, "БрОЦС5-5-5, БрОЦ4-3");
    EXPECT_EQ(g[7].caption, "БрОФ6,5-0,15");
    EXPECT_EQ(g[18].caption, "АМг6, 1561");
    EXPECT_EQ(g[38].caption, "ВТ22");
}

TEST(GradeCatalogue, DensitiesAreTheNearest32BitValues) {
    const GradeCatalogue& g = gradeCatalogue();
    // Widening to double shows the rounding of the stored float; 7.5 and 8.5 are exact in binary.
    EXPECT_EQ(static_cast<double>(g[0].density), 8.920000076293945);
    EXPECT_EQ(static_cast<double>(g[38].density), 4.706999778747559);
    EXPECT_EQ(static_cast<double>(g[2].density), 7.5);
    EXPECT_EQ(static_cast<double>(g[11].density), 8.5);
    EXPECT_EQ(g[13].density, 2.71F);
    // Shared densities are shared exactly.
    EXPECT_EQ(g[6].density, g[12].density);
    EXPECT_EQ(g[21].density, g[25].density);
    EXPECT_EQ(g[26].density, g[33].density);
}

// Takes button numbers, which start at 1: button 14 sets flag 13.
GradeFlags flagged(std::initializer_list<int> buttons) {
    GradeFlags f{};
    for (int b : buttons) f[static_cast<std::size_t>(b - 1)] = true;
    return f;
}

TEST(SelectDensity, LastFlaggedGradeWinsAndNoneGivesZero) {
    struct Case {
        std::initializer_list<int> buttons;
        float expected;
    };
    const Case cases[] = {
        {{1}, 8.92F},      {{39}, 4.707F},  {{3}, 7.5F},     {{12}, 8.5F},
        {{1, 39}, 4.707F}, {{2, 14}, 2.71F}, {{}, 0.0F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectDensity(flagged(c.buttons)), c.expected);
    }
    GradeFlags all{};
    all.fill(true);
    EXPECT_EQ(selectDensity(all), 4.707F);
}

}  // namespace
}  // namespace tirval
