#include "ui/failure_message.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/handler_failure.h"

namespace tirval {
namespace {

using Mode = CalcMode;
using Shape = ProfileShape;
using Z = FaultCause;

constexpr ArithmeticFault invalidOperation{static_cast<unsigned>(FpCondition::InvalidOperation)};
constexpr ArithmeticFault divisionByZero{static_cast<unsigned>(FpCondition::DivisionByZero)};
constexpr ArithmeticFault overflow{static_cast<unsigned>(FpCondition::Overflow)};
constexpr ArithmeticFault overflowAndDivisionByZero{
    static_cast<unsigned>(FpCondition::Overflow) | static_cast<unsigned>(FpCondition::DivisionByZero)};

struct MessageCase {
    const char* what;
    HandlerFailure failure;
    const char* message;
};

HandlerFailure text(Mode mode, Shape shape, const char* box, TextError error) {
    return HandlerFailure::notANumber(mode, shape, box, error);
}

HandlerFailure lengthFault(ArithmeticFault fault, Shape shape, Z cause, const char* box) {
    return HandlerFailure::arithmetic(Mode::Length, shape, fault, cause, box);
}

TEST(FailureMessage, SaysWhatTheUserShouldRead) {
    const MessageCase cases[] = {
        // A box left empty: each box under each of the captions it can have.
        {"empty T1, weight", text(Mode::Weight, Shape::Bar, "T1", TextError::Empty),
         "Поле «ДЛИНА, мм» не заполнено. Введите число."},
        {"empty T1, length", text(Mode::Length, Shape::Sheet, "T1", TextError::Empty),
         "Поле «ВЕС, кг» не заполнено. Введите число."},
        {"empty T2, bar", text(Mode::Weight, Shape::Bar, "T2", TextError::Empty),
         "Поле «ДИАМЕТР, мм» не заполнено. Введите число."},
        {"empty T2, sheet", text(Mode::Length, Shape::Sheet, "T2", TextError::Empty),
         "Поле «ТОЛЩИНА, мм» не заполнено. Введите число."},
        {"empty T2, tube", text(Mode::Weight, Shape::Tube, "T2", TextError::Empty),
         "Поле «ДИАМЕТР, мм» не заполнено. Введите число."},
        {"empty T3, sheet", text(Mode::Weight, Shape::Sheet, "T3", TextError::Empty),
         "Поле «ШИРИНА, мм» не заполнено. Введите число."},
        {"empty T3, tube", text(Mode::Length, Shape::Tube, "T3", TextError::Empty),
         "Поле «ТОЛЩИНА СТЕНКИ, мм» не заполнено. Введите число."},

        // A number too large for 64 bits.
        {"too large T1, weight", text(Mode::Weight, Shape::Tube, "T1", TextError::OutOfRange),
         "Число в поле «ДЛИНА, мм» слишком велико."},
        {"too large T1, length", text(Mode::Length, Shape::Bar, "T1", TextError::OutOfRange),
         "Число в поле «ВЕС, кг» слишком велико."},
        {"too large T2, bar", text(Mode::Length, Shape::Bar, "T2", TextError::OutOfRange),
         "Число в поле «ДИАМЕТР, мм» слишком велико."},
        {"too large T2, sheet", text(Mode::Weight, Shape::Sheet, "T2", TextError::OutOfRange),
         "Число в поле «ТОЛЩИНА, мм» слишком велико."},
        {"too large T2, tube", text(Mode::Length, Shape::Tube, "T2", TextError::OutOfRange),
         "Число в поле «ДИАМЕТР, мм» слишком велико."},
        {"too large T3, sheet", text(Mode::Length, Shape::Sheet, "T3", TextError::OutOfRange),
         "Число в поле «ШИРИНА, мм» слишком велико."},
        {"too large T3, tube", text(Mode::Weight, Shape::Tube, "T3", TextError::OutOfRange),
         "Число в поле «ТОЛЩИНА СТЕНКИ, мм» слишком велико."},

        // Not a number at all.
        {"malformed T1, weight", text(Mode::Weight, Shape::Sheet, "T1", TextError::Malformed),
         "В поле «ДЛИНА, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и "
         "нажмите «ВЫЧИСЛИТЬ» ещё раз."},
        {"malformed T1, length", text(Mode::Length, Shape::Tube, "T1", TextError::Malformed),
         "В поле «ВЕС, кг» должно стоять число, например 12,5 или 1,5e3. Исправьте его и "
         "нажмите «ВЫЧИСЛИТЬ» ещё раз."},
        {"malformed T2, bar", text(Mode::Weight, Shape::Bar, "T2", TextError::Malformed),
         "В поле «ДИАМЕТР, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и "
         "нажмите «ВЫЧИСЛИТЬ» ещё раз."},
        {"malformed T2, sheet", text(Mode::Weight, Shape::Sheet, "T2", TextError::Malformed),
         "В поле «ТОЛЩИНА, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и "
         "нажмите «ВЫЧИСЛИТЬ» ещё раз."},
        {"malformed T2, tube", text(Mode::Length, Shape::Tube, "T2", TextError::Malformed),
         "В поле «ДИАМЕТР, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и "
         "нажмите «ВЫЧИСЛИТЬ» ещё раз."},
        {"malformed T3, sheet", text(Mode::Length, Shape::Sheet, "T3", TextError::Malformed),
         "В поле «ШИРИНА, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и "
         "нажмите «ВЫЧИСЛИТЬ» ещё раз."},
        {"malformed T3, tube", text(Mode::Weight, Shape::Tube, "T3", TextError::Malformed),
         "В поле «ТОЛЩИНА СТЕНКИ, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте "
         "его и нажмите «ВЫЧИСЛИТЬ» ещё раз."},

        // A length divided by zero, for each cause.
        {"÷ 0, diameter", lengthFault(divisionByZero, Shape::Bar, Z::ZeroDiameter, "T2"),
         "Длину вычислить нельзя: диаметр равен 0, а делить на ноль нельзя."},
        {"÷ 0, thickness", lengthFault(divisionByZero, Shape::Sheet, Z::ZeroThickness, "T2"),
         "Длину вычислить нельзя: толщина равна 0, а делить на ноль нельзя."},
        {"÷ 0, width", lengthFault(divisionByZero, Shape::Sheet, Z::ZeroWidth, "T3"),
         "Длину вычислить нельзя: ширина равна 0, а делить на ноль нельзя."},
        {"÷ 0, wall", lengthFault(divisionByZero, Shape::Tube, Z::ZeroWall, "T3"),
         "Длину вычислить нельзя: толщина стенки равна 0, а делить на ноль нельзя."},
        {"÷ 0, wall equals diameter",
         lengthFault(divisionByZero, Shape::Tube, Z::WallEqualsDiameter, "T3"),
         "Длину вычислить нельзя: толщина стенки равна диаметру, и сечение трубы равно 0, а "
         "делить на ноль нельзя."},
        {"÷ 0, density", lengthFault(divisionByZero, Shape::Bar, Z::ZeroDensity, ""),
         "Длину вычислить нельзя: плотность марки равна 0, а делить на ноль нельзя."},
        {"÷ 0, no single input", lengthFault(divisionByZero, Shape::Tube, Z::None, ""),
         "Длину вычислить нельзя: площадь сечения равна 0, а делить на ноль нельзя."},

        // A zero weight over a zero divisor, for each cause.
        {"0 ÷ 0, diameter", lengthFault(invalidOperation, Shape::Tube, Z::ZeroDiameter, "T2"),
         "Длину вычислить нельзя: вес равен 0 и диаметр равен 0, а частное 0 ÷ 0 не определено."},
        {"0 ÷ 0, thickness", lengthFault(invalidOperation, Shape::Sheet, Z::ZeroThickness, "T2"),
         "Длину вычислить нельзя: вес равен 0 и толщина равна 0, а частное 0 ÷ 0 не определено."},
        {"0 ÷ 0, width", lengthFault(invalidOperation, Shape::Sheet, Z::ZeroWidth, "T3"),
         "Длину вычислить нельзя: вес равен 0 и ширина равна 0, а частное 0 ÷ 0 не определено."},
        {"0 ÷ 0, wall", lengthFault(invalidOperation, Shape::Tube, Z::ZeroWall, "T3"),
         "Длину вычислить нельзя: вес равен 0 и толщина стенки равна 0, а частное 0 ÷ 0 не "
         "определено."},
        {"0 ÷ 0, wall equals diameter",
         lengthFault(invalidOperation, Shape::Tube, Z::WallEqualsDiameter, "T3"),
         "Длину вычислить нельзя: вес равен 0 и толщина стенки равна диаметру, и сечение трубы "
         "равно 0, а частное 0 ÷ 0 не определено."},
        {"0 ÷ 0, density", lengthFault(invalidOperation, Shape::Sheet, Z::ZeroDensity, ""),
         "Длину вычислить нельзя: вес равен 0 и плотность марки равна 0, а частное 0 ÷ 0 не "
         "определено."},
        {"0 ÷ 0, no single input", lengthFault(invalidOperation, Shape::Bar, Z::None, ""),
         "Длину вычислить нельзя: вес равен 0 и площадь сечения равна 0, а частное 0 ÷ 0 не "
         "определено."},

        // An overflow of the result itself, in either mode, and one of a step before it, which
        // is also what an overflow whose place is not known is called. An overflow is named
        // before any division by zero.
        {"result overflow, weight",
         HandlerFailure::arithmetic(Mode::Weight, Shape::Bar, overflow, Z::ResultOverflow),
         "Результат слишком велик: он больше 3,4E+38. Проверьте введённые числа."},
        {"result overflow, length",
         HandlerFailure::arithmetic(Mode::Length, Shape::Tube, overflow, Z::ResultOverflow),
         "Результат слишком велик: он больше 3,4E+38. Проверьте введённые числа."},
        {"step overflow, weight",
         HandlerFailure::arithmetic(Mode::Weight, Shape::Sheet, overflow, Z::StepOverflow),
         "Числа слишком велики для расчёта: промежуточное значение больше 1,8E+308. Проверьте "
         "введённые числа."},
        {"step overflow, length",
         HandlerFailure::arithmetic(Mode::Length, Shape::Sheet, overflow, Z::StepOverflow),
         "Числа слишком велики для расчёта: промежуточное значение больше 1,8E+308. Проверьте "
         "введённые числа."},
        {"overflow, place unknown", HandlerFailure::arithmetic(Mode::Weight, Shape::Bar, overflow),
         "Числа слишком велики для расчёта: промежуточное значение больше 1,8E+308. Проверьте "
         "введённые числа."},
        {"overflow with ÷ 0, length",
         lengthFault(overflowAndDivisionByZero, Shape::Bar, Z::ResultOverflow, ""),
         "Результат слишком велик: он больше 3,4E+38. Проверьте введённые числа."},

        // A section that is not zero yet came out zero: by cancellation or by underflow, with
        // a weight or with none.
        {"÷ 0, cancellation", lengthFault(divisionByZero, Shape::Tube, Z::Cancellation, ""),
         "Длину вычислить нельзя: сечение трубы не равно 0, но при таких диаметре и толщине "
         "стенки точности расчёта не хватает, чтобы его найти."},
        {"0 ÷ 0, cancellation", lengthFault(invalidOperation, Shape::Tube, Z::Cancellation, ""),
         "Длину вычислить нельзя: сечение трубы не равно 0, но при таких диаметре и толщине "
         "стенки точности расчёта не хватает, чтобы его найти."},
        {"÷ 0, underflow", lengthFault(divisionByZero, Shape::Bar, Z::Underflow, ""),
         "Длину вычислить нельзя: размеры сечения так малы, что при расчёте сечение обращается "
         "в 0. Проверьте введённые числа."},
        {"0 ÷ 0, underflow", lengthFault(invalidOperation, Shape::Sheet, Z::Underflow, ""),
         "Длину вычислить нельзя: размеры сечения так малы, что при расчёте сечение обращается "
         "в 0. Проверьте введённые числа."},

        // An invalid operation while computing a weight.
        {"invalid, weight", HandlerFailure::arithmetic(Mode::Weight, Shape::Sheet, invalidOperation),
         "Результат не определён. Проверьте введённые числа."},

        // A control that did not answer.
        {"control, no such control", HandlerFailure::controlFailed("C7", statusNoSuchControl),
         "Внутренняя ошибка: элемент окна «C7» не ответил (код -1)."},
        {"control, wrong kind", HandlerFailure::controlFailed("T4", statusWrongKind),
         "Внутренняя ошибка: элемент окна «T4» не ответил (код -2)."},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(failureMessage(c.failure), std::string(c.message)) << c.what;
    }
}

}  // namespace
}  // namespace tirval
