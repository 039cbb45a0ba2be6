/*
 * Runs the weight and length formulas for bars, sheets and tubes over tables of arguments and pins
 * both outcomes of a FormulaResult, a value or a fault. One helper maps an operation and its
 * numbers to the matching call, so a single loop can serve all the shapes. Values are compared as
 * 32-bit patterns, faults as complete masks of floating-point conditions. The table loops check
 * ok() before they read the value or the fault.
 */
#include "core/formulas.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tirval {
namespace {

// Plain unsigned masks, so that a row can expect several conditions at once, as in O | I.
constexpr unsigned I = static_cast<unsigned>(FpCondition::InvalidOperation);
constexpr unsigned Z = static_cast<unsigned>(FpCondition::DivisionByZero);
constexpr unsigned O = static_cast<unsigned>(FpCondition::Overflow);

// Nine significant digits name a 32-bit value uniquely.
float f32(const char* nineDigits) { return std::strtof(nineDigits, nullptr); }

enum class Op { WBar, WSheet, WTube, LBar, LSheet, LTube };

// The meaning of a, b and c depends on op: a is the length for a weight and the weight for a
// length; b is the diameter, or a sheet's thickness; c is a tube's wall or a sheet's width. Bars
// ignore c.
FormulaResult run(Op op, float rho, double a, double b, double c) {
    switch (op) {
        case Op::WBar: return weightOfBar(rho, a, b);
        case Op::WSheet: return weightOfSheet(rho, a, b, c);
        case Op::WTube: return weightOfTube(rho, a, b, c);
        case Op::LBar: return lengthOfBar(rho, a, b);
        case Op::LSheet: return lengthOfSheet(rho, a, b, c);
        case Op::LTube: return lengthOfTube(rho, a, b, c);
    }
    // Reached only if op holds none of the enumerators; the function still has to return
    // something.
    return FormulaResult::failure(ArithmeticFault(I));
}

struct ValueCase {
    const char* what;
    Op op;
    float rho;
    double a, b, c;
    const char* expected;  // nine significant digits
};

TEST(Formulas, GiveBitExactResults) {
    // The tube rows fit a section of D² − (D − 2w)², with no check on the wall. For D = 10, w = 7
    // gives 100 − 16 = 84, or 0.84 of the bar's 0.700567901; w = 12 gives 100 − 196 = −96, hence a
    // negative weight; w = 10 gives 0.
    const ValueCase cases[] = {
        {"bar weight", Op::WBar, 8.92F, 1000, 10, 0, "0.700567901"},
        {"sheet weight", Op::WSheet, 2.71F, 2000, 2, 1000, "10.8400002"},
        {"tube weight", Op::WTube, 4.505F, 1000, 50, 5, "3.18436384"},
        {"bar length", Op::LBar, 8.92F, 1, 10, 0, "1427.41345"},
        {"sheet length", Op::LSheet, 2.71F, 10.84, 2, 1000, "2000"},
        {"tube length", Op::LTube, 4.505F, 3, 50, 5, "942.103394"},
        {"tube with wall half the diameter is a bar", Op::WTube, 8.92F, 1000, 10, 5, "0.700567901"},
        {"wall over half the diameter", Op::WTube, 8.92F, 1000, 10, 7, "0.588477015"},
        {"wall over half the diameter, length", Op::LTube, 8.92F, 1, 10, 7, "1699.30164"},
        {"wall thicker than the diameter", Op::WTube, 8.92F, 1000, 10, 12, "-0.672545195"},
        {"wall thicker than the diameter, length", Op::LTube, 8.92F, 1, 10, 12, "-1486.88892"},
        {"negative length", Op::WBar, 8.92F, -1000, 10, 0, "-0.700567901"},
        {"zero diameter weighs nothing", Op::WBar, 8.92F, 1000, 0, 0, "0"},
        {"zero weight is zero length", Op::LBar, 8.92F, 0, 10, 0, "0"},
        {"tube without a wall", Op::WTube, 8.92F, 1000, 10, 0, "0"},
        {"tube whose wall is the diameter", Op::WTube, 8.92F, 1000, 10, 10, "0"},
        {"no grade: weight is zero", Op::WSheet, 0.0F, 1000, 2, 3, "0"},
        {"large but within 32 bits", Op::WBar, 8.92F, 1e30, 1e5, 0, "7.00567896e34"},
        {"length of 1000 kg", Op::LBar, 8.92F, 1000, 10, 0, "1427413.38"},
        {"aluminium grade", Op::WBar, 2.71F, 1000, 10, 0, "0.212840691"},
    };
    for (const ValueCase& c : cases) {
        const FormulaResult r = run(c.op, c.rho, c.a, c.b, c.c);
        ASSERT_TRUE(r.ok()) << c.what;
        // Bits also tell 0 from −0, which == would not, so the "0" rows demand a positive zero.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r.value()), std::bit_cast<std::uint32_t>(f32(c.expected)))
            << c.what << ": " << r.value();
    }
}

TEST(Formulas, UseTheirOwnCircleConstant) {
    // With the true π the bar would weigh 0.700575173.
    EXPECT_NE(weightOfBar(8.92F, 1000, 10).value(), f32("0.700575173"));
}

TEST(Formulas, SameDensityGivesSameResults) {
    for (Op op : {Op::WBar, Op::WSheet, Op::WTube, Op::LBar, Op::LSheet, Op::LTube}) {
        // Repeats a call with identical arguments, so a result that depended on state left by the
        // call before would differ.
        EXPECT_EQ(run(op, 2.8F, 123.5, 17.25, 3.5).value(), run(op, 2.8F, 123.5, 17.25, 3.5).value());
    }
}

struct FaultCase {
    const char* what;
    Op op;
    float rho;
    double a, b, c;
    unsigned expected;
};

TEST(Formulas, FaultWithTheRaisedConditions) {
    const double big = 1e300;
    // Conditions from intermediate steps must survive to the end. In the last row the divisor
    // overflows to infinity and 1 ÷ ∞ would be a harmless-looking 0, yet O is expected. A length
    // of 1e35 with diameter 1e5 weighs about 7e39, fine in 64 bits but beyond the 32-bit limit of
    // about 3.4e38.
    const FaultCase cases[] = {
        {"bar length, zero diameter", Op::LBar, 8.92F, 1, 0, 0, Z},
        {"bar length, 0 ÷ 0", Op::LBar, 8.92F, 0, 0, 0, I},
        {"sheet length, zero thickness", Op::LSheet, 8.92F, 1, 0, 5, Z},
        {"sheet length, zero width", Op::LSheet, 8.92F, 1, 5, 0, Z},
        {"sheet length, 0 ÷ 0", Op::LSheet, 8.92F, 0, 5, 0, I},
        {"tube length, no wall", Op::LTube, 8.92F, 1, 10, 0, Z},
        {"tube length, wall is the diameter", Op::LTube, 8.92F, 1, 10, 10, Z},
        {"no grade: length faults", Op::LBar, 0.0F, 1, 10, 0, Z},
        {"no grade: tube length faults", Op::LTube, 0.0F, 1, 10, 2, Z},
        {"32-bit overflow at the end", Op::WBar, 8.92F, 1e35, 1e5, 0, O},
        {"64-bit overflow in L × k", Op::WBar, 8.92F, 1.7e308, 1, 0, O},
        {"64-bit overflow in D × x", Op::WBar, 8.92F, big, big, 0, O},
        {"64-bit overflow in D × y", Op::WBar, 8.92F, 1, 1e160, 0, O},
        {"sheet overflow", Op::WSheet, 8.92F, big, big, 1, O},
        {"tube: overflowing square", Op::WTube, 8.92F, 1, 1e200, 1, O},
        {"tube: ∞ × 0 after an overflow", Op::WTube, 8.92F, 1.7e308, 10, 0, O | I},
        {"tube length overflow in n", Op::LTube, 8.92F, 1e303, 10, 1, O},
        {"sheet length: result too large for 32 bits", Op::LSheet, 8.92F, 1e30, 1e-10, 1e-10, O},
        {"bar length: divisor overflows", Op::LBar, 8.92F, 1, 1e200, 0, O},
    };
    for (const FaultCase& c : cases) {
        const FormulaResult r = run(c.op, c.rho, c.a, c.b, c.c);
        ASSERT_FALSE(r.ok()) << c.what << " gave " << r.value();
        EXPECT_EQ(r.fault().bits(), c.expected) << c.what;
    }
}

TEST(Formulas, UnderflowIsNotAFault) {
    // About 7e-56, far below the smallest 32-bit subnormal (about 1.4e-45), so it rounds to zero
    // and still counts as a success.
    const FormulaResult tiny = weightOfBar(8.92F, 1e-30, 1e-10);
    ASSERT_TRUE(tiny.ok());
    EXPECT_EQ(tiny.value(), 0.0F);
    const FormulaResult subnormal = weightOfSheet(1.0F, 1e-39, 1, 1e6);
    ASSERT_TRUE(subnormal.ok());
    // The result, about 1e-39, lies under the smallest normal float (about 1.18e-38); flushing it
    // to zero would classify as FP_ZERO and fail here.
    EXPECT_EQ(std::fpclassify(subnormal.value()), FP_SUBNORMAL);
}

}  // namespace
}  // namespace tirval
