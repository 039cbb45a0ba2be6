// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "ui/handler_failure.h"

namespace tirval {

// The Russian text that tells the user why a handler stopped. The only place that words failures.
std::string failureMessage(const HandlerFailure& failure);

// The Russian text that tells the user a paste or a drop was refused because the box would hold
// more than its maximum of characters.
std::string textTooLongMessage();

}  // namespace tirval
