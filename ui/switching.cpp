// SPDX-License-Identifier: MIT
#include "ui/switching.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <new>

#include "ui/caption_table.h"

namespace tirval {
namespace {

// The assignments of one button's handler: every control of its rows, in table order, shown or
// hidden as the button's choice wants it.
struct StepList {
    std::array<VisibilityStep, std::size(switchedControls)> steps{};
    std::size_t count = 0;
};

constexpr StepList stepsFor(Choices choice) {
    StepList list;
    for (const SwitchedControl& c : switchedControls) {
        if (switchedBy(c, choice)) list.steps[list.count++] = {c.control, shownFor(c, choice)};
    }
    return list;
}

// One list per button of switchingButtons, in its order.
constexpr auto stepLists = [] {
    std::array<StepList, std::size(switchingButtons)> lists{};
    for (std::size_t i = 0; i < lists.size(); ++i) lists[i] = stepsFor(switchingButtons[i].standsFor);
    return lists;
}();

}  // namespace

std::span<const VisibilityStep> switchingSteps(std::string_view button) {
    for (std::size_t i = 0; i < stepLists.size(); ++i) {
        if (switchingButtons[i].name == button) return {stepLists[i].steps.data(), stepLists[i].count};
    }
    return {};
}

std::optional<HandlerFailure> switchCaptions(Controls& window, std::string_view button) {
    try {
        for (const VisibilityStep& step : switchingSteps(button)) {
            if (const Status st = window.putVisible(step.control, step.shown); st < 0) {
                return HandlerFailure::controlFailed(step.control, st);
            }
        }
    } catch (const std::bad_alloc&) {
        return HandlerFailure::outOfMemory();
    }
    return std::nullopt;
}

std::string_view captionLabel(std::string_view box, CalcMode mode, ProfileShape shape) {
    if (box.empty()) return {};
    for (const SwitchedControl& c : switchedControls) {
        if (c.names == box && (shownFor(c, choices(mode)) || shownFor(c, choices(shape)))) return c.control;
    }
    return {};
}

}  // namespace tirval
