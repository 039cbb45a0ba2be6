// SPDX-License-Identifier: MIT
#include "core/formulas.h"

#include <cmath>
#include <initializer_list>
#include <utility>

// Every step is one rounded 64-bit operation in the written order and grouping; this file is
// compiled without contraction into fused multiply-adds so that no two steps merge.
//
// The IEEE conditions are derived from each step's operands and result rather than read from
// the floating-point environment: the optimiser may reorder, fold or hoist arithmetic across
// fetestexcept(), but it cannot change the values, so these checks hold at every level.

namespace tirval {
namespace {

// 3.14156, not 3.14159, on purpose: it is the calculator's own circle constant, and its results
// (0,7005679 kg for a 1000 mm bar of 10 mm in М1) are the ones users know.
constexpr double circleConstant = 3.14156;
constexpr double circularScale = 4000000.0;
constexpr double flatScale = 1000000.0;
constexpr double squareExponent = 2.0;

constexpr unsigned invalid = static_cast<unsigned>(FpCondition::InvalidOperation);
constexpr unsigned divByZero = static_cast<unsigned>(FpCondition::DivisionByZero);
constexpr unsigned overflow = static_cast<unsigned>(FpCondition::Overflow);

// One evaluation: the arithmetic steps with the conditions they raise, accumulated.
class Evaluation {
public:
    double mul(double a, double b) {
        const double r = a * b;
        classify(a, b, r);
        return r;
    }
    double sub(double a, double b) {
        const double r = a - b;
        classify(a, b, r);
        return r;
    }
    double add(double a, double b) {
        const double r = a + b;
        classify(a, b, r);
        return r;
    }
    double div(double a, double b) {
        const double r = a / b;
        if (std::isnan(r)) {
            if (!std::isnan(a) && !std::isnan(b)) {
                raised_ |= invalid;  // 0 ÷ 0 or ∞ ÷ ∞
            }
        } else if (std::isinf(r) && std::isfinite(a)) {
            if (b == 0.0) {
                raised_ |= divByZero;
            } else {
                raiseOverflow();
            }
        }
        return r;
    }
    // The final quotient, the result before its rounding to 32 bits: an overflow from here on
    // is the result's own, one before it a step's.
    double quotient(double a, double b) {
        atResult_ = true;
        return div(a, b);
    }
    // The power function for this exponent. A correctly rounded power with exponent 2 is exactly
    // the rounded product x × x, which is what this returns; any other exponent is not used.
    double power(double x, double exponent) {
        static_assert(squareExponent == 2.0);
        (void)exponent;
        return mul(x, x);
    }
    float toSingle(double q) {
        const auto r = static_cast<float>(q);
        if (std::isinf(r) && std::isfinite(q)) {
            raiseOverflow();
        }
        return r;
    }
    // The fault test: true when any of the three conditions has been raised so far.
    [[nodiscard]] bool faulted() const { return raised_ != 0; }
    // The fault so far. An overflow is its cause if one was raised; otherwise the given cause of
    // a zero divisor.
    [[nodiscard]] FormulaResult fault(FaultCause zeroDivisor = FaultCause::None) const {
        FaultCause cause = zeroDivisor;
        if ((raised_ & overflow) != 0) {
            cause = stepOverflowed_ ? FaultCause::StepOverflow : FaultCause::ResultOverflow;
        }
        return FormulaResult::failure(ArithmeticFault(raised_), cause);
    }

private:
    // Shared by ×, + and −: NaN out of non-NaN operands is invalid (0 × ∞, ∞ − ∞); an infinity out
    // of finite operands is an overflow.
    void classify(double a, double b, double r) {
        if (std::isnan(r)) {
            if (!std::isnan(a) && !std::isnan(b)) {
                raised_ |= invalid;
            }
        } else if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) {
            raiseOverflow();
        }
    }
    void raiseOverflow() {
        raised_ |= overflow;
        if (!atResult_) {
            stepOverflowed_ = true;
        }
    }

    unsigned raised_ = 0;
    bool atResult_ = false;        // the final quotient has been reached
    bool stepOverflowed_ = false;  // a step before it overflowed
};

// Why a divisor, a product of the given factors, is zero: the first factor that is zero, or
// else an underflow of the product. None when it is not zero.
FaultCause zeroProduct(double product, std::initializer_list<std::pair<double, FaultCause>> factors) {
    if (product != 0.0) return FaultCause::None;
    for (const auto& [factor, cause] : factors) {
        if (factor == 0.0) return cause;
    }
    return FaultCause::Underflow;
}

// Why the divisor c = a × ρ × π of a tube's length is zero, a = p − (D − 2s)² being its section
// and p = D². The true section 4s(D − s) is zero only for a wall of 0 or of the whole diameter;
// otherwise either the two squares rounded to the same value (cancellation) or both, or the
// product, fell below the smallest 64-bit number (underflow).
FaultCause zeroTubeDivisor(float rho, double D, double s, double p, double a, double c) {
    if (c != 0.0) return FaultCause::None;
    if (rho == 0.0F) return FaultCause::ZeroDensity;
    if (s == 0.0) return FaultCause::ZeroWall;
    if (s == D) return FaultCause::WallEqualsDiameter;
    if (a == 0.0 && p != 0.0) return FaultCause::Cancellation;
    return FaultCause::Underflow;
}

}  // namespace

FormulaResult weightOfBar(float rho, double L, double D) {
    Evaluation e;
    const double k = e.mul(static_cast<double>(rho), circleConstant);
    const double x = e.mul(L, k);
    if (e.faulted()) return e.fault();
    const double y = e.mul(D, x);
    if (e.faulted()) return e.fault();
    const double z = e.mul(D, y);
    const double q = e.quotient(z, circularScale);
    const float result = e.toSingle(q);
    if (e.faulted()) return e.fault();
    return FormulaResult::success(result);
}

FormulaResult weightOfSheet(float rho, double L, double t, double w) {
    Evaluation e;
    const double x = e.mul(L, static_cast<double>(rho));
    if (e.faulted()) return e.fault();
    const double y = e.mul(t, x);
    if (e.faulted()) return e.fault();
    const double z = e.mul(w, y);
    const double q = e.quotient(z, flatScale);
    const float result = e.toSingle(q);
    if (e.faulted()) return e.fault();
    return FormulaResult::success(result);
}

FormulaResult weightOfTube(float rho, double L, double D, double s) {
    Evaluation e;
    const double p = e.power(D, squareExponent);
    const double d = e.sub(D, e.add(s, s));
    if (e.faulted()) return e.fault();
    const double a = e.sub(p, e.power(d, squareExponent));
    if (e.faulted()) return e.fault();
    const double k = e.mul(static_cast<double>(rho), circleConstant);
    const double x = e.mul(L, k);
    const double z = e.mul(x, a);
    const double q = e.quotient(z, circularScale);
    const float result = e.toSingle(q);
    if (e.faulted()) return e.fault();
    return FormulaResult::success(result);
}

FormulaResult lengthOfBar(float rho, double M, double D) {
    Evaluation e;
    const double n = e.mul(M, circularScale);
    if (e.faulted()) return e.fault();
    const double k = e.mul(static_cast<double>(rho), circleConstant);
    const double b = e.mul(D, k);
    if (e.faulted()) return e.fault();
    const double c = e.mul(D, b);
    const double q = e.quotient(n, c);
    const float result = e.toSingle(q);
    if (e.faulted()) {
        return e.fault(zeroProduct(c, {{rho, FaultCause::ZeroDensity}, {D, FaultCause::ZeroDiameter}}));
    }
    return FormulaResult::success(result);
}

FormulaResult lengthOfSheet(float rho, double M, double t, double w) {
    Evaluation e;
    const double n = e.mul(M, flatScale);
    if (e.faulted()) return e.fault();
    const double b = e.mul(t, static_cast<double>(rho));
    if (e.faulted()) return e.fault();
    const double c = e.mul(w, b);
    const double q = e.quotient(n, c);
    const float result = e.toSingle(q);
    if (e.faulted()) {
        return e.fault(zeroProduct(c, {{rho, FaultCause::ZeroDensity},
                                       {t, FaultCause::ZeroThickness},
                                       {w, FaultCause::ZeroWidth}}));
    }
    return FormulaResult::success(result);
}

FormulaResult lengthOfTube(float rho, double M, double D, double s) {
    Evaluation e;
    const double n = e.mul(M, circularScale);
    if (e.faulted()) return e.fault();
    const double p = e.power(D, squareExponent);
    const double d = e.sub(D, e.add(s, s));
    if (e.faulted()) return e.fault();
    const double a = e.sub(p, e.power(d, squareExponent));
    const double k = e.mul(static_cast<double>(rho), circleConstant);
    const double c = e.mul(a, k);
    const double q = e.quotient(n, c);
    const float result = e.toSingle(q);
    if (e.faulted()) return e.fault(zeroTubeDivisor(rho, D, s, p, a, c));
    return FormulaResult::success(result);
}

}  // namespace tirval
