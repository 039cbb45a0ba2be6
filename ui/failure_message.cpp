// SPDX-License-Identifier: MIT
#include "ui/failure_message.h"

#include "platform/form/form_window.h"

#include "ui/layout_table.h"
#include "ui/switching.h"

namespace tirval {
namespace {

// The caption the user sees beside the box, in «» quotes.
std::string boxCaption(const HandlerFailure& f) {
    const ControlRecord* label = findControl(captionLabel(f.control, f.mode, f.shape));
    return "«" + std::string(label != nullptr ? label->caption : f.control) + "»";
}

// Why a length's divisor is zero, when one input or the density made it so.
std::string zeroReason(FaultCause cause) {
    switch (cause) {
        case FaultCause::ZeroDiameter: return "диаметр равен 0";
        case FaultCause::ZeroThickness: return "толщина равна 0";
        case FaultCause::ZeroWidth: return "ширина равна 0";
        case FaultCause::ZeroWall: return "толщина стенки равна 0";
        case FaultCause::WallEqualsDiameter: return "толщина стенки равна диаметру, и сечение трубы равно 0";
        case FaultCause::ZeroDensity: return "плотность марки равна 0";
        case FaultCause::None:
        case FaultCause::ResultOverflow:
        case FaultCause::StepOverflow:
        case FaultCause::Cancellation:
        case FaultCause::Underflow: break;
    }
    return "площадь сечения равна 0";
}

std::string textMessage(const HandlerFailure& f) {
    switch (f.textError) {
        case TextError::Empty:
            return "Поле " + boxCaption(f) + " не заполнено. Введите число.";
        case TextError::OutOfRange:
            return "Число в поле " + boxCaption(f) + " слишком велико.";
        case TextError::SpaceInside:
            return "В числе в поле " + boxCaption(f) +
                   " мешают пробелы: пробелом можно отделять только группы по три цифры в целой "
                   "части, например 1 000 или 12 345,5. Исправьте число и нажмите «ВЫЧИСЛИТЬ» ещё раз.";
        case TextError::Malformed:
        case TextError::None: break;
    }
    return "В поле " + boxCaption(f) +
           " должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
           "«ВЫЧИСЛИТЬ» ещё раз.";
}

std::string arithmeticMessage(const HandlerFailure& f) {
    // Any overflow means the numbers are too large to compute with; only one in the final
    // quotient or its rounding to 32 bits means the result itself is too large.
    if (f.fault.has(FpCondition::Overflow)) {
        if (f.cause == FaultCause::ResultOverflow) {
            return "Результат слишком велик: он больше 3,4E+38. Проверьте введённые числа.";
        }
        return "Числа слишком велики для расчёта: промежуточное значение больше 1,8E+308. "
               "Проверьте введённые числа.";
    }
    if (f.cause == FaultCause::Cancellation) {
        return "Длину вычислить нельзя: сечение трубы не равно 0, но при таких диаметре и толщине "
               "стенки точности расчёта не хватает, чтобы его найти.";
    }
    if (f.cause == FaultCause::Underflow) {
        return "Длину вычислить нельзя: размеры сечения так малы, что при расчёте сечение "
               "обращается в 0. Проверьте введённые числа.";
    }
    if (f.mode == CalcMode::Length && f.fault.has(FpCondition::DivisionByZero)) {
        return "Длину вычислить нельзя: " + zeroReason(f.cause) + ", а делить на ноль нельзя.";
    }
    if (f.mode == CalcMode::Length) {
        return "Длину вычислить нельзя: вес равен 0 и " + zeroReason(f.cause) +
               ", а частное 0 ÷ 0 не определено.";
    }
    return "Результат не определён. Проверьте введённые числа.";
}

}  // namespace

std::string failureMessage(const HandlerFailure& failure) {
    switch (failure.kind) {
        case HandlerFailure::Kind::Text: return textMessage(failure);
        case HandlerFailure::Kind::Arithmetic: return arithmeticMessage(failure);
        case HandlerFailure::Kind::OutOfMemory:
            return "Не хватает памяти: действие не выполнено, окно осталось как было. Закройте "
                   "ненужные программы и повторите.";
        case HandlerFailure::Kind::Control: break;
    }
    return "Внутренняя ошибка: элемент окна «" + failure.control + "» не ответил (код " +
           std::to_string(failure.status) + ").";
}

std::string textTooLongMessage() {
    static_assert(maxTextLength == 32767, "the message gives the number");
    return "Текст не вставлен: в поле помещается не больше 32 767 знаков. Поле осталось как было.";
}

}  // namespace tirval
