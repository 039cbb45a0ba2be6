#pragma once

#include <string>

#include "ui/handler_types.h"

namespace tirval {

// The Russian text that tells the user why a handler stopped. The only place that words failures.
std::string failureMessage(const HandlerFailure& failure);

}  // namespace tirval
