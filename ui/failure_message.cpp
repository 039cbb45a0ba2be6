// SPDX-License-Identifier: MIT
// Every message says what is wrong, in which box, and what to do, in words a user of the window
// reads: no exponent forms, no mathematical signs. Numbers, and a number with its unit, are joined
// by no-break spaces (U+00A0), so that a message box never wraps an example or a limit in two.
#include "ui/failure_message.h"

#include "platform/form/form_window.h"

#include "ui/layout_table.h"
#include "ui/switching.h"

namespace tirval {
namespace {

// U+00A0, the space inside "1 000" and between a number and its unit.
#define NBSP "\xC2\xA0"

constexpr const char* pressAgain = " и нажмите «ВЫЧИСЛИТЬ» ещё раз.";

// The caption the user sees beside a box, in «» quotes.
std::string caption(std::string_view box, CalcMode mode, ProfileShape shape) {
    const ControlRecord* label = findControl(captionLabel(box, mode, shape));
    return "«" + std::string(label != nullptr ? label->caption : box) + "»";
}

std::string boxCaption(const HandlerFailure& f) { return caption(f.control, f.mode, f.shape); }

// Why a length's divisor is zero, when one input or the grade made it so.
std::string zeroReason(FaultCause cause) {
    switch (cause) {
        case FaultCause::ZeroDiameter: return "диаметр равен 0";
        case FaultCause::ZeroThickness: return "толщина равна 0";
        case FaultCause::ZeroWidth: return "ширина равна 0";
        case FaultCause::ZeroWall: return "толщина стенки равна 0";
        case FaultCause::WallEqualsDiameter: return "толщина стенки равна диаметру, и сечение трубы выходит равным 0";
        case FaultCause::ZeroDensity: return "не выбрана марка металла";
        case FaultCause::None:
        case FaultCause::ResultOverflow:
        case FaultCause::StepOverflow:
        case FaultCause::Cancellation:
        case FaultCause::Underflow: break;
    }
    return "площадь сечения равна 0";
}

// What to do about a zero divisor, up to the request to press again.
std::string zeroRemedy(const HandlerFailure& f) {
    switch (f.cause) {
        case FaultCause::ZeroDiameter:
        case FaultCause::ZeroThickness:
        case FaultCause::ZeroWidth:
        case FaultCause::ZeroWall: return "Введите в поле " + boxCaption(f) + " размер больше 0";
        case FaultCause::WallEqualsDiameter:
            return "Стенка должна быть тоньше половины диаметра: исправьте число в поле " + boxCaption(f);
        case FaultCause::ZeroDensity: return "Выберите марку металла";
        case FaultCause::None:
        case FaultCause::ResultOverflow:
        case FaultCause::StepOverflow:
        case FaultCause::Cancellation:
        case FaultCause::Underflow: break;
    }
    return "Проверьте размеры сечения";
}

std::string textMessage(const HandlerFailure& f) {
    switch (f.textError) {
        case TextError::Empty:
            return "Поле " + boxCaption(f) + " не заполнено. Введите в него число" + pressAgain;
        case TextError::OutOfRange:
            return "Число в поле " + boxCaption(f) +
                   " слишком велико для расчёта: видимо, в нём лишние цифры. Исправьте его" + pressAgain;
        case TextError::SpaceInside:
            return "В числе в поле " + boxCaption(f) +
                   " лишний пробел. Пробелом можно отделять только группы по три цифры в целой части, "
                   "например 1" NBSP "000 или 12" NBSP "345,5. Уберите лишние пробелы" + pressAgain;
        case TextError::BreakInside:
            return "В поле " + boxCaption(f) +
                   " вставлено несколько строк или ячеек таблицы, а нужно одно число. Оставьте в поле "
                   "одно число" + pressAgain;
        case TextError::Malformed:
        case TextError::None: break;
    }
    return "В поле " + boxCaption(f) +
           " должно стоять одно число, без букв и единиц измерения, например 12,5 или 1" NBSP "500. "
           "Исправьте его" + pressAgain;
}

std::string arithmeticMessage(const HandlerFailure& f) {
    // Any overflow means the numbers are too large to compute with; only one in the final
    // quotient or its rounding to 32 bits means the result itself is too large.
    if (f.fault.has(FpCondition::Overflow)) {
        if (f.cause == FaultCause::ResultOverflow) {
            return "Результат слишком велик, и показать его нельзя. Проверьте, нет ли во введённых "
                   "числах лишних цифр, исправьте их" + std::string(pressAgain);
        }
        return "Введённые числа так велики, что расчёт невозможен. Проверьте, нет ли в них лишних "
               "цифр, исправьте их" + std::string(pressAgain);
    }
    if (f.cause == FaultCause::Cancellation) {
        return "Длину вычислить нельзя: стенка трубы так тонка по сравнению с диаметром, что точности "
               "расчёта не хватает, чтобы найти сечение. Проверьте размеры трубы" +
               std::string(pressAgain);
    }
    if (f.cause == FaultCause::Underflow) {
        return "Длину вычислить нельзя: размеры сечения так малы, что точности расчёта не хватает, "
               "чтобы найти сечение. Проверьте размеры сечения" + std::string(pressAgain);
    }
    if (f.mode == CalcMode::Length) {
        // A zero divisor; under a zero weight as well when the operation was invalid.
        const std::string weight = f.fault.has(FpCondition::DivisionByZero) ? "" : "вес равен 0, и ";
        return "Длину вычислить нельзя: " + weight + zeroReason(f.cause) + ". " + zeroRemedy(f) + pressAgain;
    }
    return "Вес вычислить нельзя: при таких числах результат не определён. Проверьте введённые числа" +
           std::string(pressAgain);
}

// The sentence added when the read-out still shows the result of an earlier press.
std::string earlierResult(const HandlerFailure& f) {
    // Neither a failed control nor a lack of memory tells which caption the read-out has now.
    if (f.kind == HandlerFailure::Kind::Control || f.kind == HandlerFailure::Kind::OutOfMemory) {
        return " Результат остался от прошлого расчёта и не пересчитан.";
    }
    return " Результат в поле " + caption("T4", f.mode, f.shape) + " остался от прошлого расчёта и не пересчитан.";
}

std::string message(const HandlerFailure& failure) {
    switch (failure.kind) {
        case HandlerFailure::Kind::Text: return textMessage(failure);
        case HandlerFailure::Kind::Arithmetic: return arithmeticMessage(failure);
        case HandlerFailure::Kind::OutOfMemory:
            return "Не хватает памяти: действие не выполнено, окно осталось как было. Закройте "
                   "ненужные программы и повторите.";
        case HandlerFailure::Kind::Control: break;
    }
    return "Внутренняя ошибка программы: элемент окна «" + failure.control + "» не ответил (код " +
           std::to_string(failure.status) + "). Попробуйте ещё раз, а если ошибка повторится, "
           "перезапустите программу.";
}

}  // namespace

std::string failureMessage(const HandlerFailure& failure, ReadOut readOut) {
    std::string text = message(failure);
    if (readOut == ReadOut::EarlierResult) text += earlierResult(failure);
    return text;
}

std::string textTooLongMessage() {
    static_assert(maxTextLength == 32767, "the message gives the number");
    return "Текст не вставлен: в поле помещается не больше 32" NBSP "767" NBSP "знаков, а этот текст длиннее. "
           "Поле осталось как было.";
}

}  // namespace tirval
