// SPDX-License-Identifier: MIT
#include "core/formulas.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>


namespace tirval {
namespace {

using ::testing::TestParamInfo;
using ::testing::TestWithParam;
using ::testing::ValuesIn;

// Runs tables of inputs through the six formulas and checks the exact 32-bit result, the
// conditions a fault carries, the cause it names and the step at which evaluation stops. Each
// table row becomes a test of its own: the parameterised test hands the row's operands to run,
// which picks the formula by Op, and then examines the FormulaResult. Results are compared by bit
// pattern and not within a tolerance, so a change in how a formula rounds shows up here. The three
// masks below can be joined with | where a row expects several conditions at once.
constexpr unsigned I = static_cast<unsigned>(FpCondition::InvalidOperation);
constexpr unsigned Z = static_cast<unsigned>(FpCondition::DivisionByZero);
constexpr unsigned O = static_cast<unsigned>(FpCondition::Overflow);

// Nine significant digits name a 32-bit value uniquely.
float f32(const char* nineDigits) { return std::strtof(nineDigits, nullptr); }

// The W values take a length and give a weight, the L values take a weight and give a length.
// Column a of the tables therefore changes its meaning with the Op of the row.
enum class Op { WBar, WSheet, WTube, LBar, LSheet, LTube };

// Gives the six formulas one signature so that a table can mix them. After a come the diameter for
// a bar, thickness and width for a sheet, diameter and wall for a tube. The bar formulas ignore c,
// and their rows leave it at 0.
FormulaResult run(Op op, float rho, double a, double b, double c) {
    switch (op) {
        case Op::WBar: return weightOfBar(rho, a, b);
        case Op::WSheet: return weightOfSheet(rho, a, b, c);
        case Op::WTube: return weightOfTube(rho, a, b, c);
        case Op::LBar: return lengthOfBar(rho, a, b);
        case Op::LSheet: return lengthOfSheet(rho, a, b, c);
        case Op::LTube: return lengthOfTube(rho, a, b, c);
    }
    // Reached only by an Op outside the six. It returns a failure, so a test that expects a result
    // stops at its check of ok().
    return FormulaResult::failure(ArithmeticFault(I));
}

// Labels the rows of the step order table, which have no description of their own, in printed
// parameters and failure messages.
const char* nameOf(Op op) {
    switch (op) {
        case Op::WBar: return "weightOfBar";
        case Op::WSheet: return "weightOfSheet";
        case Op::WTube: return "weightOfTube";
        case Op::LBar: return "lengthOfBar";
        case Op::LSheet: return "lengthOfSheet";
        case Op::LTube: return "lengthOfTube";
    }
    return "";
}

// One input with its expected result. GoogleTest accepts only letters, digits and underscores in a
// test's name, and the names within a suite must differ, so name follows those rules while what is
// free text for messages.
struct ValueCase {
    const char* name;  // the row's name in the test's name
    const char* what;
    Op op;
    // A density of 0 stands for no grade chosen: weights then come out as 0, and lengths divide by
    // zero.
    float rho;
    double a, b, c;
    // Kept as text so that strtof rounds it straight to 32 bits; a double literal would be rounded
    // twice.
    const char* expected;  // nine significant digits
};

// The first row by hand: 8.92 × 3.14156 × 1000 × 10 × 10 ÷ 4000000 is about 0.700568. A wall over
// half the diameter is not refused: for D = 10 and s = 7, D − 2s is −4 and the section term is 100
// − 16 = 84, which gives 0.84 of the bar's weight. With s = 12 it is 100 − 196 = −96, and the
// weight turns negative. These rows pin that arithmetic down, so a range check added inside the
// formulas would break them.
const ValueCase valueCases[] = {
    {"bar_weight", "bar weight", Op::WBar, 8.92F, 1000, 10, 0, "0.700567901"},
    {"sheet_weight", "sheet weight", Op::WSheet, 2.71F, 2000, 2, 1000, "10.8400002"},
    // Thickness and width are not interchangeable: the quotient lies next to a midpoint.
    {"sheet_weight_thin_and_wide", "sheet weight, thin and wide", Op::WSheet, 8.92F, 125, 0.7, 1250, "0.975625038"},
    {"sheet_weight_thickness_and_width_exchanged", "sheet weight, thickness and width exchanged", Op::WSheet, 8.92F, 125, 1250, 0.7, "0.975624979"},
    {"tube_weight", "tube weight", Op::WTube, 4.505F, 1000, 50, 5, "3.18436384"},
    {"bar_length", "bar length", Op::LBar, 8.92F, 1, 10, 0, "1427.41345"},
    {"sheet_length", "sheet length", Op::LSheet, 2.71F, 10.84, 2, 1000, "2000"},
    {"tube_length", "tube length", Op::LTube, 4.505F, 3, 50, 5, "942.103394"},
    {"tube_with_wall_half_the_diameter_is_a_bar", "tube with wall half the diameter is a bar", Op::WTube, 8.92F, 1000, 10, 5, "0.700567901"},
    {"wall_over_half_the_diameter", "wall over half the diameter", Op::WTube, 8.92F, 1000, 10, 7, "0.588477015"},
    {"wall_over_half_the_diameter_length", "wall over half the diameter, length", Op::LTube, 8.92F, 1, 10, 7, "1699.30164"},
    {"wall_thicker_than_the_diameter", "wall thicker than the diameter", Op::WTube, 8.92F, 1000, 10, 12, "-0.672545195"},
    {"wall_thicker_than_the_diameter_length", "wall thicker than the diameter, length", Op::LTube, 8.92F, 1, 10, 12, "-1486.88892"},
    {"negative_length", "negative length", Op::WBar, 8.92F, -1000, 10, 0, "-0.700567901"},
    {"zero_diameter_weighs_nothing", "zero diameter weighs nothing", Op::WBar, 8.92F, 1000, 0, 0, "0"},
    {"zero_weight_is_zero_length", "zero weight is zero length", Op::LBar, 8.92F, 0, 10, 0, "0"},
    {"tube_without_a_wall", "tube without a wall", Op::WTube, 8.92F, 1000, 10, 0, "0"},
    {"tube_whose_wall_is_the_diameter", "tube whose wall is the diameter", Op::WTube, 8.92F, 1000, 10, 10, "0"},
    {"no_grade_weight_is_zero", "no grade: weight is zero", Op::WSheet, 0.0F, 1000, 2, 3, "0"},
    {"large_but_within_32_bits", "large but within 32 bits", Op::WBar, 8.92F, 1e30, 1e5, 0, "7.00567896e34"},
    {"length_of_1000_kg", "length of 1000 kg", Op::LBar, 8.92F, 1000, 10, 0, "1427413.38"},
    {"aluminium_grade", "aluminium grade", Op::WBar, 2.71F, 1000, 10, 0, "0.212840691"},
};

// GoogleTest finds this overload through the namespace of ValueCase, so it has to stay beside the
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }

// Adds no state; it exists to give this table a suite of its own, as do the other fixture classes
// below.
class FormulaValues : public TestWithParam<ValueCase> {};

// Comparing bit patterns also tells 0 from −0, which an ordinary float comparison treats as equal:
// the rows expecting "0" demand a positive zero.
TEST_P(FormulaValues, AreBitExact) {
    const ValueCase& c = GetParam();
    const FormulaResult r = run(c.op, c.rho, c.a, c.b, c.c);
    // ASSERT ends the test here, so value() is not read from a failed result in the lines that
    // follow.
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.value()), std::bit_cast<std::uint32_t>(f32(c.expected)))
        << c.what << ": " << r.value();
}

// The generator replaces GoogleTest's running index with the row's name, so inserting a row does
// not rename the tests after it.
INSTANTIATE_TEST_SUITE_P(Formulas, FormulaValues, ValuesIn(valueCases),
                         [](const TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// Differs from ValueCase in holding the expected result as raw bits, which leaves no decimal
// conversion between the table and the comparison.
struct OrderCase {
    const char* name;  // the row's name in the test's name
    Op op;
    float rho;
    double a, b, c;
    std::uint32_t expected;  // bits of the 32-bit result
};

// The 64-bit quotient of each row lies within a few units in its last place of the midpoint
// between two 32-bit values, so the final rounding shows the last bit of every step. Any other
// grouping or order of a formula's products and quotients (moving a factor from one step to
// another, dividing earlier, multiplying by a reciprocal), and for the tube (D − s) − s or a
// simplified section, rounds to the other neighbour on at least two of its formula's rows.
const OrderCase orderCases[] = {
    {"weightOfBar", Op::WBar, 8.84F, 19202.49207040743, 177.21, 0, 0x4582D597U},  // 4186.69873
    {"weightOfBar_2", Op::WBar, 2.8F, 9264.910504631696, 149.68, 0, 0x43E43C26U},  // 456.46991
    {"weightOfBar_3", Op::WBar, 8.4F, 7941.61075899557, 17.55, 0, 0x418118EFU},  // 16.1371746
    {"weightOfSheet", Op::WSheet, 2.8F, 14075.320115257196, 19.28, 1380.5, 0x44831EC9U},  // 1048.96204
    {"weightOfSheet_2", Op::WSheet, 2.85F, 12918.000414451517, 5.04, 1432.2, 0x4384E015U},  // 265.750641
    {"weightOfSheet_3", Op::WSheet, 2.69F, 17763.860033409914, 89.64, 1260, 0x45A8A8F5U},  // 5397.11963
    {"weightOfTube", Op::WTube, 7.6F, 2997.6001286145497, 247.68, 15.94, 0x4384301FU},  // 264.375946
    {"weightOfTube_2", Op::WTube, 2.8F, 17986.57058508547, 369.25, 26.66, 0x44B4A1FEU},  // 1445.06226
    {"weightOfTube_3", Op::WTube, 4.555F, 5802.430077321024, 359.08, 21.79, 0x44188FB0U},  // 610.245117
    {"lengthOfBar", Op::LBar, 4.505F, 597.0730375608513, 54.49, 0, 0x475E02B6U},  // 56834.7109
    {"lengthOfBar_2", Op::LBar, 2.71F, 1619.903101719282, 354.49, 0, 0x45BD4485U},  // 6056.56494
    {"lengthOfSheet", Op::LSheet, 7.6F, 1198.9000023910764, 49.46, 2979.4, 0x4485CFFBU},  // 1070.49939
    {"lengthOfSheet_2", Op::LSheet, 2.64F, 427.4930091731534, 77.53, 648.6, 0x454942ABU},  // 3220.16675
    {"lengthOfTube", Op::LTube, 2.71F, 836.6600450939353, 176.84, 5.89, 0x47BEA004U},  // 97600.0312
    {"lengthOfTube_2", Op::LTube, 8.2F, 539.082037255125, 211.96, 24.4, 0x458EE501U},  // 4572.62549
    {"lengthOfTube_3", Op::LTube, 8.6F, 770.5130238612431, 275.01, 30.11, 0x4571B8E6U},  // 3867.55615
};

// Builds the description from the call itself. All four operands are shown, including the c that
// the bar formulas ignore.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << nameOf(c.op) << "(" << c.rho << ", " << c.a << ", " << c.b << ", " << c.c << ")";
}

class FormulaStepOrder : public TestWithParam<OrderCase> {};

// Needs exact equality, because a regrouped formula misses by a single unit in the last place. In
// the first row, near 4186.7, neighbouring 32-bit values are only 1/2048 apart, or about 0.0005,
// and a customary tolerance would let that through.
TEST_P(FormulaStepOrder, IsKeptToTheLastBit) {
    const OrderCase& c = GetParam();
    const FormulaResult r = run(c.op, c.rho, c.a, c.b, c.c);
    ASSERT_TRUE(r.ok()) << nameOf(c.op) << " " << c.a;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.value()), c.expected)
        << nameOf(c.op) << " with " << c.rho << ", " << c.a << ", " << c.b << ", " << c.c << " gave "
        << r.value();
}

// Rows of one formula are told apart by their count.
INSTANTIATE_TEST_SUITE_P(Formulas, FormulaStepOrder, ValuesIn(orderCases),
                         [](const TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Guards against replacing 3.14156 with a library π. The change would already show in the fifth
// significant digit: 0.700567901 would become 0.700575173.
TEST(Formulas, UseTheirOwnCircleConstant) {
    // With the true π the bar would weigh 0.700575173.
    EXPECT_NE(weightOfBar(8.92F, 1000, 10).value(), f32("0.700575173"));
}

// One input that must fail. It serves two tables, the conditions below and the stopping points
// further down, and both are checked by expectFault.
struct FaultCase {
    const char* name;  // the row's name in the test's name
    const char* what;
    Op op;
    float rho;
    double a, b, c;
    // The complete set of conditions, as a union of I, Z and O; an extra condition fails the row
    // just as a missing one does.
    unsigned expected;
};

// Finite in 64 bits, but the product of two such values overflows. An infinity given as an
// operand, in contrast, raises no overflow by itself.
constexpr double big = 1e300;
constexpr double inf = std::numeric_limits<double>::infinity();

const FaultCase faultCases[] = {
    {"bar_length_zero_diameter", "bar length, zero diameter", Op::LBar, 8.92F, 1, 0, 0, Z},
    {"bar_length_0_div_0", "bar length, 0 ÷ 0", Op::LBar, 8.92F, 0, 0, 0, I},
    {"sheet_length_zero_thickness", "sheet length, zero thickness", Op::LSheet, 8.92F, 1, 0, 5, Z},
    {"sheet_length_zero_width", "sheet length, zero width", Op::LSheet, 8.92F, 1, 5, 0, Z},
    {"sheet_length_0_div_0", "sheet length, 0 ÷ 0", Op::LSheet, 8.92F, 0, 5, 0, I},
    {"tube_length_no_wall", "tube length, no wall", Op::LTube, 8.92F, 1, 10, 0, Z},
    {"tube_length_wall_is_the_diameter", "tube length, wall is the diameter", Op::LTube, 8.92F, 1, 10, 10, Z},
    {"no_grade_length_faults", "no grade: length faults", Op::LBar, 0.0F, 1, 10, 0, Z},
    {"no_grade_tube_length_faults", "no grade: tube length faults", Op::LTube, 0.0F, 1, 10, 2, Z},
    {"32_bit_overflow_at_the_end", "32-bit overflow at the end", Op::WBar, 8.92F, 1e35, 1e5, 0, O},
    {"64_bit_overflow_in_L_times_k", "64-bit overflow in L × k", Op::WBar, 8.92F, 1.7e308, 1, 0, O},
    {"64_bit_overflow_in_D_times_x", "64-bit overflow in D × x", Op::WBar, 8.92F, big, big, 0, O},
    {"64_bit_overflow_in_D_times_y", "64-bit overflow in D × y", Op::WBar, 8.92F, 1, 1e160, 0, O},
    {"sheet_overflow", "sheet overflow", Op::WSheet, 8.92F, big, big, 1, O},
    {"tube_overflowing_square", "tube: overflowing square", Op::WTube, 8.92F, 1, 1e200, 1, O},
    {"tube_inf_times_0_after_an_overflow", "tube: ∞ × 0 after an overflow", Op::WTube, 8.92F, 1.7e308, 10, 0, O | I},
    {"tube_length_overflow_in_n", "tube length overflow in n", Op::LTube, 8.92F, 1e303, 10, 1, O},
    {"sheet_length_result_too_large_for_32_bits", "sheet length: result too large for 32 bits", Op::LSheet, 8.92F, 1e30, 1e-10, 1e-10, O},
    {"bar_length_divisor_overflows", "bar length: divisor overflows", Op::LBar, 8.92F, 1, 1e200, 0, O},
};

// Shared by the two suites built on FaultCase. ASSERT returns from this function only and not from
// the test that called it, so a caller must not add steps that rely on the fault being present.
void expectFault(const FaultCase& c) {
    const FormulaResult r = run(c.op, c.rho, c.a, c.b, c.c);
    ASSERT_FALSE(r.ok()) << c.what << " gave " << r.value();
    EXPECT_EQ(r.fault().bits(), c.expected) << c.what;
}

// A named function, unlike the lambdas of the other suites, because two instantiations use it.
std::string nameOfFault(const TestParamInfo<FaultCase>& info) { return info.param.name; }
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class FormulaFaultConditions : public TestWithParam<FaultCase> {};

// Checks which conditions are reported, whatever step raised them; the order of the tests inside a
// formula is the subject of FormulaFaultTests.
TEST_P(FormulaFaultConditions, AreTheRaisedOnes) { expectFault(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaFaultConditions, ValuesIn(faultCases),
                         nameOfFault);

// Pairs an input with the reason named for its fault. The reason is finer than the condition: a
// zero diameter, a missing wall and a cancelled section can all raise the same division by zero.
struct CauseCase {
    const char* name;  // the row's name in the test's name
    const char* what;
    Op op;
    float rho;
    double a, b, c;
    FaultCause expected;
};

// An overflow in the final quotient or its rounding is the result's; one in any step before it
// is a step's, however small the result would have been. A zero divisor is blamed on a zero
// factor when there is one, and otherwise on cancellation or underflow.
using C = FaultCause;
// Where several factors are zero, the rows fix which one is named: density comes before the
// dimensions, and thickness before width. Cancellation needs non-zero factors: at 1e17
// neighbouring doubles are 16 apart, so D − 2 rounds back to D and the section becomes 0.
// Underflow is similar: 1e-200 squared would be 1e-400, below the smallest double, so the divisor
// becomes 0. For the tube length's divisor, D = 1e154 and s = 1e153 leave a section of 3.6e307,
// and multiplying it by k, about 28, overflows.
const CauseCase causeCases[] = {
    {"bar_weight_beyond_32_bits", "bar weight beyond 32 bits", Op::WBar, 8.92F, 1e35, 1e5, 0, C::ResultOverflow},
    {"sheet_weight_beyond_32_bits", "sheet weight beyond 32 bits", Op::WSheet, 8.92F, 1e35, 1e5, 1e5, C::ResultOverflow},
    {"tube_weight_beyond_32_bits", "tube weight beyond 32 bits", Op::WTube, 8.92F, 1e39, 1e5, 1, C::ResultOverflow},
    {"bar_length_beyond_32_bits", "bar length beyond 32 bits", Op::LBar, 8.92F, 1e30, 1e-10, 0, C::ResultOverflow},
    {"bar_length_beyond_64_bits", "bar length beyond 64 bits", Op::LBar, 8.92F, 1e300, 1e-10, 0, C::ResultOverflow},
    {"sheet_length_beyond_32_bits", "sheet length beyond 32 bits", Op::LSheet, 8.92F, 1e30, 1e-10, 1e-10, C::ResultOverflow},
    {"tube_length_beyond_32_bits", "tube length beyond 32 bits", Op::LTube, 8.92F, 1e30, 1e-10, 1e-11, C::ResultOverflow},
    {"bar_weight_L_times_k", "bar weight, L × k", Op::WBar, 8.92F, 1.7e308, 1, 0, C::StepOverflow},
    {"bar_weight_D_times_x", "bar weight, D × x", Op::WBar, 8.92F, 1e300, 1e300, 0, C::StepOverflow},
    {"bar_weight_D_times_y", "bar weight, D × y", Op::WBar, 8.92F, 1, 1e160, 0, C::StepOverflow},
    {"sheet_weight_t_times_x", "sheet weight, t × x", Op::WSheet, 8.92F, 1e300, 1e300, 1, C::StepOverflow},
    {"tube_weight_D_squared", "tube weight, D²", Op::WTube, 8.92F, 1, 1e200, 1, C::StepOverflow},
    {"tube_weight_inf_times_0_after_L_times_k", "tube weight, ∞ × 0 after L × k", Op::WTube, 8.92F, 1.7e308, 10, 0, C::StepOverflow},
    // 1e303 kg of sheet 1e303 mm thick and 1 mm wide is 112 108 mm long, but M × 1000000
    // overflows.
    {"sheet_length_M_times_1000000", "sheet length, M × 1000000", Op::LSheet, 8.92F, 1e303, 1e303, 1, C::StepOverflow},
    {"tube_length_M_times_4000000", "tube length, M × 4000000", Op::LTube, 8.92F, 1e303, 10, 1, C::StepOverflow},
    {"bar_length_divisor", "bar length, divisor", Op::LBar, 8.92F, 1, 1e200, 0, C::StepOverflow},
    {"tube_length_divisor", "tube length, divisor", Op::LTube, 8.92F, 1, 1e154, 1e153, C::StepOverflow},
    {"bar_length_zero_diameter", "bar length, zero diameter", Op::LBar, 8.92F, 1, 0, 0, C::ZeroDiameter},
    {"bar_length_0_div_0", "bar length, 0 ÷ 0", Op::LBar, 8.92F, 0, 0, 0, C::ZeroDiameter},
    {"bar_length_no_grade", "bar length, no grade", Op::LBar, 0.0F, 1, 0, 0, C::ZeroDensity},
    {"sheet_length_zero_thickness", "sheet length, zero thickness", Op::LSheet, 8.92F, 1, 0, 0, C::ZeroThickness},
    {"sheet_length_zero_width", "sheet length, zero width", Op::LSheet, 8.92F, 1, 5, 0, C::ZeroWidth},
    {"sheet_length_no_grade", "sheet length, no grade", Op::LSheet, 0.0F, 1, 5, 0, C::ZeroDensity},
    {"tube_length_no_wall", "tube length, no wall", Op::LTube, 8.92F, 1, 10, 0, C::ZeroWall},
    {"tube_length_wall_is_the_diameter", "tube length, wall is the diameter", Op::LTube, 8.92F, 1, 10, 10, C::WallEqualsDiameter},
    {"tube_length_no_grade", "tube length, no grade", Op::LTube, 0.0F, 1, 1e17, 1, C::ZeroDensity},
    // D² − (D − 2)² is 4e17, yet D − 2 rounds to D.
    {"tube_length_thin_wall_cancels", "tube length, thin wall cancels", Op::LTube, 8.92F, 5, 1e17, 1, C::Cancellation},
    {"tube_length_thin_wall_cancels_0_div_0", "tube length, thin wall cancels, 0 ÷ 0", Op::LTube, 8.92F, 0, 1e17, 1, C::Cancellation},
    {"bar_length_D_squared_underflows", "bar length, D² underflows", Op::LBar, 8.92F, 5, 1e-200, 0, C::Underflow},
    {"sheet_length_t_times_w_underflows", "sheet length, t × w underflows", Op::LSheet, 8.92F, 5, 1e-200, 1e-200, C::Underflow},
    {"sheet_length_t_times_w_underflows_0_div_0", "sheet length, t × w underflows, 0 ÷ 0", Op::LSheet, 8.92F, 0, 1e-200, 1e-200, C::Underflow},
    {"tube_length_both_squares_underflow", "tube length, both squares underflow", Op::LTube, 8.92F, 5, 1e-170, 1e-171, C::Underflow},
    {"weight_no_fault_test_of_its_own", "weight, no fault test of its own", Op::WBar, 8.92F, 1000, 10, 0, C::None},
};

void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.what; }

class FormulaFaultCauses : public TestWithParam<CauseCase> {};

// Reads cause() on success as well as on failure: a result without a fault must report None.
TEST_P(FormulaFaultCauses, AreNamed) {
    const CauseCase& c = GetParam();
    const FormulaResult r = run(c.op, c.rho, c.a, c.b, c.c);
    // None marks a row that must succeed, so the expected cause also decides which way ok() has to
    // go.
    if (c.expected == FaultCause::None) {
        EXPECT_TRUE(r.ok()) << c.what;
    } else {
        ASSERT_FALSE(r.ok()) << c.what << " gave " << r.value();
    }
    // Compared as integers, so that a mismatch prints two plain numbers.
    EXPECT_EQ(static_cast<int>(r.cause()), static_cast<int>(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaFaultCauses, ValuesIn(causeCases),
                         [](const TestParamInfo<CauseCase>& info) { return std::string(info.param.name); });

// Each fault test stops the evaluation before a later step can add a condition: without the
// test the fault would carry the invalid operation of 0 × ∞, ∞ − ∞ or ∞ ÷ ∞ as well, or, for the
// last test, a 32-bit infinity would come out as a result.
const FaultCase stopCases[] = {
    {"bar_weight_test_after_L_times_k_L_times_k_overflows_then_D_equals_0", "bar weight, test after L × k: L × k overflows, then D = 0", Op::WBar, 8.92F, 1e308, 0, 0, O},
    {"bar_weight_D_times_x_overflows_no_later_step_can_add_a_condition", "bar weight, D × x overflows (no later step can add a condition)", Op::WBar, 8.92F, 1e10, 1e300, 0, O},
    {"bar_weight_last_test", "bar weight, last test", Op::WBar, 8.92F, 1e35, 1e5, 0, O},
    {"sheet_weight_test_after_L_times_then_t_equals_0", "sheet weight, test after L × ρ: then t = 0", Op::WSheet, 8.92F, 1.7e308, 0, 1, O},
    {"sheet_weight_test_after_t_times_x_then_w_equals_0", "sheet weight, test after t × x: then w = 0", Op::WSheet, 8.92F, 1e300, 1e300, 0, O},
    {"sheet_weight_last_test", "sheet weight, last test", Op::WSheet, 8.92F, 1e35, 1e5, 1e5, O},
    {"tube_weight_test_after_D_minus_2s_D_squared_overflowed_then_inf_minus_inf", "tube weight, test after D − 2s: D² overflowed, then ∞ − ∞", Op::WTube, 8.92F, 1, 1e200, 1, O},
    {"tube_weight_test_after_the_section_d_squared_overflows_then_L_equals_0", "tube weight, test after the section: d² overflows, then L = 0", Op::WTube, 8.92F, 0, 10, -1e200, O},
    {"tube_weight_last_test", "tube weight, last test", Op::WTube, 8.92F, 1e39, 1e5, 1, O},
    {"bar_length_test_after_M_times_4000000_then_inf_times_0_with_equals_0", "bar length, test after M × 4000000: then ∞ × 0 with ρ = 0", Op::LBar, 0.0F, 1e303, inf, 0, O},
    {"bar_length_test_after_D_times_k_then_inf_div_inf", "bar length, test after D × k: then ∞ ÷ ∞", Op::LBar, 8.92F, inf, 1e308, 0, O},
    {"bar_length_last_test", "bar length, last test", Op::LBar, 8.92F, 1e30, 1e-10, 0, O},
    {"sheet_length_test_after_M_times_1000000_then_inf_times_0_with_equals_0", "sheet length, test after M × 1000000: then ∞ × 0 with ρ = 0", Op::LSheet, 0.0F, 1e303, inf, 1, O},
    {"sheet_length_test_after_t_times_then_w_equals_0", "sheet length, test after t × ρ: then w = 0", Op::LSheet, 8.92F, 1, 1e308, 0, O},
    {"sheet_length_last_test", "sheet length, last test", Op::LSheet, 8.92F, 1e30, 1e-10, 1e-10, O},
    {"tube_length_test_after_M_times_4000000_then_inf_minus_inf", "tube length, test after M × 4000000: then ∞ − ∞", Op::LTube, 8.92F, 1e303, inf, inf, O},
    {"tube_length_test_after_D_minus_2s_D_squared_overflowed_then_inf_minus_inf", "tube length, test after D − 2s: D² overflowed, then ∞ − ∞", Op::LTube, 8.92F, 1, 1e200, 1, O},
    {"tube_length_test_after_D_minus_2s_s_s_overflowed_then_inf_times_0", "tube length, test after D − 2s: s + s overflowed, then ∞ × 0", Op::LTube, 0.0F, 1, 10, 1e308, O},
    {"tube_length_last_test", "tube length, last test", Op::LTube, 8.92F, 1e30, 1e-10, 1e-11, O},
};

// Takes FaultCase again but has its own suite, so that a failure here points to a moved or missing
// fault test and not to a wrong condition.
class FormulaFaultTests : public TestWithParam<FaultCase> {};

// The exact mask reveals the stopping point. In the first row L = 1e308 makes L × k infinite and D
// is 0: stopping there reports O, while going on to 0 × ∞ would report O | I. Moving a fault test
// past the next step, or merging two of them, therefore fails a row even though the input still
// faults.
TEST_P(FormulaFaultTests, StopTheEvaluationAtTheirStep) { expectFault(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaFaultTests, ValuesIn(stopCases), nameOfFault);

// Results too small for 32 bits are accepted as they round. The first is about 7e-56, far below
// the smallest subnormal float of about 1.4e-45, and becomes 0.
TEST(Formulas, UnderflowIsNotAFault) {
    const FormulaResult tiny = weightOfBar(8.92F, 1e-30, 1e-10);
    ASSERT_TRUE(tiny.ok());
    EXPECT_EQ(tiny.value(), 0.0F);
    // Here 1e-39 × 1e6 ÷ 1e6 returns to about 1e-39, under the smallest normal float of about
    // 1.18e-38 but still representable, so the result must stay subnormal and not be flushed to
    // zero.
    const FormulaResult subnormal = weightOfSheet(1.0F, 1e-39, 1, 1e6);
    ASSERT_TRUE(subnormal.ok());
    EXPECT_EQ(std::fpclassify(subnormal.value()), FP_SUBNORMAL);
}

}  // namespace
}  // namespace tirval
