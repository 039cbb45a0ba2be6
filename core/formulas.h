// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tirval {

// The IEEE 754 conditions that end a formula without a result.
enum class FpCondition : std::uint8_t {
    InvalidOperation = 1U << 0,
    DivisionByZero = 1U << 1,
    Overflow = 1U << 2,
};

// The failure of a formula: the set of conditions raised before the fault test that stopped it.
class ArithmeticFault {
public:
    constexpr ArithmeticFault() = default;
    constexpr explicit ArithmeticFault(unsigned conditions) : bits_(conditions & 7U) {}

    [[nodiscard]] constexpr bool has(FpCondition c) const {
        return (bits_ & static_cast<unsigned>(c)) != 0;
    }
    [[nodiscard]] constexpr unsigned bits() const { return bits_; }
    [[nodiscard]] constexpr bool empty() const { return bits_ == 0; }
    friend constexpr bool operator==(ArithmeticFault, ArithmeticFault) = default;

private:
    unsigned bits_ = 0;
};

// What made a formula fail, beyond the conditions raised: where an overflow arose, or why the
// divisor of a length is zero. An overflow is named before a zero divisor.
enum class FaultCause : std::uint8_t {
    None,                // neither (an invalid operation out of non-finite inputs)
    ResultOverflow,      // the result itself lies beyond the 32-bit range: the final quotient or
                         // its rounding to 32 bits overflowed, every step before it was finite
    StepOverflow,        // a step before the final quotient went beyond the 64-bit range, so the
                         // numbers are too large to compute with, whatever the result would be
    ZeroDensity,         // the divisor is zero because one of its factors is: the density,
    ZeroDiameter,        // the diameter of a bar,
    ZeroThickness,       // the thickness of a sheet,
    ZeroWidth,           // its width,
    ZeroWall,            // the wall of a tube,
    WallEqualsDiameter,  // or the tube's section, whose wall is as thick as the diameter
    Cancellation,        // a tube's section D² − (D − 2s)², which is not zero, came out zero:
                         // its two squares rounded to the same 64-bit value
    Underflow,           // a product of non-zero factors was too small for 64 bits and became 0
};

// Either a 32-bit result or the fault that prevented it, with its cause.
class FormulaResult {
public:
    static constexpr FormulaResult success(float v) {
        return FormulaResult(v, ArithmeticFault{}, FaultCause::None);
    }
    static constexpr FormulaResult failure(ArithmeticFault f, FaultCause c = FaultCause::None) {
        return FormulaResult(0.0F, f, c);
    }

    [[nodiscard]] constexpr bool ok() const { return fault_.empty(); }
    [[nodiscard]] constexpr float value() const { return value_; }
    [[nodiscard]] constexpr ArithmeticFault fault() const { return fault_; }
    [[nodiscard]] constexpr FaultCause cause() const { return cause_; }

private:
    constexpr FormulaResult(float v, ArithmeticFault f, FaultCause c) : value_(v), fault_(f), cause_(c) {}
    float value_;
    ArithmeticFault fault_;
    FaultCause cause_;
};

// Weight in kg from length L and the section, in mm; density rho in g/cm³.
FormulaResult weightOfBar(float rho, double L, double D);
FormulaResult weightOfSheet(float rho, double L, double t, double w);
FormulaResult weightOfTube(float rho, double L, double D, double s);

// Length in mm from weight M in kg and the section, in mm; density rho in g/cm³.
FormulaResult lengthOfBar(float rho, double M, double D);
FormulaResult lengthOfSheet(float rho, double M, double t, double w);
FormulaResult lengthOfTube(float rho, double M, double D, double s);

}  // namespace tirval
