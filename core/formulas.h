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

// Either a 32-bit result or the fault that prevented it.
class FormulaResult {
public:
    static constexpr FormulaResult success(float v) { return FormulaResult(v, ArithmeticFault{}); }
    static constexpr FormulaResult failure(ArithmeticFault f) { return FormulaResult(0.0F, f); }

    [[nodiscard]] constexpr bool ok() const { return fault_.empty(); }
    [[nodiscard]] constexpr float value() const { return value_; }
    [[nodiscard]] constexpr ArithmeticFault fault() const { return fault_; }

private:
    constexpr FormulaResult(float v, ArithmeticFault f) : value_(v), fault_(f) {}
    float value_;
    ArithmeticFault fault_;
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
