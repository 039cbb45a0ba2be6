// SPDX-License-Identifier: MIT
#include "ui/calculate.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <string_view>

#include "core/formulas.h"
#include "core/metal_grades.h"
#include "platform/number_text.h"

namespace tirval {
namespace {

// Leaves the press at the first failure; caught once, in calculate().
struct PressFailed {
    HandlerFailure failure;
};

[[noreturn]] void failOnControl(std::string_view name, Status status) {
    throw PressFailed{HandlerFailure::controlFailed(name, status)};
}

bool isSelected(Controls& window, std::string_view name) {
    std::int16_t value = 0;
    if (const Status st = window.optionValue(name, value); st < 0) failOnControl(name, st);
    return value == optionSelected;
}

std::string readText(Controls& window, std::string_view name) {
    std::string out;
    if (const Status st = window.text(name, out); st < 0) failOnControl(name, st);
    return out;
}

// One text a branch reads, named by its box. For a bar or a tube T2 is read twice, once for
// each use of the diameter; T2again is the second read.
enum class Read { T1, T2, T2again, T3 };
using enum Read;

constexpr std::size_t slot(Read r) { return static_cast<std::size_t>(r); }

constexpr std::string_view boxOf(Read r) {
    switch (r) {
        case T1: return "T1";
        case T2:
        case T2again: return "T2";
        case T3: return "T3";
    }
    return {};
}

// Up to four reads, in order.
class Reads {
public:
    constexpr Reads(std::initializer_list<Read> reads) {
        for (const Read r : reads) items_[count_++] = r;
    }
    constexpr const Read* begin() const { return items_.data(); }
    constexpr const Read* end() const { return items_.data() + count_; }

private:
    std::array<Read, 4> items_{};
    std::size_t count_ = 0;
};

// The numbers converted from a branch's texts, by read.
class Numbers {
public:
    double& operator[](Read r) { return values_[slot(r)]; }
    double operator[](Read r) const { return values_[slot(r)]; }

private:
    std::array<double, 4> values_{};
};

using Formula = FormulaResult (*)(float rho, const Numbers& n);

// One branch: the texts it reads, in order; the order in which it converts them, which decides
// which of several bad boxes is reported (all conversions come before the formula); the formula,
// which takes the numbers after the density.
struct Branch {
    CalcMode mode;
    ProfileShape shape;
    Reads reads;
    Reads conversions;
    Formula formula;
};

// The six branches. Each row: mode and shape; the texts read, in order; the order in which they
// are converted; the formula. In the Weight branches T1 is read first; in the Length branches it
// is read last but converted first. Both reads of T2 give the same number D, which the formula
// takes once.
constexpr Branch branches[] = {
    {CalcMode::Weight, ProfileShape::Bar, {T1, T2, T2again}, {T1, T2, T2again},
     [](float rho, const Numbers& n) { return weightOfBar(rho, n[T1], n[T2]); }},
    {CalcMode::Weight, ProfileShape::Sheet, {T1, T2, T3}, {T1, T2, T3},
     [](float rho, const Numbers& n) { return weightOfSheet(rho, n[T1], n[T2], n[T3]); }},
    {CalcMode::Weight, ProfileShape::Tube, {T1, T2, T2again, T3}, {T2, T2again, T3, T1},
     [](float rho, const Numbers& n) { return weightOfTube(rho, n[T1], n[T2], n[T3]); }},
    {CalcMode::Length, ProfileShape::Bar, {T2, T2again, T1}, {T1, T2, T2again},
     [](float rho, const Numbers& n) { return lengthOfBar(rho, n[T1], n[T2]); }},
    {CalcMode::Length, ProfileShape::Sheet, {T2, T3, T1}, {T1, T2, T3},
     [](float rho, const Numbers& n) { return lengthOfSheet(rho, n[T1], n[T2], n[T3]); }},
    {CalcMode::Length, ProfileShape::Tube, {T2, T2again, T3, T1}, {T1, T2, T2again, T3},
     [](float rho, const Numbers& n) { return lengthOfTube(rho, n[T1], n[T2], n[T3]); }},
};

constexpr bool everyModeAndShapeHasOneBranch() {
    for (const CalcMode mode : {CalcMode::Weight, CalcMode::Length}) {
        for (const ProfileShape shape : {ProfileShape::Bar, ProfileShape::Sheet, ProfileShape::Tube}) {
            int count = 0;
            for (const Branch& b : branches) count += b.mode == mode && b.shape == shape ? 1 : 0;
            if (count != 1) return false;
        }
    }
    return true;
}
static_assert(everyModeAndShapeHasOneBranch());

const Branch& branchFor(CalcMode mode, ProfileShape shape) {
    for (const Branch& b : branches) {
        if (b.mode == mode && b.shape == shape) return b;
    }
    return branches[0];  // not reached
}

// The box to correct when one input alone made a length's divisor zero; none otherwise.
std::string_view boxToCorrect(FaultCause cause) {
    switch (cause) {
        case FaultCause::ZeroDiameter:
        case FaultCause::ZeroThickness: return "T2";
        case FaultCause::ZeroWidth:
        case FaultCause::ZeroWall:
        case FaultCause::WallEqualsDiameter: return "T3";
        case FaultCause::None:
        case FaultCause::ResultOverflow:
        case FaultCause::StepOverflow:
        case FaultCause::ZeroDensity:
        case FaultCause::Cancellation:
        case FaultCause::Underflow: break;
    }
    return {};
}

// Reads the branch's texts, converts them, computes, and writes the result's text into T4: the
// last action, made only when the formula has given a result.
void calculateBranch(Controls& window, const Branch& branch, float rho) {
    std::array<std::string, 4> texts;
    for (const Read r : branch.reads) texts[slot(r)] = readText(window, boxOf(r));
    Numbers numbers;
    for (const Read r : branch.conversions) {
        const TextNumber number = textToNumber(texts[slot(r)]);
        if (!number.ok()) {
            throw PressFailed{HandlerFailure::notANumber(branch.mode, branch.shape, boxOf(r), number.error)};
        }
        numbers[r] = number.value;
    }
    const FormulaResult result = branch.formula(rho, numbers);
    if (!result.ok()) {
        throw PressFailed{HandlerFailure::arithmetic(branch.mode, branch.shape, result.fault(),
                                                     result.cause(), boxToCorrect(result.cause()))};
    }
    // A negative size times a zero one gives −0, which to a person is a mass or length of 0.
    const float shown = result.value() == 0.0F ? 0.0F : result.value();
    if (const Status st = window.putText("T4", numberToText(shown)); st < 0) {
        failOnControl("T4", st);
    }
}

// The grade scan in full, then the three shape tests of one mode: each shape button is read
// whether or not an earlier branch ran.
void scanGradesAndShapes(Controls& window, CalcMode mode) {
    const GradeCatalogue& grades = gradeCatalogue();
    GradeFlags flags{};
    for (std::size_t n = 0; n < gradeCount; ++n) flags[n] = isSelected(window, grades[n].controlName);
    const float rho = selectDensity(flags);
    if (isSelected(window, "B1")) calculateBranch(window, branchFor(mode, ProfileShape::Bar), rho);
    if (isSelected(window, "B2")) calculateBranch(window, branchFor(mode, ProfileShape::Sheet), rho);
    if (isSelected(window, "B3")) calculateBranch(window, branchFor(mode, ProfileShape::Tube), rho);
}

}  // namespace

std::optional<HandlerFailure> calculate(Controls& window) {
    try {
        if (isSelected(window, "O1")) scanGradesAndShapes(window, CalcMode::Weight);
        if (isSelected(window, "O2")) scanGradesAndShapes(window, CalcMode::Length);
    } catch (const PressFailed& f) {
        return f.failure;
    } catch (const std::bad_alloc&) {
        return HandlerFailure::outOfMemory();
    }
    return std::nullopt;
}

}  // namespace tirval
