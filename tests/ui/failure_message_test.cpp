// SPDX-License-Identifier: MIT
#include "ui/failure_message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/messages.h"
#include "ui/handler_failure.h"

namespace tirval {
namespace {

namespace messages = testing::messages;
using Mode = CalcMode;
using Shape = ProfileShape;
using Z = FaultCause;

// A fault is a mask of FpCondition bits, hence the casts to unsigned. For a length, a weight such
// as 5 over a zero divisor is a division by zero, while 0 over zero is an invalid operation.
constexpr ArithmeticFault invalidOperation{static_cast<unsigned>(FpCondition::InvalidOperation)};
constexpr ArithmeticFault divisionByZero{static_cast<unsigned>(FpCondition::DivisionByZero)};
constexpr ArithmeticFault overflow{static_cast<unsigned>(FpCondition::Overflow)};
// Both bits in one mask. The row that uses it expects the overflow message, so the order in which
// failureMessage tests the bits matters.
constexpr ArithmeticFault overflowAndDivisionByZero{
    static_cast<unsigned>(FpCondition::Overflow) | static_cast<unsigned>(FpCondition::DivisionByZero)};

// One failure and the exact text it must give.
struct MessageCase {
    const char* name;  // the row's name in the test's name
    const char* what;
    HandlerFailure failure;
    const char* message;
};

// The message names the box by its caption, which depends on all three of mode, shape and box. T1
// is the length in Weight mode and the weight in Length mode; T2 is the thickness of a sheet and
// the diameter of a bar or tube; T3 is the width of a sheet and the wall of a tube.
HandlerFailure text(Mode mode, Shape shape, const char* box, TextError error) {
    return HandlerFailure::notANumber(mode, shape, box, error);
}

// Fixed to Length mode, where the weight is divided by the section and the density. The box is
// empty when no single input is to blame, as with a zero density, a cancellation or an underflow.
HandlerFailure lengthFault(ArithmeticFault fault, Shape shape, Z cause, const char* box) {
    return HandlerFailure::arithmetic(Mode::Length, shape, fault, cause, box);
}

// Most zero causes appear twice, since the condition selects the text along with the cause:
// ZeroDiameter gives zeroDiameter for a division by zero but zeroOverZeroDiameter for an invalid
// operation. Cancellation and Underflow give one text under both conditions. A changed caption or
// cause therefore usually touches several rows.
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

    // A line break or a tab inside: lines or table cells pasted together.
    {"break_inside_T1_weight", "break inside T1, weight", text(Mode::Weight, Shape::Bar, "T1", TextError::BreakInside),
     messages::breakInsideLength},
    {"break_inside_T1_length", "break inside T1, length", text(Mode::Length, Shape::Sheet, "T1", TextError::BreakInside),
     messages::breakInsideWeight},
    {"break_inside_T2_tube", "break inside T2, tube", text(Mode::Length, Shape::Tube, "T2", TextError::BreakInside),
     messages::breakInsideDiameter},
    {"break_inside_T2_sheet", "break inside T2, sheet", text(Mode::Weight, Shape::Sheet, "T2", TextError::BreakInside),
     messages::breakInsideThickness},
    {"break_inside_T3_sheet", "break inside T3, sheet", text(Mode::Weight, Shape::Sheet, "T3", TextError::BreakInside),
     messages::breakInsideWidth},
    {"break_inside_T3_tube", "break inside T3, tube", text(Mode::Length, Shape::Tube, "T3", TextError::BreakInside),
     messages::breakInsideWall},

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
     "Внутренняя ошибка программы: элемент окна «C7» не ответил (код -1). Попробуйте ещё раз, а если "
     "ошибка повторится, перезапустите программу."},
    {"control_wrong_kind", "control, wrong kind", HandlerFailure::controlFailed("T4", statusWrongKind),
     "Внутренняя ошибка программы: элемент окна «T4» не ответил (код -2). Попробуйте ещё раз, а если "
     "ошибка повторится, перезапустите программу."},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MessageCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.what; }

class FailureMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FailureMessages, SayWhatTheUserShouldRead) {
    // The call without a read-out argument must give the bare message; the read-out test below
    // expects the same texts for ReadOut::Empty.
    EXPECT_EQ(failureMessage(GetParam().failure), std::string(GetParam().message)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(FailureMessage, FailureMessages, ::testing::ValuesIn(messageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique in the suite. That is why a row labelled
                             // «÷ 0, wall» carries the separate name div_0_wall.
                             return std::string(info.param.name);
                         });

// A failed press while the read-out shows an earlier result says that it was not recalculated,
// under the read-out's caption of the mode the window is in now.
TEST(FailureMessage, SaysTheReadOutWasNotRecalculated) {
    struct Case {
        const char* what;
        HandlerFailure failure;
        // A std::string, unlike in MessageCase, because one row joins its text at run time and the
        // check below appends readOut with +, which two plain pointers would not allow.
        std::string message;   // with the read-out empty
        const char* readOut;   // the sentence added when it shows an earlier result
    };
    // The added sentence follows the mode stored in the failure, not the box at fault: a bad T1 in
    // Length mode is reported as a weight, yet the sentence speaks of the earlier length. Control
    // and memory failures carry no mode and get the neutral sentence.
    const Case cases[] = {
        {"an empty box, weight", text(Mode::Weight, Shape::Bar, "T2", TextError::Empty), messages::emptyDiameter,
         messages::earlierWeightKept},
        {"a break inside, length", text(Mode::Length, Shape::Sheet, "T1", TextError::BreakInside),
         messages::breakInsideWeight, messages::earlierLengthKept},
        {"a zero diameter", lengthFault(divisionByZero, Shape::Bar, Z::ZeroDiameter, "T2"), messages::zeroDiameter,
         messages::earlierLengthKept},
        {"a result too large, weight", HandlerFailure::arithmetic(Mode::Weight, Shape::Tube, overflow, Z::ResultOverflow),
         messages::resultTooLarge, messages::earlierWeightKept},
        {"a control, no mode known", HandlerFailure::controlFailed("T2", statusWrongKind),
         std::string("Внутренняя ошибка программы: элемент окна «T2» не ответил (код -2). ") +
             messages::internalErrorAdvice,
         messages::earlierResultKept},
        {"memory ran out, no mode known", HandlerFailure::outOfMemory(),
         "Не хватает памяти: действие не выполнено, окно осталось как было. Закройте ненужные программы и "
         "повторите.",
         messages::earlierResultKept},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureMessage(c.failure, ReadOut::Empty), c.message) << c.what;
        // The two parts are joined with nothing between them, so a space that separates them has
        // to belong to the added sentence.
        EXPECT_EQ(failureMessage(c.failure, ReadOut::EarlierResult), c.message + c.readOut) << c.what;
    }
}

// Every message the program can show: each kind of failure for each box, mode, shape and cause,
// with the read-out empty and holding an earlier result, and the refused paste.
std::vector<std::string> everyMessage() {
    // Repeated texts are kept. The loops build 80 text failures and 792 arithmetic ones; with the
    // three added at the end, each in two read-out states, and the refused paste, that makes 1751
    // messages.
    std::vector<std::string> all;
    const auto add = [&all](const HandlerFailure& f) {
        all.push_back(failureMessage(f, ReadOut::Empty));
        all.push_back(failureMessage(f, ReadOut::EarlierResult));
    };
    const ArithmeticFault faults[] = {invalidOperation, divisionByZero, overflow, overflowAndDivisionByZero};
    // Listed by hand, like the faults above and the text errors below: a new enumerator is covered
    // by the rules only once it is added here.
    const Z causes[] = {Z::None,     Z::ResultOverflow, Z::StepOverflow,       Z::ZeroDensity,
                        Z::ZeroDiameter, Z::ZeroThickness, Z::ZeroWidth,     Z::ZeroWall,
                        Z::WallEqualsDiameter, Z::Cancellation, Z::Underflow};
    // The full product includes pairs that make no sense together, such as a bar with a zero
    // width. failureMessage must still return a text that keeps the rules for them.
    for (const Mode mode : {Mode::Weight, Mode::Length}) {
        for (const Shape shape : {Shape::Bar, Shape::Sheet, Shape::Tube}) {
            for (const char* box : {"T1", "T2", "T3"}) {
                // A bar has no T3 input, so that box has no caption to name.
                if (shape == Shape::Bar && std::string_view(box) == "T3") continue;
                for (const TextError e : {TextError::Empty, TextError::Malformed, TextError::OutOfRange,
                                          TextError::SpaceInside, TextError::BreakInside}) {
                    add(text(mode, shape, box, e));
                }
            }
            for (const ArithmeticFault fault : faults) {
                for (const Z cause : causes) {
                    // Arithmetic failures blame T2, T3 or no box; T1 is the dividend of a length
                    // and never the zero divisor.
                    for (const char* box : {"", "T2", "T3"}) {
                        add(HandlerFailure::arithmetic(mode, shape, fault, cause, box));
                    }
                }
            }
        }
    }
    add(HandlerFailure::controlFailed("T4", statusWrongKind));
    add(HandlerFailure::controlFailed("B2", -2147467259));
    add(HandlerFailure::outOfMemory());
    // Not built from a HandlerFailure, so it bypasses add and has no read-out variant.
    all.push_back(textTooLongMessage());
    return all;
}

// The breakable white space, as a message box wraps at it: all but the no-break spaces U+00A0
// and U+202F.
bool breakableSpaceAt(const std::string& s, std::size_t i, std::size_t& length) {
    for (const char* w : {" ", "\t", "\n", "\r", "\xE2\x80\x89", "\xE2\x80\x82", "\xE2\x80\x83", "\xE3\x80\x80"}) {
        // The index counts bytes, and compare clamps at the end of the string, so a sequence cut
        // short there does not match. It throws if i is beyond the end; the callers keep i below
        // size().
        if (s.compare(i, std::strlen(w), w) == 0) {
            // Length in bytes, not characters: 1 for the ASCII entries, 3 for the others. It is
            // left unchanged when nothing matches, so callers must look at the return value first.
            length = std::strlen(w);
            return true;
        }
    }
    return false;
}

// Takes any byte of UTF-8 text. Where char is signed, Cyrillic bytes are negative, and passing
// those to std::isdigit would be undefined.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct MessageRule {
    const char* name;
    // A plain function pointer, so the lambdas below must not capture anything.
    bool (*breaks)(const std::string& message);  // true when the message breaks the rule
};

// Each row becomes a test of its own, so a failure shows which rule was broken.
const MessageRule messageRules[] = {
    // «1,5e3», «3,4E+38», «1,8E+308»: a digit, an e and a sign or a digit.
    {"no_number_in_exponent_form",
     [](const std::string& m) {
         // Starting at 1 and stopping before the last byte keeps both neighbours in range. Writing
         // i + 1 < size() rather than i < size() - 1 matters for an empty message, where the
         // unsigned subtraction would wrap round. In "1,5e3" the match comes at i = 3, between '5'
         // and '3'.
         for (std::size_t i = 1; i + 1 < m.size(); ++i) {
             if (isDigit(m[i - 1]) && (m[i] == 'e' || m[i] == 'E') &&
                 (isDigit(m[i + 1]) || m[i + 1] == '+' || m[i + 1] == '-')) {
                 return true;
             }
         }
         return false;
     }},
    {"no_division_sign_nor_quotient",
     [](const std::string& m) {
         // find compares bytes and does not fold case, so the capitalised word needs its own
         // search.
         return m.find("÷") != std::string::npos || m.find("частное") != std::string::npos ||
                m.find("Частное") != std::string::npos;
     }},
    // «1 000», «12 345,5», «32 767» wrapped at their space.
    {"no_breakable_space_between_digits",
     [](const std::string& m) {
         std::size_t n = 0;
         for (std::size_t i = 1; i < m.size(); ++i) {
             // The order of the conditions matters: n is set only once breakableSpaceAt has
             // matched, and the bound on i + n guards the last read. In "1 000" with an ordinary
             // space, i = 1 and n = 1, and m[2] is a digit, so the rule is broken; with a no-break
             // space nothing matches.
             if (isDigit(m[i - 1]) && breakableSpaceAt(m, i, n) && i + n < m.size() && isDigit(m[i + n])) return true;
         }
         return false;
     }},
    // «767 / знаков», «0 / мм».
    {"no_breakable_space_between_a_number_and_its_unit",
     [](const std::string& m) {
         std::size_t n = 0;
         for (std::size_t i = 1; i < m.size(); ++i) {
             if (!isDigit(m[i - 1]) || !breakableSpaceAt(m, i, n)) continue;
             for (const char* unit : {"мм", "кг", "г/см", "знак"}) {
                 // Compares only the beginning of the next word, so «знак» also catches «знаков».
                 // The position i + n is at most size(), because the whole space was matched
                 // before it, so compare cannot throw.
                 if (m.compare(i + n, std::strlen(unit), unit) == 0) return true;
             }
         }
         return false;
     }},
    {"no_programmer_notation",
     [](const std::string& m) {
         // These words are Latin, so ordinary Russian text cannot contain them by chance, and the
         // search can cover the whole message without looking at word boundaries.
         for (const char* w : {"NaN", "nan", "inf", "1e", "E+", "E-", "0 ÷", "÷ 0"}) {
             if (m.find(w) != std::string::npos) return true;
         }
         return false;
     }},
    {"ends_a_sentence",
     [](const std::string& m) { return m.empty() || m.back() != '.'; }},
};

void PrintTo(const MessageRule& r, std::ostream* os) { *os << r.name; }

class MessageRules : public ::testing::TestWithParam<MessageRule> {};

TEST_P(MessageRules, HoldForEveryMessage) {
    const std::vector<std::string> all = everyMessage();
    // Guards against an empty pass: if the loops of everyMessage came to yield little or nothing,
    // the rules would hold without having been tested. The limit lies well below the real count,
    // so small changes to the lists do not disturb it.
    ASSERT_GT(all.size(), 500U);
    for (const std::string& m : all) {
        // EXPECT rather than ASSERT, so one run lists all the messages that break the rule.
        EXPECT_FALSE(GetParam().breaks(m)) << m;
    }
}

INSTANTIATE_TEST_SUITE_P(FailureMessage, MessageRules, ::testing::ValuesIn(messageRules),
                         [](const ::testing::TestParamInfo<MessageRule>& info) {
                             return std::string(info.param.name);
                         });

// Several lines or cells pasted into a box are told as such, not as misplaced spaces, for each
// box under each caption.
TEST(FailureMessage, ALineBreakInsideIsToldApartFromSpaces) {
    for (const Mode mode : {Mode::Weight, Mode::Length}) {
        for (const Shape shape : {Shape::Bar, Shape::Sheet, Shape::Tube}) {
            for (const char* box : {"T1", "T2", "T3"}) {
                // Leaves 16 combinations: two boxes for a bar and three each for a sheet and a
                // tube, in both modes.
                if (shape == Shape::Bar && std::string_view(box) == "T3") continue;
                const std::string breaks = failureMessage(text(mode, shape, box, TextError::BreakInside));
                const std::string spaces = failureMessage(text(mode, shape, box, TextError::SpaceInside));
                EXPECT_NE(breaks, spaces);
                // Searching for the stem also finds its inflected forms, so a message about a
                // break may not speak of spaces in any case or number.
                EXPECT_EQ(breaks.find("пробел"), std::string::npos) << breaks;
                // The phrase must stand word for word in each message, whatever caption surrounds
                // it; rewording it means changing this line as well.
                EXPECT_NE(breaks.find("несколько строк или ячеек таблицы"), std::string::npos) << breaks;
            }
        }
    }
}

}  // namespace
}  // namespace tirval
