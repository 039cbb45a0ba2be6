#pragma once

#include <optional>
#include <string>

#include "core/formulas.h"
#include "platform/controls.h"
#include "platform/number_text.h"

namespace tirval {

enum class CalcMode { Weight, Length };
enum class ProfileShape { Bar, Sheet, Tube };

// Why a handler stopped early. A failed press leaves the window exactly as it was.
struct HandlerFailure {
    enum class Kind {
        Control,     // a control operation failed
        Text,        // a box does not hold a number
        Arithmetic,  // the formula faulted
    };
    // What made a length divisor zero, for telling the user which input is at fault.
    enum class ZeroCause { None, Diameter, Thickness, Width, Wall, WallEqualsDiameter, Density };

    Kind kind = Kind::Control;
    CalcMode mode = CalcMode::Weight;
    ProfileShape shape = ProfileShape::Bar;
    std::string control;  // the failed control, the bad box, or the box to correct; may be empty
    Status status = statusOk;
    TextError textError = TextError::None;
    ArithmeticFault fault;
    ZeroCause cause = ZeroCause::None;
};

// The click of "ВЫЧИСЛИТЬ": reads the selection and the input boxes, computes, and writes the
// result into T4. On failure nothing is written and the failure is returned.
std::optional<HandlerFailure> calculate(Controls& window);

}  // namespace tirval
