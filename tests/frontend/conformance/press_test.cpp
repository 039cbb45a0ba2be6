// SPDX-License-Identifier: MIT
// A press that fails: the message says why, the read-out keeps its last result, no box changes,
// and the focus goes to the box to correct with its text selected. Texts that are not numbers,
// however they came into a box, and pastes longer than a box holds.
#include <string>
#include <tuple>
#include <vector>

#include "window_driver.h"

namespace tirval::testing {
namespace {

using FrontEndPress = DrivenWindow;
using FrontEndBadInput = DrivenWindow;
using FrontEndPaste = DrivenWindow;

using tirval::testing::PrintTo;

const char* const boxes[] = {"T1", "T2", "T3"};

// A message about a box: the words before its caption, the caption, the words after.
std::string told(const char* before, const std::string& caption, const char* after) {
    std::string message(before);
    message += caption;
    message += after;
    return message;
}

// A press puts the result's text into T4, to the last digit, and changes no box it reads.
struct ReadOutRow {
    const char* name;
    std::vector<std::string> clicks;
    const char *t1, *t2, *t3;  // T3 typed while shown, then left for the last click
    const char* t4;
};
const ReadOutRow readOutRows[] = {
    {"TheWeightOfABarAtStart", {}, "1000", "10", "", "0,7005679"},
    {"ALength", {"O2"}, "1000", "10", "", "1427413,4"},
    {"AnotherGrade", {"C14"}, "1000", "10", "", "0,21284069"},
    {"ABarWithATextLeftInTheHiddenThirdBox", {"B2", "B1"}, "1000", "0", "какой-то текст", "0"},
    {"AfterAFailedPress", {}, "1000", "", "", "0,7005679"},
};

using FrontEndPressFillsTheReadOut = DrivenWindowWithRow<ReadOutRow>;

TEST_P(FrontEndPressFillsTheReadOut, ToTheLastDigit) {
    const ReadOutRow& c = GetParam();
    for (const std::string& name : c.clicks) {
        if (*c.t3 != '\0' && name == "B1") window->type("T3", c.t3);
        window->click(name);
    }
    window->type("T1", c.t1);
    window->type("T2", c.t2);
    if (*c.t2 == '\0') {
        EXPECT_EQ(window->press(), "Поле «ДИАМЕТР, мм» не заполнено. Введите в него число и нажмите «ВЫЧИСЛИТЬ» "
                                   "ещё раз.");
        EXPECT_EQ(window->text("T4"), "");
        window->type("T2", "10");
    }
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), c.t4);
    EXPECT_EQ(window->text("T1"), c.t1);
    if (*c.t3 != '\0') {
        EXPECT_EQ(window->text("T3"), c.t3);
    }
    // The same press again writes the same text.
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), c.t4);
}

INSTANTIATE_TEST_SUITE_P(FrontEndPress, FrontEndPressFillsTheReadOut, ::testing::ValuesIn(readOutRows), RowName());

struct FailureRow {
    const char* name;
    const char* mode;
    const char* shape;
    std::vector<std::string> good;  // T1, T2, T3 for a press that succeeds first
    std::vector<std::string> bad;   // then these
    const char* message;  // ending in the words that the read-out's result was not recalculated
    const char* focus;    // the box to correct, or where the focus stays
};
const FailureRow failureRows[] = {
    {"ADiameterThatIsNotANumber", "O1", "B1", {"1000", "10"}, {"1000", "десять"},
     "В поле «ДИАМЕТР, мм» должно стоять одно число, без букв и единиц измерения, например 12,5 или "
     "1\u00A0500. Исправьте его и нажмите «ВЫЧИСЛИТЬ» ещё раз. Результат в поле «ВЕС, кг» остался от "
     "прошлого расчёта и не пересчитан.",
     "T2"},
    {"AZeroDiameterForALength", "O2", "B1", {"1", "10"}, {"5", "0"},
     "Длину вычислить нельзя: диаметр равен 0. Введите в поле «ДИАМЕТР, мм» размер больше 0 и нажмите "
     "«ВЫЧИСЛИТЬ» ещё раз. Результат в поле «ДЛИНА, мм» остался от прошлого расчёта и не пересчитан.",
     "T2"},
    {"AnEmptyWeight", "O2", "B1", {"1", "10"}, {"", "10"},
     "Поле «ВЕС, кг» не заполнено. Введите в него число и нажмите «ВЫЧИСЛИТЬ» ещё раз. Результат в поле "
     "«ДЛИНА, мм» остался от прошлого расчёта и не пересчитан.",
     "T1"},
    {"AnEmptyWidth", "O1", "B2", {"1000", "2", "1000"}, {"1000", "2", ""},
     "Поле «ШИРИНА, мм» не заполнено. Введите в него число и нажмите «ВЫЧИСЛИТЬ» ещё раз. Результат в "
     "поле «ВЕС, кг» остался от прошлого расчёта и не пересчитан.",
     "T3"},
    {"AWallAsThickAsTheDiameter", "O2", "B3", {"3", "50", "5"}, {"3", "50", "50"},
     "Длину вычислить нельзя: толщина стенки равна диаметру, и сечение трубы выходит равным 0. Стенка "
     "должна быть тоньше половины диаметра: исправьте число в поле «ТОЛЩИНА СТЕНКИ, мм» и нажмите "
     "«ВЫЧИСЛИТЬ» ещё раз. Результат в поле «ДЛИНА, мм» остался от прошлого расчёта и не пересчитан.",
     "T3"},
    {"AWeightBeyondThe32BitRange", "O1", "B1", {"1000", "10"}, {"1e35", "1e5"},
     "Результат слишком велик, и показать его нельзя. Проверьте, нет ли во введённых числах лишних цифр, "
     "исправьте их и нажмите «ВЫЧИСЛИТЬ» ещё раз. Результат в поле «ВЕС, кг» остался от прошлого "
     "расчёта и не пересчитан.",
     "Command1"},
};

using FrontEndPressFails = DrivenWindowWithRow<FailureRow>;

TEST_P(FrontEndPressFails, IsToldAndLeavesEveryBoxAsItWas) {
    const FailureRow& c = GetParam();
    window->click(c.mode);
    window->click(c.shape);
    for (std::size_t i = 0; i < c.good.size(); ++i) window->type(boxes[i], c.good[i]);
    ASSERT_EQ(window->press(), "");
    const std::string result = window->text("T4");
    ASSERT_NE(result, "");
    const std::string banner = window->text("Text1");

    for (std::size_t i = 0; i < c.bad.size(); ++i) window->type(boxes[i], c.bad[i]);
    EXPECT_EQ(window->press(), c.message);
    EXPECT_EQ(window->text("T4"), result);
    for (std::size_t i = 0; i < c.bad.size(); ++i) EXPECT_EQ(window->text(boxes[i]), c.bad[i]) << boxes[i];
    EXPECT_EQ(window->text("Text1"), banner);
    EXPECT_TRUE(window->selected(c.mode) && window->selected(c.shape) && window->selected("C1"));
    EXPECT_EQ(window->focused(), c.focus);
    if (c.focus[0] == 'T') {
        EXPECT_EQ(window->selectedText(c.focus), window->text(c.focus));
    }

    // Corrected, the press goes through.
    for (std::size_t i = 0; i < c.good.size(); ++i) window->type(boxes[i], c.good[i]);
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), result);
}

INSTANTIATE_TEST_SUITE_P(FrontEndPress, FrontEndPressFails, ::testing::ValuesIn(failureRows), RowName());

// Numbers written in digit groups, typed or pasted, as a Russian user writes them and a
// spreadsheet copies them; a space that parts no group of three is told as the trouble.
struct GroupedRow {
    const char* name;
    const char* mode;
    const char* t1;
    bool pasted;
    const char* t4;       // the result, or null for a failure
    const char* message;  // the failure's message
};
const GroupedRow groupedRows[] = {
    {"AThousandTypedWithASpace", "O1", "1 000", false, "0,7005679", ""},
    {"ANegativeThousandWithTheMinusSign", "O1", "\u22121 000", false, "-0,7005679", ""},
    {"AWeightTypedInGroupsWithAFraction", "O2", "1 000,0", false, "1427413,4", ""},
    {"ASpreadsheetCellWithANoBreakSpace", "O1", "1\u00A0000\r\n", true, "0,7005679", ""},
    {"ANarrowNoBreakSpaceBetweenGroups", "O2", "1\u202F000", true, "1427413,4", ""},
    {"AThinSpaceAfterTheDecimalComma", "O2", "1\u2009000,\u2009" "0", true, nullptr,
     "В числе в поле «ВЕС, кг» лишний пробел. Пробелом можно отделять только группы по три цифры в "
     "целой части, например 1\u00A0000 или 12\u00A0345,5. Уберите лишние пробелы и нажмите «ВЫЧИСЛИТЬ» "
     "ещё раз."},
    {"AGroupOfTwoDigits", "O1", "1 00", false, nullptr,
     "В числе в поле «ДЛИНА, мм» лишний пробел. Пробелом можно отделять только группы по три цифры в "
     "целой части, например 1\u00A0000 или 12\u00A0345,5. Уберите лишние пробелы и нажмите «ВЫЧИСЛИТЬ» "
     "ещё раз."},
    {"TwoSpacesBetweenGroups", "O1", "1  000", true, nullptr,
     "В числе в поле «ДЛИНА, мм» лишний пробел. Пробелом можно отделять только группы по три цифры в "
     "целой части, например 1\u00A0000 или 12\u00A0345,5. Уберите лишние пробелы и нажмите «ВЫЧИСЛИТЬ» "
     "ещё раз."},
    // Two cells of a spreadsheet column, or of a row, copied at once: a number of its own to the
    // eye («12 500» in a Qt box, «12500» in a Windows one), told as what it is.
    {"TwoCellsOfAColumn", "O1", "12\n500", true, nullptr,
     "В поле «ДЛИНА, мм» вставлено несколько строк или ячеек таблицы, а нужно одно число. Оставьте в "
     "поле одно число и нажмите «ВЫЧИСЛИТЬ» ещё раз."},
    {"TwoCellsOfARow", "O2", "20\t3000\r\n", true, nullptr,
     "В поле «ВЕС, кг» вставлено несколько строк или ячеек таблицы, а нужно одно число. Оставьте в поле "
     "одно число и нажмите «ВЫЧИСЛИТЬ» ещё раз."},
};

using FrontEndBadInputInGroups = DrivenWindowWithRow<GroupedRow>;

TEST_P(FrontEndBadInputInGroups, AreTakenAndSpacesElsewhereAreTold) {
    const GroupedRow& c = GetParam();
    window->click(c.mode);
    window->type("T2", "10");
    if (c.pasted) {
        ASSERT_EQ(window->paste("T1", c.t1), "");
    } else {
        window->type("T1", c.t1);
    }
    const std::string held = window->text("T1");
    if (c.t4 != nullptr) {
        EXPECT_EQ(window->press(), "");
        EXPECT_EQ(window->text("T4"), c.t4);
    } else {
        EXPECT_EQ(window->press(), c.message);
        EXPECT_EQ(window->text("T4"), "");
        EXPECT_EQ(window->focused(), "T1");
    }
    EXPECT_EQ(window->text("T1"), held);
}

INSTANTIATE_TEST_SUITE_P(FrontEndBadInput, FrontEndBadInputInGroups, ::testing::ValuesIn(groupedRows), RowName());

// The read-out and the banner take typing like the other boxes; the next press replaces what was
// typed into the read-out, and nothing replaces the banner's.
TEST_F(FrontEndPress, ReadOutAndBannerStayEditable) {
    window->type("T4", "заметка");
    window->type("Text1", " свой текст");
    EXPECT_EQ(window->text("T4"), "заметка");
    EXPECT_EQ(window->text("Text1"), " свой текст");
    window->type("T1", "1000");
    window->type("T2", "10");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), "0,7005679");
    EXPECT_EQ(window->text("Text1"), " свой текст");
}

// The read-out keeps the earlier result after a failed press, and the message says so under the
// caption the read-out has now, which a switch of the mode may have changed; a note typed into
// the read-out is no result, and the message says nothing of it.
TEST_F(FrontEndPress, AFailureSaysTheReadOutWasNotRecalculated) {
    window->type("T1", "1000");
    window->type("T2", "10");
    ASSERT_EQ(window->press(), "");
    ASSERT_EQ(window->text("T4"), "0,7005679");
    window->click("O2");
    window->type("T2", "0");
    EXPECT_EQ(window->press(),
              "Длину вычислить нельзя: диаметр равен 0. Введите в поле «ДИАМЕТР, мм» размер больше 0 и нажмите "
              "«ВЫЧИСЛИТЬ» ещё раз. Результат в поле «ДЛИНА, мм» остался от прошлого расчёта и не пересчитан.");
    EXPECT_EQ(window->text("T4"), "0,7005679");
    window->type("T4", "заметка");
    EXPECT_EQ(window->press(),
              "Длину вычислить нельзя: диаметр равен 0. Введите в поле «ДИАМЕТР, мм» размер больше 0 и нажмите "
              "«ВЫЧИСЛИТЬ» ещё раз.");
    EXPECT_EQ(window->text("T4"), "заметка");
}

// Whatever is pasted into a box, if it is not a number the press says so for that box and
// changes nothing.
enum class Says { NotANumber, TooLarge, Spaces, Lines };
struct RefusedTextRow {
    const char* name;
    std::string text;
    Says says;
};
const RefusedTextRow refusedTextRows[] = {
    {"ALongNumberWithALetterAtItsEnd", std::string(20'000, '9') + "x", Says::NotANumber},
    {"ANumberOf401Digits", std::string("1").append(400, '0'), Says::TooLarge},
    {"ALongNumberBeyondTheRange", std::string(20'000, '1'), Says::TooLarge},
    {"ControlCharacters", "1\x01\x02", Says::NotANumber},
    {"DEL", "\x7F", Says::NotANumber},
    {"ArabicIndicDigits", "١٢٣", Says::NotANumber},
    {"FullWidthDigits", "１２", Says::NotANumber},
    {"ChineseNumerals", "二十", Says::NotANumber},
    {"RomanNumerals", "ⅩⅡ", Says::NotANumber},
    {"ANoBreakSpaceInsideAGroupOfThree", "12\u00A000", Says::Spaces},
    {"AnEmoji", "🙂", Says::NotANumber},
    {"AZeroWidthSpaceAfterANumber", "1e5\u200B", Says::NotANumber},
    {"TwoCellsOfARow", "20\t3000", Says::Lines},
    {"TwoLinesOneNotANumber", "12,5\nдесять", Says::Lines},
};
// The boxes a weight of a tube reads, by their captions.
struct ReadBoxRow {
    const char* name;
    const char* caption;
};
const ReadBoxRow readBoxRows[] = {{"T1", "ДЛИНА, мм"}, {"T2", "ДИАМЕТР, мм"}, {"T3", "ТОЛЩИНА СТЕНКИ, мм"}};

using FrontEndBadInputRefused = DrivenWindowWithRow<std::tuple<ReadBoxRow, RefusedTextRow>>;

TEST_P(FrontEndBadInputRefused, IsToldAndChangesNothing) {
    const auto& [box, c] = GetParam();
    window->click("B3");  // all three boxes read
    window->type("T1", "1000");
    window->type("T2", "50");
    window->type("T3", "5");
    ASSERT_EQ(window->press(), "");
    const std::string result = window->text("T4");
    ASSERT_NE(result, "");

    const char* name = box.name;
    const std::string caption = std::string("«") + box.caption + "»";
    const std::string before = window->text(name);
    ASSERT_EQ(window->paste(name, c.text), "");
    ASSERT_EQ(window->text(name), c.text);
    std::string message;
    switch (c.says) {
        case Says::TooLarge:
            message = told("Число в поле ", caption,
                           " слишком велико для расчёта: видимо, в нём лишние цифры. Исправьте его и "
                           "нажмите «ВЫЧИСЛИТЬ» ещё раз.");
            break;
        case Says::Spaces:
            message = told("В числе в поле ", caption,
                           " лишний пробел. Пробелом можно отделять только группы по три цифры в "
                           "целой части, например 1\u00A0000 или 12\u00A0345,5. Уберите лишние "
                           "пробелы и нажмите «ВЫЧИСЛИТЬ» ещё раз.");
            break;
        case Says::Lines:
            message = told("В поле ", caption,
                           " вставлено несколько строк или ячеек таблицы, а нужно одно число. Оставьте "
                           "в поле одно число и нажмите «ВЫЧИСЛИТЬ» ещё раз.");
            break;
        case Says::NotANumber:
            message = told("В поле ", caption,
                           " должно стоять одно число, без букв и единиц измерения, например 12,5 или "
                           "1\u00A0500. Исправьте его и нажмите «ВЫЧИСЛИТЬ» ещё раз.");
            break;
    }
    // The read-out still shows the first press's mass.
    message += " Результат в поле «ВЕС, кг» остался от прошлого расчёта и не пересчитан.";
    EXPECT_EQ(window->press(), message);
    EXPECT_EQ(window->text("T4"), result);
    EXPECT_EQ(window->focused(), name);
    EXPECT_EQ(window->text(name), c.text);
    EXPECT_EQ(window->selectedText(name), c.text);
    ASSERT_EQ(window->paste(name, before), "");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), result);
}

INSTANTIATE_TEST_SUITE_P(FrontEndBadInput, FrontEndBadInputRefused,
                         ::testing::Combine(::testing::ValuesIn(readBoxRows), ::testing::ValuesIn(refusedTextRows)),
                         RowName());

constexpr const char* tooLong =
    "Текст не вставлен: в поле помещается не больше 32\u00A0767\u00A0знаков, а этот текст длиннее. Поле "
    "осталось как было.";

// A box takes a paste of 32 767 characters; one more, or 10 MB, is refused whole with a message,
// and the box keeps what it held: the number is never cut to a different one.
struct PasteLengthRow {
    const char* name;
    std::size_t length;
    bool taken;
};
const PasteLengthRow pasteLengthRows[] = {
    {"OneCharacterMore", 32'768, false}, {"TenMegabytes", 10'000'000, false}, {"AsManyAsABoxHolds", 32'767, true}};

using FrontEndPasteOfLength = DrivenWindowWithRow<PasteLengthRow>;

TEST_P(FrontEndPasteOfLength, IsTakenWholeOrRefusedWhole) {
    const PasteLengthRow& c = GetParam();
    window->type("T1", "1000");
    const std::string text(c.length, '7');
    EXPECT_EQ(window->paste("T1", text), c.taken ? "" : tooLong);
    if (c.taken) {
        EXPECT_EQ(window->text("T1"), text);
    } else {
        EXPECT_EQ(window->text("T1"), "1000");
    }
    EXPECT_EQ(window->focused(), "T1");
}

INSTANTIATE_TEST_SUITE_P(FrontEndPaste, FrontEndPasteOfLength, ::testing::ValuesIn(pasteLengthRows), RowName());

// Refused, the box computes with what it kept.
TEST_F(FrontEndPaste, ARefusedPasteLeavesTheBoxToComputeWith) {
    window->type("T1", "1000");
    window->type("T2", "10");
    EXPECT_EQ(window->paste("T2", std::string(32'768, '1')), tooLong);
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), "0,7005679");
}

}  // namespace
}  // namespace tirval::testing
