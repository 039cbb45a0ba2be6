#include "ui/failure_message.h"

#include "platform/form_window.h"

#include "ui/layout_table.h"
#include "ui/switching.h"

namespace tirval {
namespace {

// The caption the user sees beside the box, in «» quotes.
std::string boxCaption(const HandlerFailure& f) {
    const ControlRecord* label = findControl(captionLabel(f.control, f.mode, f.shape));
    return "«" + std::string(label != nullptr ? label->caption : f.control) + "»";
}

std::string zeroReason(HandlerFailure::ZeroCause cause) {
    using Z = HandlerFailure::ZeroCause;
    switch (cause) {
        case Z::Diameter: return "диаметр равен 0";
        case Z::Thickness: return "толщина равна 0";
        case Z::Width: return "ширина равна 0";
        case Z::Wall: return "толщина стенки равна 0";
        case Z::WallEqualsDiameter: return "толщина стенки равна диаметру, и сечение трубы равно 0";
        case Z::Density: return "плотность марки равна 0";
        case Z::None: break;
    }
    return "площадь сечения равна 0";
}

std::string textMessage(const HandlerFailure& f) {
    switch (f.textError) {
        case TextError::Empty:
            return "Поле " + boxCaption(f) + " не заполнено. Введите число.";
        case TextError::OutOfRange:
            return "Число в поле " + boxCaption(f) + " слишком велико.";
        case TextError::Malformed:
        case TextError::None: break;
    }
    return "В поле " + boxCaption(f) +
           " должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
           "«ВЫЧИСЛИТЬ» ещё раз.";
}

std::string arithmeticMessage(const HandlerFailure& f) {
    if (f.fault.has(FpCondition::Overflow)) {
        return "Результат слишком велик, чтобы его вычислить. Проверьте введённые числа.";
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
