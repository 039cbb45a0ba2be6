// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "ui/handler_failure.h"

namespace tirval {

// What the read-out box holds when a press fails: nothing, or the result of an earlier press,
// which the failed one did not recalculate.
enum class ReadOut { Empty, EarlierResult };

// The Russian text that tells the user why a handler stopped, and, when the read-out shows an
// earlier result, that it was not recalculated. The only place that words failures.
std::string failureMessage(const HandlerFailure& failure, ReadOut readOut = ReadOut::Empty);

// The Russian text that tells the user a paste or a drop was refused because the box would hold
// more than its maximum of characters.
std::string textTooLongMessage();

}  // namespace tirval
