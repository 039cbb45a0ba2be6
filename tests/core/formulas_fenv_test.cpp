// SPDX-License-Identifier: MIT
// Checks the formulas' fault detection against the processor's own IEEE flags. This file is
// compiled without optimisation and every step goes through a volatile, so the flags read here
// belong to exactly the steps before each test.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>

#include "core/formulas.h"

namespace tirval {
namespace {

// Works the six formulas a second time, one volatile step after another, and reads the processor's
// exception flags at fixed points to learn which faults to expect. The test draws operands with
// pick, runs each hw function beside the formula of the same name, and brings both answers to the
// form of an Outcome for comparison. The flags are sticky state shared by the whole thread, so
// each hw function clears them before its first step. Underflow and inexact results are not
// watched.
constexpr int watched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Translates the flags raised since the last clear into FpCondition bits, so the mask compares
// directly with a fault's bits().
unsigned conditions() {
    const int f = std::fetestexcept(watched);
    return ((f & FE_INVALID) ? static_cast<unsigned>(FpCondition::InvalidOperation) : 0U) |
           ((f & FE_DIVBYZERO) ? static_cast<unsigned>(FpCondition::DivisionByZero) : 0U) |
           ((f & FE_OVERFLOW) ? static_cast<unsigned>(FpCondition::Overflow) : 0U);
}

// Holds either a non-zero fault with bits at 0, or a fault of 0 with the bit pattern of the 32-bit
// result.
struct Outcome {
    unsigned fault;
    std::uint32_t bits;
};

// A macro, because it has to return from the function that uses it. Leaving at the first raised
// flag keeps later steps from adding conditions of their own, such as the invalid operation of 0 ×
// ∞.
#define TEST_POINT \
    if (conditions() != 0) return Outcome{conditions(), 0}

Outcome hwWeightBar(float rho, double LIn, double DIn) {
    volatile double L = LIn;
    volatile double D = DIn;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double k = static_cast<double>(rho) * 3.14156;
    volatile double x = L * k;
    TEST_POINT;
    volatile double y = D * x;
    TEST_POINT;
    volatile double z = D * y;
    volatile double q = z / 4000000.0;
    // Narrowing can overflow where the 64-bit steps did not: a quotient of 7e39 fits a double but
    // not a float, so the last test has to follow this line.
    volatile float r = static_cast<float>(q);
    TEST_POINT;
    return {0, std::bit_cast<std::uint32_t>(static_cast<float>(r))};
}

Outcome hwWeightSheet(float rho, double LIn, double tIn, double wIn) {
    volatile double L = LIn;
    volatile double t = tIn;
    volatile double w = wIn;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double x = L * static_cast<double>(rho);
    TEST_POINT;
    volatile double y = t * x;
    TEST_POINT;
    volatile double z = w * y;
    volatile double q = z / 1000000.0;
    volatile float r = static_cast<float>(q);
    TEST_POINT;
    return {0, std::bit_cast<std::uint32_t>(static_cast<float>(r))};
}

Outcome hwWeightTube(float rho, double LIn, double DIn, double sIn) {
    volatile double L = LIn;
    volatile double D = DIn;
    volatile double s = sIn;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double p = D * D;
    volatile double ss = s + s;
    volatile double d = D - ss;
    // Tested before d is squared: with D = 1e200 both squares are infinite, and p − d2 would add
    // an invalid operation to the overflow.
    TEST_POINT;
    volatile double d2 = d * d;
    volatile double a = p - d2;
    TEST_POINT;
    volatile double k = static_cast<double>(rho) * 3.14156;
    volatile double x = L * k;
    // No test stands between L × k and this product. With L = 1.7e308 and s = 0 it is ∞ × 0, and
    // the fault carries overflow and invalid operation together.
    volatile double z = x * a;
    volatile double q = z / 4000000.0;
    volatile float r = static_cast<float>(q);
    TEST_POINT;
    return {0, std::bit_cast<std::uint32_t>(static_cast<float>(r))};
}

Outcome hwLengthBar(float rho, double MIn, double DIn) {
    volatile double M = MIn;
    volatile double D = DIn;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double n = M * 4000000.0;
    TEST_POINT;
    volatile double k = static_cast<double>(rho) * 3.14156;
    volatile double b = D * k;
    TEST_POINT;
    volatile double c = D * b;
    // A zero divisor raises division by zero when n is not zero, and invalid operation for 0 ÷ 0.
    volatile double q = n / c;
    volatile float r = static_cast<float>(q);
    TEST_POINT;
    return {0, std::bit_cast<std::uint32_t>(static_cast<float>(r))};
}

Outcome hwLengthSheet(float rho, double MIn, double tIn, double wIn) {
    volatile double M = MIn;
    volatile double t = tIn;
    volatile double w = wIn;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double n = M * 1000000.0;
    TEST_POINT;
    volatile double b = t * static_cast<double>(rho);
    TEST_POINT;
    volatile double c = w * b;
    volatile double q = n / c;
    volatile float r = static_cast<float>(q);
    TEST_POINT;
    return {0, std::bit_cast<std::uint32_t>(static_cast<float>(r))};
}

Outcome hwLengthTube(float rho, double MIn, double DIn, double sIn) {
    volatile double M = MIn;
    volatile double D = DIn;
    volatile double s = sIn;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double n = M * 4000000.0;
    TEST_POINT;
    volatile double p = D * D;
    volatile double ss = s + s;
    volatile double d = D - ss;
    TEST_POINT;
    volatile double d2 = d * d;
    volatile double a = p - d2;
    // Unlike the tube's weight, no test follows the section here, so an overflow in d2 runs on
    // into the divisor; with zero density it picks up an invalid operation too.
    volatile double k = static_cast<double>(rho) * 3.14156;
    volatile double c = a * k;
    volatile double q = n / c;
    volatile float r = static_cast<float>(q);
    TEST_POINT;
    return {0, std::bit_cast<std::uint32_t>(static_cast<float>(r))};
}

// Sets bits to 0 on a fault, as TEST_POINT does, so that faulted outcomes compare equal.
Outcome of(const FormulaResult& r) {
    return r.ok() ? Outcome{0, std::bit_cast<std::uint32_t>(r.value())} : Outcome{r.fault().bits(), 0};
}

// Inputs that reach every kind of condition: zeros, infinities, NaN, overflowing magnitudes.
double pick(std::mt19937_64& rng) {
    // A quiet NaN or an infinity raises no flag merely by being an operand, so such inputs can
    // also end in a result without a fault.
    static const double specials[] = {0.0, -0.0, 1.0, -1.0, 2.0, 5.0, 10.0, 1e-300, 1e150, 1e200,
                                      1.7e308, -1.7e308, 1e38, 1e-38,
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN()};
    // Draws 0 to 34. The 17 values below the table's size pick a special, the other 18 an ordinary
    // number, so slightly under half the operands are specials.
    std::uniform_int_distribution<int> which(0, 2 * static_cast<int>(std::size(specials)));
    const int i = which(rng);
    if (i < static_cast<int>(std::size(specials))) return specials[i];
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-60, 60);
    return std::ldexp(mantissa(rng), exponent(rng));
}

TEST(FormulaFaults, MatchTheProcessorFlags) {
    std::mt19937_64 rng(20261218);
    const float densities[] = {0.0F, 8.92F, 2.71F, 4.707F};
    const char* const names[] = {"weightOfBar",  "weightOfSheet",  "weightOfTube",
                                 "lengthOfBar",  "lengthOfSheet",  "lengthOfTube"};
    for (int i = 0; i < 200000; ++i) {
        const float rho = densities[i % 4];
        const double a = pick(rng), b = pick(rng), c = pick(rng);
        // The two arrays and names share one order, since the loop below pairs them by index.
        const Outcome expected[] = {hwWeightBar(rho, a, b),       hwWeightSheet(rho, a, b, c),
                                    hwWeightTube(rho, a, b, c),   hwLengthBar(rho, a, b),
                                    hwLengthSheet(rho, a, b, c),  hwLengthTube(rho, a, b, c)};
        const Outcome actual[] = {of(weightOfBar(rho, a, b)),      of(weightOfSheet(rho, a, b, c)),
                                  of(weightOfTube(rho, a, b, c)),  of(lengthOfBar(rho, a, b)),
                                  of(lengthOfSheet(rho, a, b, c)), of(lengthOfTube(rho, a, b, c))};
        for (std::size_t f = 0; f < std::size(names); ++f) {
            // Faults are compared first; once they agree and are not zero, both bits are 0, so the
            // second check matters only for results.
            ASSERT_EQ(actual[f].fault, expected[f].fault)
                << names[f] << " rho=" << rho << " a=" << a << " b=" << b << " c=" << c;
            ASSERT_EQ(actual[f].bits, expected[f].bits)
                << names[f] << " rho=" << rho << " a=" << a << " b=" << b << " c=" << c;
        }
    }
}

}  // namespace
}  // namespace tirval
