// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/form/controls.h"
#include "ui/handler_failure.h"

namespace tirval {

// The click of "ВЫЧИСЛИТЬ": reads the selection and the input boxes, computes, and writes the
// result into T4. On failure nothing is written and the failure is returned.
std::optional<HandlerFailure> calculate(Controls& window);

}  // namespace tirval
