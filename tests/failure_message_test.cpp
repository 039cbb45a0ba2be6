// SPDX-License-Identifier: MIT
#include "ui/failure_message.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/messages.h"
#include "ui/handler_failure.h"

namespace tirval {
namespace {

namespace messages = testing::messages;
using Mode = CalcMode;
using Shape = ProfileShape;
using Z = FaultCause;

// Each fault carries its conditions as bits of an unsigned mask, hence the casts. By the usual
// floating-point rules a non-zero weight over a zero section, such as 10 ÷ 0, raises division by
// zero, while 0 ÷ 0 raises invalid operation, so the table pairs the same cause with either fault.
// Being constexpr, these values are set before the table that uses them is filled.
constexpr ArithmeticFault invalidOperation{static_cast<unsigned>(FpCondition::InvalidOperation)};
constexpr ArithmeticFault divisionByZero{static_cast<unsigned>(FpCondition::DivisionByZero)};
constexpr ArithmeticFault overflow{static_cast<unsigned>(FpCondition::Overflow)};
// Two conditions in one mask, for a calculation that met both. The row overflow_with_div_0_length
// uses it to pin which of the two the user is told about.
constexpr ArithmeticFault overflowAndDivisionByZero{
    static_cast<unsigned>(FpCondition::Overflow) | static_cast<unsigned>(FpCondition::DivisionByZero)};

// One row of the table: the failure goes in, the message is what must come out. Rows are filled by
// position, and the two leading strings have the same type, so swapping them still compiles. The
// three pointers own nothing; they must point to text that lasts for the whole test run, as string
// literals do.
struct MessageCase {
    const char* name;  // the row's name in the test's name
    // Free text for a person reading a failed test. It may hold spaces, commas and signs such as
    // ÷, which the name of a test may not.
    const char* what;
    // Built by the factories of HandlerFailure while the table is filled, before any test runs.
    HandlerFailure failure;
    // The whole text expected, not a part of it, so a changed comma or space in the wording fails
    // the row.
    const char* message;
};

// Builds the failure of a box whose text could not be read. Mode and shape are needed as well as
// the box, because one box has several captions: T1 is expected to be called the length in Weight
// mode and the weight in Length mode, T2 the diameter for a bar but the thickness for a sheet, T3
// the width for a sheet but the wall for a tube.
HandlerFailure text(Mode mode, Shape shape, const char* box, TextError error) {
    return HandlerFailure::notANumber(mode, shape, box, error);
}

// Fixes the mode to Length, the one in which the table divides by a section. The box is T2 or T3
// where the cause lies in one input, and "" where no single box is to blame, as with the density,
// a cancellation or an underflow. The fault comes before the shape here but after it in the
// factory's own parameters.
HandlerFailure lengthFault(ArithmeticFault fault, Shape shape, Z cause, const char* box) {
    return HandlerFailure::arithmetic(Mode::Length, shape, fault, cause, box);
}

// Fault and cause choose the message together: ZeroDiameter expects zeroDiameter with a division
// by zero but zeroOverZeroDiameter with an invalid operation, whereas Cancellation and Underflow
// expect the same text with both. Two rows pass no cause at all and so pin what is said when it is
// not known. A new row needs a name that no other row has.
const MessageCase messageCases[] = {
    // A box left empty: each box under each of the captions it can have.
    {"empty_T1_weight", "empty T1, weight", text(Mode::Weight, Shape::Bar, "T1", TextError::Empty),
     messages::emptyLength},
    {"empty_T1_length", "empty T1, length", text(Mode::Length, Shape::Sheet, "T1", TextError::Empty),
     messages::emptyWeight},
    {"empty_T2_bar", "empty T2, bar", text(Mode::Weight, Shape::Bar, "T2", TextError::Empty),
     messages::emptyDiameter},
    {"empty_T2_sheet", "empty T2, sheet", text(Mode::Length, Shape::Sheet, "T2", TextError::Empty),
     messages::emptyThickness},
    {"empty_T2_tube", "empty T2, tube", text(Mode::Weight, Shape::Tube, "T2", TextError::Empty),
     messages::emptyDiameter},
    {"empty_T3_sheet", "empty T3, sheet", text(Mode::Weight, Shape::Sheet, "T3", TextError::Empty),
     messages::emptyWidth},
    {"empty_T3_tube", "empty T3, tube", text(Mode::Length, Shape::Tube, "T3", TextError::Empty),
     messages::emptyWall},

    // A number too large for 64 bits.
    {"too_large_T1_weight", "too large T1, weight", text(Mode::Weight, Shape::Tube, "T1", TextError::OutOfRange),
     messages::tooLargeLength},
    {"too_large_T1_length", "too large T1, length", text(Mode::Length, Shape::Bar, "T1", TextError::OutOfRange),
     messages::tooLargeWeight},
    {"too_large_T2_bar", "too large T2, bar", text(Mode::Length, Shape::Bar, "T2", TextError::OutOfRange),
     messages::tooLargeDiameter},
    {"too_large_T2_sheet", "too large T2, sheet", text(Mode::Weight, Shape::Sheet, "T2", TextError::OutOfRange),
     messages::tooLargeThickness},
    {"too_large_T2_tube", "too large T2, tube", text(Mode::Length, Shape::Tube, "T2", TextError::OutOfRange),
     messages::tooLargeDiameter},
    {"too_large_T3_sheet", "too large T3, sheet", text(Mode::Length, Shape::Sheet, "T3", TextError::OutOfRange),
     messages::tooLargeWidth},
    {"too_large_T3_tube", "too large T3, tube", text(Mode::Weight, Shape::Tube, "T3", TextError::OutOfRange),
     messages::tooLargeWall},

    // Not a number at all.
    {"malformed_T1_weight", "malformed T1, weight", text(Mode::Weight, Shape::Sheet, "T1", TextError::Malformed),
     messages::notANumberLength},
    {"malformed_T1_length", "malformed T1, length", text(Mode::Length, Shape::Tube, "T1", TextError::Malformed),
     messages::notANumberWeight},
    {"malformed_T2_bar", "malformed T2, bar", text(Mode::Weight, Shape::Bar, "T2", TextError::Malformed),
     messages::notANumberDiameter},
    {"malformed_T2_sheet", "malformed T2, sheet", text(Mode::Weight, Shape::Sheet, "T2", TextError::Malformed),
     messages::notANumberThickness},
    {"malformed_T2_tube", "malformed T2, tube", text(Mode::Length, Shape::Tube, "T2", TextError::Malformed),
     messages::notANumberDiameter},
    {"malformed_T3_sheet", "malformed T3, sheet", text(Mode::Length, Shape::Sheet, "T3", TextError::Malformed),
     messages::notANumberWidth},
    {"malformed_T3_tube", "malformed T3, tube", text(Mode::Weight, Shape::Tube, "T3", TextError::Malformed),
     messages::notANumberWall},

    // White space inside a number that does not part digit groups.
    {"space_inside_T1_weight", "space inside T1, weight", text(Mode::Weight, Shape::Bar, "T1", TextError::SpaceInside),
     messages::spaceInsideLength},
    {"space_inside_T1_length", "space inside T1, length", text(Mode::Length, Shape::Tube, "T1", TextError::SpaceInside),
     messages::spaceInsideWeight},
    {"space_inside_T2_bar", "space inside T2, bar", text(Mode::Length, Shape::Bar, "T2", TextError::SpaceInside),
     messages::spaceInsideDiameter},
    {"space_inside_T2_sheet", "space inside T2, sheet", text(Mode::Weight, Shape::Sheet, "T2", TextError::SpaceInside),
     messages::spaceInsideThickness},
    {"space_inside_T3_sheet", "space inside T3, sheet", text(Mode::Length, Shape::Sheet, "T3", TextError::SpaceInside),
     messages::spaceInsideWidth},
    {"space_inside_T3_tube", "space inside T3, tube", text(Mode::Weight, Shape::Tube, "T3", TextError::SpaceInside),
     messages::spaceInsideWall},

    // A length divided by zero, for each cause.
    {"div_0_diameter", "÷ 0, diameter", lengthFault(divisionByZero, Shape::Bar, Z::ZeroDiameter, "T2"),
     messages::zeroDiameter},
    {"div_0_thickness", "÷ 0, thickness", lengthFault(divisionByZero, Shape::Sheet, Z::ZeroThickness, "T2"),
     messages::zeroThickness},
    {"div_0_width", "÷ 0, width", lengthFault(divisionByZero, Shape::Sheet, Z::ZeroWidth, "T3"),
     messages::zeroWidth},
    {"div_0_wall", "÷ 0, wall", lengthFault(divisionByZero, Shape::Tube, Z::ZeroWall, "T3"),
     messages::zeroWall},
    {"div_0_wall_equals_diameter", "÷ 0, wall equals diameter",
     lengthFault(divisionByZero, Shape::Tube, Z::WallEqualsDiameter, "T3"),
     messages::wallEqualsDiameter},
    {"div_0_density", "÷ 0, density", lengthFault(divisionByZero, Shape::Bar, Z::ZeroDensity, ""),
     messages::zeroDensity},
    {"div_0_no_single_input", "÷ 0, no single input", lengthFault(divisionByZero, Shape::Tube, Z::None, ""),
     messages::zeroSection},

    // A zero weight over a zero divisor, for each cause.
    {"0_div_0_diameter", "0 ÷ 0, diameter", lengthFault(invalidOperation, Shape::Tube, Z::ZeroDiameter, "T2"),
     messages::zeroOverZeroDiameter},
    {"0_div_0_thickness", "0 ÷ 0, thickness", lengthFault(invalidOperation, Shape::Sheet, Z::ZeroThickness, "T2"),
     messages::zeroOverZeroThickness},
    {"0_div_0_width", "0 ÷ 0, width", lengthFault(invalidOperation, Shape::Sheet, Z::ZeroWidth, "T3"),
     messages::zeroOverZeroWidth},
    {"0_div_0_wall", "0 ÷ 0, wall", lengthFault(invalidOperation, Shape::Tube, Z::ZeroWall, "T3"),
     messages::zeroOverZeroWall},
    {"0_div_0_wall_equals_diameter", "0 ÷ 0, wall equals diameter",
     lengthFault(invalidOperation, Shape::Tube, Z::WallEqualsDiameter, "T3"),
     messages::zeroOverWallEqualsDiameter},
    {"0_div_0_density", "0 ÷ 0, density", lengthFault(invalidOperation, Shape::Sheet, Z::ZeroDensity, ""),
     messages::zeroOverZeroDensity},
    {"0_div_0_no_single_input", "0 ÷ 0, no single input", lengthFault(invalidOperation, Shape::Bar, Z::None, ""),
     messages::zeroOverZeroSection},

    // An overflow of the result itself, in either mode, and one of a step before it, which
    // is also what an overflow whose place is not known is called. An overflow is named
    // before any division by zero.
    {"result_overflow_weight", "result overflow, weight",
     HandlerFailure::arithmetic(Mode::Weight, Shape::Bar, overflow, Z::ResultOverflow),
     messages::resultTooLarge},
    {"result_overflow_length", "result overflow, length",
     HandlerFailure::arithmetic(Mode::Length, Shape::Tube, overflow, Z::ResultOverflow),
     messages::resultTooLarge},
    {"step_overflow_weight", "step overflow, weight",
     HandlerFailure::arithmetic(Mode::Weight, Shape::Sheet, overflow, Z::StepOverflow),
     messages::stepTooLarge},
    {"step_overflow_length", "step overflow, length",
     HandlerFailure::arithmetic(Mode::Length, Shape::Sheet, overflow, Z::StepOverflow),
     messages::stepTooLarge},
    {"overflow_place_unknown", "overflow, place unknown", HandlerFailure::arithmetic(Mode::Weight, Shape::Bar, overflow),
     messages::stepTooLarge},
    {"overflow_with_div_0_length", "overflow with ÷ 0, length",
     lengthFault(overflowAndDivisionByZero, Shape::Bar, Z::ResultOverflow, ""),
     messages::resultTooLarge},

    // A section that is not zero yet came out zero: by cancellation or by underflow, with
    // a weight or with none.
    {"div_0_cancellation", "÷ 0, cancellation", lengthFault(divisionByZero, Shape::Tube, Z::Cancellation, ""),
     messages::sectionCancels},
    {"0_div_0_cancellation", "0 ÷ 0, cancellation", lengthFault(invalidOperation, Shape::Tube, Z::Cancellation, ""),
     messages::sectionCancels},
    {"div_0_underflow", "÷ 0, underflow", lengthFault(divisionByZero, Shape::Bar, Z::Underflow, ""),
     messages::sectionUnderflows},
    {"0_div_0_underflow", "0 ÷ 0, underflow", lengthFault(invalidOperation, Shape::Sheet, Z::Underflow, ""),
     messages::sectionUnderflows},

    // An invalid operation while computing a weight.
    {"invalid_weight", "invalid, weight", HandlerFailure::arithmetic(Mode::Weight, Shape::Sheet, invalidOperation),
     messages::resultUndefined},

    // A control that did not answer.
    {"control_no_such_control", "control, no such control", HandlerFailure::controlFailed("C7", statusNoSuchControl),
     "Внутренняя ошибка: элемент окна «C7» не ответил (код -1)."},
    {"control_wrong_kind", "control, wrong kind", HandlerFailure::controlFailed("T4", statusWrongKind),
     "Внутренняя ошибка: элемент окна «T4» не ответил (код -2)."},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MessageCase. Without it a row would be printed as its raw bytes, pointers included.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.what; }

// Holds no state of its own; the base class supplies GetParam(), and each row gets a fresh object.
class FailureMessages : public ::testing::TestWithParam<MessageCase> {};

// Runs once for each row as a test of its own, so one wrong message does not hide the others.
TEST_P(FailureMessages, SayWhatTheUserShouldRead) {
    // The std::string makes this a comparison of contents; two plain character pointers would be
    // compared by address.
    EXPECT_EQ(failureMessage(GetParam().failure), std::string(GetParam().message)) << GetParam().what;
}

// ValuesIn copies the rows, so each test reads its own copy of the failure. The first row runs as
// FailureMessage/FailureMessages.SayWhatTheUserShouldRead/empty_T1_weight, which is also what a
// test filter has to match.
INSTANTIATE_TEST_SUITE_P(FailureMessage, FailureMessages, ::testing::ValuesIn(messageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                             // GoogleTest accepts only ASCII letters, digits and underscores here,
                             // and stops the program at start-up on an empty or repeated name.
                             // Names taken from the rows stay the same when a row is inserted,
                             // unlike the default running numbers.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tirval
