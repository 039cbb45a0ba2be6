#pragma once

#include <string>

#include "ui/calculate.h"

namespace tirval {

// The Russian text that tells the user why a handler stopped. The only place that words failures.
std::string failureMessage(const HandlerFailure& failure);

}  // namespace tirval
