#include "ui/calculate.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/formulas.h"
#include "core/metal_grades.h"
#include "platform/number_text.h"

namespace tirval {
namespace {

// Leaves the press at the first failure; caught once, in calculate().
struct Abort {
    HandlerFailure failure;
};

[[noreturn]] void abortOnControl(std::string_view name, Status status) {
    throw Abort{HandlerFailure::controlFailed(name, status)};
}

bool isSelected(Controls& w, std::string_view name) {
    std::int16_t value = 0;
    if (const Status st = w.optionValue(name, value); st < 0) {
        abortOnControl(name, st);
    }
    return value == optionSelected;
}

std::string readText(Controls& w, std::string_view name) {
    std::string out;
    if (const Status st = w.text(name, out); st < 0) {
        abortOnControl(name, st);
    }
    return out;
}

using Formula = FormulaResult (*)(float rho, double a, double b, double c);

// One branch: which boxes it reads, in read order; the order in which those texts are converted
// (indices into the reads); which converted value feeds each formula argument after the density.
struct Branch {
    std::array<std::string_view, 4> reads;
    std::size_t readCount;
    std::array<std::size_t, 4> conversions;
    std::array<std::size_t, 3> args;
    Formula formula;
};

FormulaResult barWeight(float r, double L, double D, double /*unused*/) { return weightOfBar(r, L, D); }
FormulaResult barLength(float r, double M, double D, double /*unused*/) { return lengthOfBar(r, M, D); }

// Texts are converted in the order in which the formula first needs them, so that of several bad
// boxes the one met first is reported; all conversions come before the formula. For a bar or a
// tube T2 is read and converted twice, once for each use of the diameter: both give the same
// number, which the formula takes once.
constexpr Branch weightBar{
    .reads = {"T1", "T2", "T2"},
    .readCount = 3,
    .conversions = {0, 1, 2},  // T1, first T2, second T2
    .args = {0, 1, 1},         // L = T1, D = T2
    .formula = barWeight,
};
constexpr Branch weightSheet{
    .reads = {"T1", "T2", "T3"},
    .readCount = 3,
    .conversions = {0, 1, 2},  // T1, T2, T3
    .args = {0, 1, 2},         // L = T1, t = T2, w = T3
    .formula = weightOfSheet,
};
constexpr Branch weightTube{
    .reads = {"T1", "T2", "T2", "T3"},
    .readCount = 4,
    .conversions = {1, 2, 3, 0},  // first T2, second T2, T3, T1
    .args = {0, 1, 3},            // L = T1, D = T2, s = T3
    .formula = weightOfTube,
};
constexpr Branch lengthBar{
    .reads = {"T2", "T2", "T1"},
    .readCount = 3,
    .conversions = {2, 0, 1},  // T1, first T2, second T2
    .args = {2, 0, 0},         // M = T1, D = T2
    .formula = barLength,
};
constexpr Branch lengthSheet{
    .reads = {"T2", "T3", "T1"},
    .readCount = 3,
    .conversions = {2, 0, 1},  // T1, T2, T3
    .args = {2, 0, 1},         // M = T1, t = T2, w = T3
    .formula = lengthOfSheet,
};
constexpr Branch lengthTube{
    .reads = {"T2", "T2", "T3", "T1"},
    .readCount = 4,
    .conversions = {3, 0, 1, 2},  // T1, first T2, second T2, T3
    .args = {3, 0, 2},            // M = T1, D = T2, s = T3
    .formula = lengthOfTube,
};

const Branch& branchFor(CalcMode mode, ProfileShape shape) {
    static constexpr std::array<const Branch*, 6> table{&weightBar,  &weightSheet, &weightTube,
                                                        &lengthBar,  &lengthSheet, &lengthTube};
    return *table[static_cast<std::size_t>(mode) * 3 + static_cast<std::size_t>(shape)];
}

// The box to correct when one input alone made a length's divisor zero; none otherwise.
std::string_view boxOfCause(FaultCause cause) {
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

void runBranch(Controls& w, CalcMode mode, ProfileShape shape, float rho) {
    const Branch& b = branchFor(mode, shape);
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < b.readCount; ++i) {
        texts[i] = readText(w, b.reads[i]);
    }
    std::array<double, 4> values{};
    for (std::size_t k = 0; k < b.readCount; ++k) {
        const std::size_t i = b.conversions[k];
        const TextNumber n = textToNumber(texts[i]);
        if (!n.ok()) throw Abort{HandlerFailure::notANumber(mode, shape, b.reads[i], n.error)};
        values[i] = n.value;
    }
    const double a0 = values[b.args[0]];
    const double a1 = values[b.args[1]];
    const double a2 = values[b.args[2]];
    const FormulaResult r = b.formula(rho, a0, a1, a2);
    if (!r.ok()) {
        throw Abort{HandlerFailure::arithmetic(mode, shape, r.fault(), r.cause(), boxOfCause(r.cause()))};
    }
    if (const Status st = w.putText("T4", numberToText(r.value())); st < 0) {
        abortOnControl("T4", st);
    }
}

void runBlock(Controls& w, CalcMode mode) {
    const GradeCatalogue& grades = gradeCatalogue();
    GradeFlags flags{};
    for (std::size_t n = 0; n < gradeCount; ++n) {
        flags[n] = isSelected(w, grades[n].controlName);
    }
    const float rho = selectDensity(flags);
    if (isSelected(w, "B1")) runBranch(w, mode, ProfileShape::Bar, rho);
    if (isSelected(w, "B2")) runBranch(w, mode, ProfileShape::Sheet, rho);
    if (isSelected(w, "B3")) runBranch(w, mode, ProfileShape::Tube, rho);
}

}  // namespace

std::optional<HandlerFailure> calculate(Controls& window) {
    try {
        if (isSelected(window, "O1")) runBlock(window, CalcMode::Weight);
        if (isSelected(window, "O2")) runBlock(window, CalcMode::Length);
    } catch (const Abort& a) {
        return a.failure;
    }
    return std::nullopt;
}

}  // namespace tirval
