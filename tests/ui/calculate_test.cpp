// SPDX-License-Identifier: MIT
#include "ui/calculate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fake_window.h"
#include "tests/support/messages.h"
#include "ui/failure_message.h"

namespace tirval {
namespace {

using testing::FakeWindow;
namespace messages = testing::messages;

// One press for each mode and shape: the window's state, every control operation in order, and
// the text written into T4.
struct Combination {
    const char* mode;
    const char* shape;
    const char* grade;
    const char* t1;
    const char* t2;
    const char* t3;
    std::vector<std::string> before;  // operations before the grade scan
    std::vector<std::string> after;   // operations after it
    const char* result;
    std::size_t operationCount;
};

const Combination combinations[] = {
    // T3 holds a non-number where it is not read.
    {"O1", "B1", "C1", "1000", "10", "junk", {"value O1"},
     {"value B1", "text T1", "text T2", "text T2", "put T4", "value B2", "value B3", "value O2"},
     "0,7005679", 48},
    {"O1", "B2", "C14", "2000", "2", "1000", {"value O1"},
     {"value B1", "value B2", "text T1", "text T2", "text T3", "put T4", "value B3", "value O2"},
     "10,84", 48},
    {"O1", "B3", "C27", "1000", "50", "5", {"value O1"},
     {"value B1", "value B2", "value B3", "text T1", "text T2", "text T2", "text T3", "put T4",
      "value O2"},
     "3,1843638", 49},
    {"O2", "B1", "C1", "1000", "10", "junk", {"value O1", "value O2"},
     {"value B1", "text T2", "text T2", "text T1", "put T4", "value B2", "value B3"},
     "1427413,4", 48},
    {"O2", "B2", "C14", "10,84", "2", "1000", {"value O1", "value O2"},
     {"value B1", "value B2", "text T2", "text T3", "text T1", "put T4", "value B3"},
     "2000", 48},
    {"O2", "B3", "C27", "3", "50", "5", {"value O1", "value O2"},
     {"value B1", "value B2", "value B3", "text T2", "text T2", "text T3", "text T1", "put T4"},
     "942,1034", 49},
};

// The operations of a press: those before the grade scan, the 39 grade buttons in number order,
// then the rest.
std::vector<std::string> operations(const Combination& c) {
    std::vector<std::string> ops = c.before;
    for (int n = 1; n <= 39; ++n) ops.push_back("value C" + std::to_string(n));
    ops.insert(ops.end(), c.after.begin(), c.after.end());
    return ops;
}

void PrintTo(const Combination& c, std::ostream* os) { *os << c.mode << " " << c.shape; }

FakeWindow windowFor(const Combination& c) {
    FakeWindow w;
    w.setUp(c.mode, c.shape, c.t1, c.t2, c.t3);
    w.select(c.grade);
    return w;
}

std::string nameOfModeAndShape(const std::string& mode, const std::string& shape) {
    return std::string(mode == "O1" ? "weight" : "length") + "_" +
           (shape == "B1" ? "bar" : shape == "B2" ? "sheet" : "tube");
}

std::string nameOfCombination(const Combination& c) { return nameOfModeAndShape(c.mode, c.shape); }

class EachCombination : public ::testing::TestWithParam<Combination> {};

TEST_P(EachCombination, MakesItsOperationsInOrderAndWritesTheResult) {
    const Combination& c = GetParam();
    FakeWindow w = windowFor(c);
    auto expected = w.controls;
    expected["T4"].text = c.result;
    EXPECT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.log, operations(c));
    EXPECT_EQ(w.textOf("T4"), c.result);
    EXPECT_EQ(w.controls, expected) << "only T4 may change";
}

TEST_P(EachCombination, CountsItsOperations) {
    FakeWindow w = windowFor(GetParam());
    ASSERT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.log.size(), GetParam().operationCount);
}

// Every text is read before the first is converted, so a bad text ends the press after the last
// read of its branch.
TEST_P(EachCombination, ReadsEveryTextOfTheBranchBeforeFailing) {
    const Combination& c = GetParam();
    FakeWindow w = windowFor(c);
    w.type("T1", "");
    ASSERT_TRUE(calculate(w).has_value());
    std::vector<std::string> expected = operations(c);
    expected.erase(std::find(expected.begin(), expected.end(), "put T4"), expected.end());
    EXPECT_EQ(w.log, expected);
}

INSTANTIATE_TEST_SUITE_P(Calculate, EachCombination, ::testing::ValuesIn(combinations),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                             return nameOfCombination(info.param);
                         });

TEST(Calculate, StartStateNeedsNoSelection) {
    FakeWindow w;
    w.type("T1", "1000");
    w.type("T2", "10");
    ASSERT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.textOf("T4"), "0,7005679");
    EXPECT_EQ(w.log, operations(combinations[0]));
}

struct GradeResult {
    const char* grade;
    const char* result;
};

// The start-state bar, 1000 mm long and 10 mm thick, in grades of each column.
const GradeResult gradeResults[] = {
    {"C1", "0,7005679"}, {"C14", "0,21284069"}, {"C39", "0,36968306"}, {"C3", "0,5890425"},
};

void PrintTo(const GradeResult& c, std::ostream* os) { *os << c.grade; }

class ResultOfGrade : public ::testing::TestWithParam<GradeResult> {};

TEST_P(ResultOfGrade, FollowsTheSelectedGrade) {
    const GradeResult& c = GetParam();
    FakeWindow w;
    w.type("T1", "1000");
    w.type("T2", "10");
    w.select(c.grade);
    ASSERT_FALSE(calculate(w).has_value()) << c.grade;
    EXPECT_EQ(w.textOf("T4"), c.result) << c.grade;
}

INSTANTIATE_TEST_SUITE_P(Calculate, ResultOfGrade, ::testing::ValuesIn(gradeResults),
                         [](const ::testing::TestParamInfo<GradeResult>& info) {
                             return std::string(info.param.grade);
                         });

// Grades that share a density, and a grade of another density to tell them from.
struct SharedDensity {
    const char* name;  // the row's name in the test's name
    const char* density;  // g/cm³, as the catalogue gives it
    std::vector<const char*> grades;
    const char* other;
};

const SharedDensity sharedDensities[] = {
    {"8_6", "8.6", {"C7", "C13"}, "C8"},               // 8.8
    {"2_77", "2.77", {"C21", "C23"}, "C20"},           // 2.73
    {"2_8", "2.8", {"C22", "C25", "C26"}, "C24"},      // 2.85
    {"4_505", "4.505", {"C27", "C34"}, "C28"},         // 4.514
    {"4_514", "4.514", {"C28", "C36"}, "C27"},         // 4.505
    {"4_555", "4.555", {"C29", "C30"}, "C38"},         // 4.583
    {"4_523", "4.523", {"C35", "C37"}, "C36"},         // 4.514
};

void PrintTo(const SharedDensity& s, std::ostream* os) { *os << s.density; }

// The read-out of the combination's press with the grade selected instead of its own.
std::string readOutWith(const Combination& c, const char* grade) {
    FakeWindow w = windowFor(c);
    w.select(grade);
    EXPECT_FALSE(calculate(w).has_value()) << grade;
    return w.textOf("T4");
}

class SameDensity : public ::testing::TestWithParam<std::tuple<SharedDensity, Combination>> {};

// Each grade is a record of its own, yet those of one density give the same read-out in every
// mode and shape, and a grade of another density does not.
TEST_P(SameDensity, GivesTheSameReadOut) {
    const auto& [shared, c] = GetParam();
    const std::string first = readOutWith(c, shared.grades.front());
    ASSERT_FALSE(first.empty());
    for (const char* grade : shared.grades) {
        EXPECT_EQ(readOutWith(c, grade), first) << grade << " and " << shared.grades.front();
    }
    EXPECT_NE(readOutWith(c, shared.other), first) << shared.other << " and " << shared.grades.front();
}

INSTANTIATE_TEST_SUITE_P(
    Grades, SameDensity,
    ::testing::Combine(::testing::ValuesIn(sharedDensities), ::testing::ValuesIn(combinations)),
    [](const ::testing::TestParamInfo<SameDensity::ParamType>& info) {
        return "density_" + std::string(std::get<0>(info.param).name) + "_" +
               nameOfCombination(std::get<1>(info.param));
    });

// A sheet's weight takes T2 as the thickness, multiplied in before T3, the width. For these
// sizes the 64-bit quotient lies next to the midpoint between two 32-bit values, so the two
// boxes taken the other way round would round to the other value (shown after each).
struct SheetCase {
    const char* grade;
    const char* length;
    const char* thickness;
    const char* width;
    const char* result;
};

const SheetCase sheetCases[] = {
    {"C1", "125", "0,7", "1250", "0,97562504"},       // the other way round 0,975625
    {"C14", "250", "0,7", "1250", "0,5928125"},       // 0,59281254
    {"C22", "753", "89,5", "1207,3", "227,81967"},    // 227,81969
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.grade; }

class SheetWeight : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetWeight, MultipliesTheThicknessInBeforeTheWidth) {
    const SheetCase& c = GetParam();
    FakeWindow w;
    w.select("B2");
    w.select(c.grade);
    w.type("T1", c.length);
    w.type("T2", c.thickness);
    w.type("T3", c.width);
    ASSERT_FALSE(calculate(w).has_value()) << c.grade;
    EXPECT_EQ(w.textOf("T4"), c.result) << c.grade << " " << c.thickness << " × " << c.width;
}

INSTANTIATE_TEST_SUITE_P(Calculate, SheetWeight, ::testing::ValuesIn(sheetCases),
                         [](const ::testing::TestParamInfo<SheetCase>& info) {
                             return std::string(info.param.grade);
                         });

// Cells copied from a spreadsheet end in a line break; typeset numbers carry thin or no-break
// spaces around them.
TEST(Calculate, TakesNumbersWithWhiteSpaceAround) {
    FakeWindow w;
    w.type("T1", "1000\r\n");
    w.type("T2", "\xE2\x80\xAF" "10\t\xE2\x80\x89");
    ASSERT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.textOf("T4"), "0,7005679");
}

// A result of −0 reads 0; a negative result keeps its sign.
struct SignedZeroCase {
    const char* name;
    const char* mode;
    const char* shape;
    const char* t1;
    const char* t2;
    const char* t3;
    const char* readOut;
};

const SignedZeroCase signedZeroCases[] = {
    {"NegativeBarOfNoDiameter", "O1", "B1", "-1000", "0", "", "0"},
    {"NegativeSheetOfNoWidth", "O1", "B2", "-5", "2", "0", "0"},
    {"NegativeTubeWithoutAWall", "O1", "B3", "-1000", "10", "0", "0"},
    {"LengthOfMinusZeroKilograms", "O2", "B1", "-0", "10", "", "0"},
    {"NegativeBarKeepsItsSign", "O1", "B1", "-1000", "10", "", "-0,7005679"},
};

void PrintTo(const SignedZeroCase& c, std::ostream* os) { *os << c.name; }

class SignedZero : public ::testing::TestWithParam<SignedZeroCase> {};

TEST_P(SignedZero, ReadsAsAPersonWritesIt) {
    const SignedZeroCase& c = GetParam();
    FakeWindow w;
    w.setUp(c.mode, c.shape, c.t1, c.t2, c.t3);
    ASSERT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.textOf("T4"), c.readOut);
}

INSTANTIATE_TEST_SUITE_P(Calculate, SignedZero, ::testing::ValuesIn(signedZeroCases),
                         [](const ::testing::TestParamInfo<SignedZeroCase>& info) { return std::string(info.param.name); });

// With a non-number in every box a branch reads, the press names the box it converts first;
// once that box is mended, the next one in its order, and so on.
struct ConversionOrder {
    const char* mode;
    const char* shape;
    std::vector<const char*> order;
};

const ConversionOrder conversionOrders[] = {
    {"O1", "B1", {"T1", "T2"}},       {"O1", "B2", {"T1", "T2", "T3"}},
    {"O1", "B3", {"T2", "T3", "T1"}}, {"O2", "B1", {"T1", "T2"}},
    {"O2", "B2", {"T1", "T2", "T3"}}, {"O2", "B3", {"T1", "T2", "T3"}},
};

void PrintTo(const ConversionOrder& c, std::ostream* os) { *os << c.mode << " " << c.shape; }

class FirstBadBox : public ::testing::TestWithParam<ConversionOrder> {};

TEST_P(FirstBadBox, IsReportedInConversionOrder) {
    const ConversionOrder& c = GetParam();
    FakeWindow w;
    w.select(c.mode);
    w.select(c.shape);
    for (const char* box : {"T1", "T2", "T3"}) w.type(box, "сто");
    w.type("T4", "previous");
    for (const char* box : c.order) {
        w.log.clear();
        const auto failure = calculate(w);
        ASSERT_TRUE(failure.has_value()) << box;
        EXPECT_EQ(failure->kind, HandlerFailure::Kind::Text);
        EXPECT_EQ(failure->control, box);
        EXPECT_EQ(w.textOf("T4"), "previous");
        EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "put T4"), 0);
        w.type(box, box == std::string("T2") ? "10" : "1");
    }
    EXPECT_FALSE(calculate(w).has_value());
    EXPECT_NE(w.textOf("T4"), "previous");
}

INSTANTIATE_TEST_SUITE_P(Calculate, FirstBadBox, ::testing::ValuesIn(conversionOrders),
                         [](const ::testing::TestParamInfo<ConversionOrder>& info) {
                             return nameOfModeAndShape(info.param.mode, info.param.shape);
                         });

// With no grade selected, which the window cannot reach, the density is 0 and a length names it.
TEST(Calculate, LengthWithoutAGradeBlamesTheDensity) {
    FakeWindow w;
    w.controls["C1"].selected = false;
    w.select("O2");
    w.type("T1", "5");
    w.type("T2", "10");
    const auto failure = calculate(w);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failureMessage(*failure),
              messages::zeroDensity);
    EXPECT_EQ(w.textOf("T4"), "");
}

struct FailureCase {
    const char* name;  // the row's name in the test's name
    const char* what;
    const char* mode;
    const char* shape;
    const char* t1;
    const char* t2;
    const char* t3;
    HandlerFailure::Kind kind;
    const char* control;
    const char* message;
};

using K = HandlerFailure::Kind;

const FailureCase failureCases[] = {
    {"empty_diameter", "empty diameter", "O1", "B1", "1000", "", "", K::Text, "T2",
     messages::emptyDiameter},
    {"letters_in_the_length", "letters in the length", "O1", "B1", "сто", "10", "", K::Text, "T1",
     messages::notANumberLength},
    {"empty_width", "empty width", "O1", "B2", "1000", "2", "", K::Text, "T3",
     messages::emptyWidth},
    {"weight_out_of_range", "weight out of range", "O2", "B3", "1e400", "10", "1", K::Text, "T1",
     messages::tooLargeWeight},
    {"zero_diameter", "zero diameter", "O2", "B1", "5", "0", "", K::Arithmetic, "T2",
     messages::zeroDiameter},
    {"0_div_0", "0 ÷ 0", "O2", "B1", "0", "0", "", K::Arithmetic, "T2",
     messages::zeroOverZeroDiameter},
    {"zero_sheet_width", "zero sheet width", "O2", "B2", "5", "2", "0", K::Arithmetic, "T3",
     messages::zeroWidth},
    {"wall_equals_diameter", "wall equals diameter", "O2", "B3", "5", "10", "10", K::Arithmetic, "T3",
     messages::wallEqualsDiameter},
    {"zero_thickness", "zero thickness", "O2", "B2", "5", "0", "1000", K::Arithmetic, "T2",
     messages::zeroThickness},
    {"0_div_0_zero_width", "0 ÷ 0, zero width", "O2", "B2", "0", "2", "0", K::Arithmetic, "T3",
     messages::zeroOverZeroWidth},
    {"tube_without_a_wall", "tube without a wall", "O2", "B3", "5", "10", "0", K::Arithmetic, "T3",
     messages::zeroWall},

    // The result itself is too large: its rounding to 32 bits, or the 64-bit quotient,
    // overflows.
    {"too_heavy", "too heavy", "O1", "B1", "1e35", "1e5", "", K::Arithmetic, "",
     messages::resultTooLarge},
    {"too_heavy_a_sheet", "too heavy a sheet", "O1", "B2", "1e35", "1e5", "1e5", K::Arithmetic, "",
     messages::resultTooLarge},
    {"too_long_a_bar", "too long a bar", "O2", "B1", "1e30", "1e-10", "", K::Arithmetic, "",
     messages::resultTooLarge},
    {"too_long_for_64_bits", "too long for 64 bits", "O2", "B1", "1e300", "1e-10", "", K::Arithmetic, "",
     messages::resultTooLarge},

    // A step before the result overflows: the numbers are too large to compute with, even
    // where the result would be small (the sheet is about 112 108 mm long, the bar of
    // 1e200 mm next to nothing).
    {"sheet_length_M_times_1000000", "sheet length, M × 1000000", "O2", "B2", "1e303", "1e303", "1", K::Arithmetic, "",
     messages::stepTooLarge},
    {"bar_length_divisor", "bar length, divisor", "O2", "B1", "1", "1e200", "", K::Arithmetic, "",
     messages::stepTooLarge},
    {"bar_weight_D_times_x", "bar weight, D × x", "O1", "B1", "1e300", "1e300", "", K::Arithmetic, "",
     messages::stepTooLarge},
    {"tube_weight_D_squared", "tube weight, D²", "O1", "B3", "1", "1e200", "1", K::Arithmetic, "",
     messages::stepTooLarge},
    {"tube_length_M_times_4000000", "tube length, M × 4000000", "O2", "B3", "1e303", "10", "1", K::Arithmetic, "",
     messages::stepTooLarge},

    // A section that is not zero comes out zero: D − 2 rounds to D for D = 1e17; squares
    // and products too small for 64 bits become zero.
    {"tube_thin_wall_cancels", "tube, thin wall cancels", "O2", "B3", "5", "1e17", "1", K::Arithmetic, "",
     messages::sectionCancels},
    {"tube_thin_wall_cancels_zero_weight", "tube, thin wall cancels, zero weight", "O2", "B3", "0", "1e17", "1", K::Arithmetic, "",
     messages::sectionCancels},
    {"bar_D_squared_underflows", "bar, D² underflows", "O2", "B1", "5", "1e-200", "", K::Arithmetic, "",
     messages::sectionUnderflows},
    {"sheet_t_times_w_underflows", "sheet, t × w underflows", "O2", "B2", "5", "1e-200", "1e-200", K::Arithmetic, "",
     messages::sectionUnderflows},
    {"tube_both_squares_underflow", "tube, both squares underflow", "O2", "B3", "5", "1e-170", "1e-171", K::Arithmetic, "",
     messages::sectionUnderflows},

    // White space inside a number: a line break or a tab, two spreadsheet cells pasted at once;
    // spaces that part no digit groups.
    {"line_break_inside_a_number", "line break inside a number", "O1", "B1", "1\r\n000", "10", "", K::Text, "T1",
     messages::breakInsideLength},
    {"two_cells_of_a_row", "two cells of a row", "O2", "B1", "5", "20\t3000", "", K::Text, "T2",
     messages::breakInsideDiameter},
    {"two_cells_of_a_column", "two cells of a column", "O1", "B2", "1000", "2", "12,5\n3,5", K::Text, "T3",
     messages::breakInsideWidth},
    {"a_group_of_two_digits", "a group of two digits", "O2", "B2", "1", "1 00", "10", K::Text, "T2",
     messages::spaceInsideThickness},
    {"a_space_in_the_fraction", "a space in the fraction", "O1", "B3", "1000", "50", "5,0 5", K::Text, "T3",
     messages::spaceInsideWall},
    {"only_line_breaks", "only line breaks", "O1", "B1", "1000", "\r\n", "", K::Text, "T2",
     messages::emptyDiameter},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class FailedPress : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedPress, ChangesNothingAndSaysWhy) {
    const FailureCase& c = GetParam();
    FakeWindow w;
    w.setUp(c.mode, c.shape, c.t1, c.t2, c.t3);
    w.type("T4", "previous");
    const auto before = w.controls;
    const auto failure = calculate(w);
    ASSERT_TRUE(failure.has_value()) << c.what;
    EXPECT_EQ(failure->kind, c.kind) << c.what;
    EXPECT_EQ(failure->control, c.control) << c.what;
    EXPECT_EQ(failureMessage(*failure), c.message) << c.what;
    EXPECT_EQ(w.controls, before) << c.what;
    // The program goes on: the same window computes once the input is mended.
    w.type("T1", "1");
    w.type("T2", "10");
    w.type("T3", "1");
    EXPECT_FALSE(calculate(w).has_value()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Calculate, FailedPress, ::testing::ValuesIn(failureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Calculate, ControlFailureStopsThePress) {
    FakeWindow w;
    w.type("T1", "1000");
    w.type("T2", "10");
    w.failing = "text T2";
    const auto failure = calculate(w);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, HandlerFailure::Kind::Control);
    EXPECT_EQ(failure->control, "T2");
    EXPECT_EQ(failure->status, w.failingStatus);
    EXPECT_EQ(w.textOf("T4"), "");
    EXPECT_EQ(failureMessage(*failure),
              "Внутренняя ошибка программы: элемент окна «T2» не ответил (код -2147467259). Попробуйте ещё "
              "раз, а если ошибка повторится, перезапустите программу.");

    // A failure after the write leaves the new result in place.
    FakeWindow late;
    late.type("T1", "1000");
    late.type("T2", "10");
    late.failing = "value B2";
    ASSERT_TRUE(calculate(late).has_value());
    EXPECT_EQ(late.textOf("T4"), "0,7005679");
}

TEST(Calculate, RunningOutOfMemoryIsReportedAndChangesNothing) {
    FakeWindow w;
    w.type("T1", "1000");
    w.type("T2", "10");
    w.type("T4", "previous");
    w.exhausting = "text T2";
    const auto before = w.controls;
    const auto failure = calculate(w);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, HandlerFailure::Kind::OutOfMemory);
    EXPECT_EQ(failure->control, "");
    EXPECT_EQ(w.controls, before);
    EXPECT_EQ(failureMessage(*failure),
              "Не хватает памяти: действие не выполнено, окно осталось как было. Закройте "
              "ненужные программы и повторите.");
    // Once memory is there again, the same window computes.
    w.exhausting.reset();
    EXPECT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.textOf("T4"), "0,7005679");
}

TEST(Calculate, WritesNothingWithoutAModeOrAShape) {
    FakeWindow w;
    w.controls["O1"].selected = false;
    EXPECT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.log, (std::vector<std::string>{"value O1", "value O2"}));

    FakeWindow noShape;
    noShape.controls["B1"].selected = false;
    noShape.type("T1", "1");
    EXPECT_FALSE(calculate(noShape).has_value());
    EXPECT_EQ(noShape.log.size(), 1U + 39U + 3U + 1U);
    EXPECT_EQ(noShape.textOf("T4"), "");
}

}  // namespace
}  // namespace tirval
