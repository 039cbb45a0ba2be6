// SPDX-License-Identifier: MIT
#pragma once

// The messages the user reads when a press fails or a paste is refused, word for word, for every
// test that expects one.
namespace tirval::testing::messages {

// A box left empty, under each caption it can have.
inline constexpr char emptyLength[] = "Поле «ДЛИНА, мм» не заполнено. Введите число.";
inline constexpr char emptyWeight[] = "Поле «ВЕС, кг» не заполнено. Введите число.";
inline constexpr char emptyDiameter[] = "Поле «ДИАМЕТР, мм» не заполнено. Введите число.";
inline constexpr char emptyThickness[] = "Поле «ТОЛЩИНА, мм» не заполнено. Введите число.";
inline constexpr char emptyWidth[] = "Поле «ШИРИНА, мм» не заполнено. Введите число.";
inline constexpr char emptyWall[] = "Поле «ТОЛЩИНА СТЕНКИ, мм» не заполнено. Введите число.";

// A number too large for 64 bits.
inline constexpr char tooLargeLength[] = "Число в поле «ДЛИНА, мм» слишком велико.";
inline constexpr char tooLargeWeight[] = "Число в поле «ВЕС, кг» слишком велико.";
inline constexpr char tooLargeDiameter[] = "Число в поле «ДИАМЕТР, мм» слишком велико.";
inline constexpr char tooLargeThickness[] = "Число в поле «ТОЛЩИНА, мм» слишком велико.";
inline constexpr char tooLargeWidth[] = "Число в поле «ШИРИНА, мм» слишком велико.";
inline constexpr char tooLargeWall[] = "Число в поле «ТОЛЩИНА СТЕНКИ, мм» слишком велико.";

// Not a number at all.
inline constexpr char notANumberLength[] =
    "В поле «ДЛИНА, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
    "«ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char notANumberWeight[] =
    "В поле «ВЕС, кг» должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
    "«ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char notANumberDiameter[] =
    "В поле «ДИАМЕТР, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
    "«ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char notANumberThickness[] =
    "В поле «ТОЛЩИНА, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
    "«ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char notANumberWidth[] =
    "В поле «ШИРИНА, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
    "«ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char notANumberWall[] =
    "В поле «ТОЛЩИНА СТЕНКИ, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и "
    "нажмите «ВЫЧИСЛИТЬ» ещё раз.";

// A number but for white space inside it that does not part digit groups.
inline constexpr char spaceInsideLength[] =
    "В числе в поле «ДЛИНА, мм» мешают пробелы: пробелом можно отделять только группы по три цифры в "
    "целой части, например 1 000 или 12 345,5. Исправьте число и нажмите «ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char spaceInsideWeight[] =
    "В числе в поле «ВЕС, кг» мешают пробелы: пробелом можно отделять только группы по три цифры в "
    "целой части, например 1 000 или 12 345,5. Исправьте число и нажмите «ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char spaceInsideDiameter[] =
    "В числе в поле «ДИАМЕТР, мм» мешают пробелы: пробелом можно отделять только группы по три цифры в "
    "целой части, например 1 000 или 12 345,5. Исправьте число и нажмите «ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char spaceInsideThickness[] =
    "В числе в поле «ТОЛЩИНА, мм» мешают пробелы: пробелом можно отделять только группы по три цифры в "
    "целой части, например 1 000 или 12 345,5. Исправьте число и нажмите «ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char spaceInsideWidth[] =
    "В числе в поле «ШИРИНА, мм» мешают пробелы: пробелом можно отделять только группы по три цифры в "
    "целой части, например 1 000 или 12 345,5. Исправьте число и нажмите «ВЫЧИСЛИТЬ» ещё раз.";
inline constexpr char spaceInsideWall[] =
    "В числе в поле «ТОЛЩИНА СТЕНКИ, мм» мешают пробелы: пробелом можно отделять только группы по три цифры в "
    "целой части, например 1 000 или 12 345,5. Исправьте число и нажмите «ВЫЧИСЛИТЬ» ещё раз.";

// A length divided by zero, for each cause.
inline constexpr char zeroDiameter[] = "Длину вычислить нельзя: диаметр равен 0, а делить на ноль нельзя.";
inline constexpr char zeroThickness[] = "Длину вычислить нельзя: толщина равна 0, а делить на ноль нельзя.";
inline constexpr char zeroWidth[] = "Длину вычислить нельзя: ширина равна 0, а делить на ноль нельзя.";
inline constexpr char zeroWall[] =
    "Длину вычислить нельзя: толщина стенки равна 0, а делить на ноль нельзя.";
inline constexpr char wallEqualsDiameter[] =
    "Длину вычислить нельзя: толщина стенки равна диаметру, и сечение трубы равно 0, а делить на "
    "ноль нельзя.";
inline constexpr char zeroDensity[] =
    "Длину вычислить нельзя: плотность марки равна 0, а делить на ноль нельзя.";
inline constexpr char zeroSection[] =
    "Длину вычислить нельзя: площадь сечения равна 0, а делить на ноль нельзя.";

// A zero weight over a zero divisor, for each cause.
inline constexpr char zeroOverZeroDiameter[] =
    "Длину вычислить нельзя: вес равен 0 и диаметр равен 0, а частное 0 ÷ 0 не определено.";
inline constexpr char zeroOverZeroThickness[] =
    "Длину вычислить нельзя: вес равен 0 и толщина равна 0, а частное 0 ÷ 0 не определено.";
inline constexpr char zeroOverZeroWidth[] =
    "Длину вычислить нельзя: вес равен 0 и ширина равна 0, а частное 0 ÷ 0 не определено.";
inline constexpr char zeroOverZeroWall[] =
    "Длину вычислить нельзя: вес равен 0 и толщина стенки равна 0, а частное 0 ÷ 0 не определено.";
inline constexpr char zeroOverWallEqualsDiameter[] =
    "Длину вычислить нельзя: вес равен 0 и толщина стенки равна диаметру, и сечение трубы равно 0, "
    "а частное 0 ÷ 0 не определено.";
inline constexpr char zeroOverZeroDensity[] =
    "Длину вычислить нельзя: вес равен 0 и плотность марки равна 0, а частное 0 ÷ 0 не определено.";
inline constexpr char zeroOverZeroSection[] =
    "Длину вычислить нельзя: вес равен 0 и площадь сечения равна 0, а частное 0 ÷ 0 не определено.";

// Overflows: of the result itself, and of a step before it.
inline constexpr char resultTooLarge[] =
    "Результат слишком велик: он больше 3,4E+38. Проверьте введённые числа.";
inline constexpr char stepTooLarge[] =
    "Числа слишком велики для расчёта: промежуточное значение больше 1,8E+308. Проверьте "
    "введённые числа.";

// A section that is not zero came out zero: by cancellation, or by underflow.
inline constexpr char sectionCancels[] =
    "Длину вычислить нельзя: сечение трубы не равно 0, но при таких диаметре и толщине стенки "
    "точности расчёта не хватает, чтобы его найти.";
inline constexpr char sectionUnderflows[] =
    "Длину вычислить нельзя: размеры сечения так малы, что при расчёте сечение обращается в 0. "
    "Проверьте введённые числа.";

// An invalid operation while computing a weight.
inline constexpr char resultUndefined[] = "Результат не определён. Проверьте введённые числа.";

// A paste or a drop that would make a box hold more than it may.
inline constexpr char textTooLong[] =
    "Текст не вставлен: в поле помещается не больше 32 767 знаков. Поле осталось как было.";

}  // namespace tirval::testing::messages
