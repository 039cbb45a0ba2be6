// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/form/controls.h"
#include "ui/handler_failure.h"
#include "ui/modes.h"

namespace tirval {

struct VisibilityStep {
    std::string_view control;
    bool shown;
};

// The fixed visibility assignments of the click handler of O1, O2, B1, B2 or B3, in order;
// empty for any other control.
std::span<const VisibilityStep> switchingSteps(std::string_view button);

// The click handler of a mode or shape button: makes its assignments in order and stops at the
// first that fails. It reads nothing.
std::optional<HandlerFailure> switchCaptions(Controls& window, std::string_view button);

// The label that stands beside a box (T1 to T4) for a mode and shape; empty for T3 with Bar.
std::string_view captionLabel(std::string_view box, CalcMode mode, ProfileShape shape);

}  // namespace tirval
