// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/formulas.h"
#include "platform/form/controls.h"
#include "platform/number_text.h"
#include "ui/modes.h"

namespace tirval {

// Why a handler stopped early. A failed press leaves the window exactly as it was.
struct HandlerFailure {
    enum class Kind {
        Control,     // a control operation failed
        Text,        // a box does not hold a number
        Arithmetic,  // the formula faulted
        OutOfMemory, // memory ran out while the handler ran
    };
    // A control operation on the named control returned a negative status.
    static HandlerFailure controlFailed(std::string_view control, Status status) {
        HandlerFailure f;
        f.kind = Kind::Control;
        f.control = std::string(control);
        f.status = status;
        return f;
    }
    // The text of the named box is not a number, for the reason given.
    static HandlerFailure notANumber(CalcMode mode, ProfileShape shape, std::string_view box,
                                     TextError error) {
        HandlerFailure f;
        f.kind = Kind::Text;
        f.mode = mode;
        f.shape = shape;
        f.control = std::string(box);
        f.textError = error;
        return f;
    }
    // The formula faulted, for the cause it gives; the box to correct is known when one input
    // alone made a divisor zero.
    static HandlerFailure arithmetic(CalcMode mode, ProfileShape shape, ArithmeticFault fault,
                                     FaultCause cause = FaultCause::None, std::string_view box = {}) {
        HandlerFailure f;
        f.kind = Kind::Arithmetic;
        f.mode = mode;
        f.shape = shape;
        f.fault = fault;
        f.cause = cause;
        f.control = std::string(box);
        return f;
    }

    // Memory ran out: the handler stopped where it was, before it changed anything it shows.
    static HandlerFailure outOfMemory() {
        HandlerFailure f;
        f.kind = Kind::OutOfMemory;
        return f;
    }

    Kind kind = Kind::Control;
    CalcMode mode = CalcMode::Weight;
    ProfileShape shape = ProfileShape::Bar;
    std::string control;  // the failed control, the bad box, or the box to correct; may be empty
    Status status = statusOk;
    TextError textError = TextError::None;
    ArithmeticFault fault;
    FaultCause cause = FaultCause::None;
};

}  // namespace tirval
