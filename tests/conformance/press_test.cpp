// SPDX-License-Identifier: MIT
// A press that fails: the message says why, the read-out keeps its last result, no box changes,
// and the focus goes to the box to correct with its text selected. Texts that are not numbers,
// however they came into a box, and pastes longer than a box holds.
#include <string>
#include <vector>

#include "window_driver.h"

namespace tirval::testing {
namespace {

using FrontEndPress = DrivenWindow;
using FrontEndBadInput = DrivenWindow;
using FrontEndPaste = DrivenWindow;

const char* const boxes[] = {"T1", "T2", "T3"};

// A press puts the result's text into T4, to the last digit, and changes no box it reads.
TEST_F(FrontEndPress, FillsTheReadOut) {
    struct Case {
        const char* what;
        std::vector<std::string> clicks;
        const char *t1, *t2, *t3;  // T3 typed while shown, then left for the last click
        const char* t4;
    };
    const Case cases[] = {
        {"the weight of a bar at start", {}, "1000", "10", "", "0,7005679"},
        {"a length", {"O2"}, "1000", "10", "", "1427413,4"},
        {"another grade", {"C14"}, "1000", "10", "", "0,21284069"},
        {"a bar with a text left in the hidden third box", {"B2", "B1"}, "1000", "0", "какой-то текст", "0"},
        {"after a failed press", {}, "1000", "", "", "0,7005679"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        for (const std::string& name : c.clicks) {
            if (*c.t3 != '\0' && name == "B1") window->type("T3", c.t3);
            window->click(name);
        }
        window->type("T1", c.t1);
        window->type("T2", c.t2);
        if (*c.t2 == '\0') {
            EXPECT_EQ(window->press(), "Поле «ДИАМЕТР, мм» не заполнено. Введите число.");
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
}

TEST_F(FrontEndPress, AFailureIsToldAndLeavesEveryBoxAsItWas) {
    struct Case {
        const char* what;
        const char* mode;
        const char* shape;
        std::vector<std::string> good;  // T1, T2, T3 for a press that succeeds first
        std::vector<std::string> bad;   // then these
        const char* message;
        const char* focus;  // the box to correct, or where the focus stays
    };
    const Case cases[] = {
        {"a diameter that is not a number", "O1", "B1", {"1000", "10"}, {"1000", "десять"},
         "В поле «ДИАМЕТР, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
         "«ВЫЧИСЛИТЬ» ещё раз.",
         "T2"},
        {"a zero diameter for a length", "O2", "B1", {"1", "10"}, {"5", "0"},
         "Длину вычислить нельзя: диаметр равен 0, а делить на ноль нельзя.", "T2"},
        {"an empty weight", "O2", "B1", {"1", "10"}, {"", "10"}, "Поле «ВЕС, кг» не заполнено. Введите число.",
         "T1"},
        {"an empty width", "O1", "B2", {"1000", "2", "1000"}, {"1000", "2", ""},
         "Поле «ШИРИНА, мм» не заполнено. Введите число.", "T3"},
        {"a wall as thick as the diameter", "O2", "B3", {"3", "50", "5"}, {"3", "50", "50"},
         "Длину вычислить нельзя: толщина стенки равна диаметру, и сечение трубы равно 0, а делить на ноль "
         "нельзя.",
         "T3"},
        {"a weight beyond the 32-bit range", "O1", "B1", {"1000", "10"}, {"1e35", "1e5"},
         "Результат слишком велик: он больше 3,4E+38. Проверьте введённые числа.", "Command1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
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
}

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

// Whatever is pasted into a box, if it is not a number the press says so for that box and
// changes nothing.
TEST_F(FrontEndBadInput, ATextThatIsNotANumberIsToldAndChangesNothing) {
    struct Case {
        const char* what;
        std::string text;
        bool tooLarge;  // a number, but beyond the 64-bit range
    };
    const Case cases[] = {
        {"a long number with a letter at its end", std::string(20'000, '9') + "x", false},
        {"a number of 401 digits", "1" + std::string(400, '0'), true},
        {"a long number beyond the range", std::string(20'000, '1'), true},
        {"control characters", "1\x01\x02", false},
        {"DEL", "\x7F", false},
        {"Arabic-Indic digits", "١٢٣", false},
        {"full-width digits", "１２", false},
        {"Chinese numerals", "二十", false},
        {"Roman numerals", "ⅩⅡ", false},
        {"a no-break space between digit groups", "12\u00A0000", false},
        {"an emoji", "🙂", false},
        {"a zero-width space after a number", "1e5\u200B", false},
    };
    const char* const captions[] = {"ДЛИНА, мм", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм"};  // Weight, Tube
    window->click("B3");  // all three boxes read
    window->type("T1", "1000");
    window->type("T2", "50");
    window->type("T3", "5");
    ASSERT_EQ(window->press(), "");
    const std::string result = window->text("T4");
    ASSERT_NE(result, "");

    for (std::size_t b = 0; b < std::size(boxes); ++b) {
        const char* name = boxes[b];
        const std::string caption = std::string("«") + captions[b] + "»";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " holds " + c.what);
            const std::string before = window->text(name);
            ASSERT_EQ(window->paste(name, c.text), "");
            ASSERT_EQ(window->text(name), c.text);
            EXPECT_EQ(window->press(), c.tooLarge ? "Число в поле " + caption + " слишком велико."
                                                  : "В поле " + caption +
                                                        " должно стоять число, например 12,5 или 1,5e3. "
                                                        "Исправьте его и нажмите «ВЫЧИСЛИТЬ» ещё раз.");
            EXPECT_EQ(window->text("T4"), result);
            EXPECT_EQ(window->focused(), name);
            EXPECT_EQ(window->text(name), c.text);
            EXPECT_EQ(window->selectedText(name), c.text);
            ASSERT_EQ(window->paste(name, before), "");
        }
    }
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), result);
}

constexpr const char* tooLong =
    "Текст не вставлен: в поле помещается не больше 32 767 знаков. Поле осталось как было.";

// A box takes a paste of 32 767 characters; one more, or 10 MB, is refused whole with a message,
// and the box keeps what it held: the number is never cut to a different one.
TEST_F(FrontEndPaste, ATextLongerThanABoxHoldsIsRefusedWhole) {
    struct Case {
        std::size_t length;
        bool taken;
    };
    const Case cases[] = {{32'768, false}, {10'000'000, false}, {32'767, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " characters");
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
    // Refused, the box computes with what it kept.
    window->type("T1", "1000");
    window->type("T2", "10");
    EXPECT_EQ(window->paste("T2", std::string(32'768, '1')), tooLong);
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), "0,7005679");
}

}  // namespace
}  // namespace tirval::testing
