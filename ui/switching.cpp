#include "ui/switching.h"

#include <array>

namespace tirval {
namespace {

constexpr std::array<VisibilityStep, 4> weightSteps{{
    {"L3", false}, {"L4", true}, {"L9", true}, {"L10", false}}};
constexpr std::array<VisibilityStep, 4> lengthSteps{{
    {"L3", true}, {"L4", false}, {"L9", false}, {"L10", true}}};
constexpr std::array<VisibilityStep, 5> barSteps{{
    {"L5", true}, {"L6", false}, {"L7", false}, {"L8", false}, {"T3", false}}};
constexpr std::array<VisibilityStep, 5> sheetSteps{{
    {"L5", false}, {"L6", true}, {"L7", true}, {"L8", false}, {"T3", true}}};
constexpr std::array<VisibilityStep, 5> tubeSteps{{
    {"L5", true}, {"L6", false}, {"L7", false}, {"L8", true}, {"T3", true}}};

}  // namespace

std::span<const VisibilityStep> switchingSteps(std::string_view button) {
    if (button == "O1") return weightSteps;
    if (button == "O2") return lengthSteps;
    if (button == "B1") return barSteps;
    if (button == "B2") return sheetSteps;
    if (button == "B3") return tubeSteps;
    return {};
}

std::optional<HandlerFailure> switchCaptions(Controls& window, std::string_view button) {
    for (const VisibilityStep& step : switchingSteps(button)) {
        if (const Status st = window.putVisible(step.control, step.shown); st < 0) {
            return HandlerFailure::controlFailed(step.control, st);
        }
    }
    return std::nullopt;
}

std::string_view captionLabel(std::string_view box, CalcMode mode, ProfileShape shape) {
    const bool weight = mode == CalcMode::Weight;
    if (box == "T1") return weight ? "L4" : "L3";
    if (box == "T4") return weight ? "L9" : "L10";
    if (box == "T2") return shape == ProfileShape::Sheet ? "L6" : "L5";
    if (box == "T3") {
        if (shape == ProfileShape::Sheet) return "L7";
        if (shape == ProfileShape::Tube) return "L8";
    }
    return {};
}

}  // namespace tirval
