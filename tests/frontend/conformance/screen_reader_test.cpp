// SPDX-License-Identifier: MIT
// What a screen reader is handed by each front end's accessibility interface, decided once in
// the form model: the name of each box in each combination of mode and shape (nothing for a
// hidden box), of the banner and of the mode frame, and the order of the window's and the
// frames' controls.
#include <string>
#include <vector>

#include "window_driver.h"

namespace tirval::testing {
namespace {

using FrontEndScreenReader = DrivenWindow;

TEST_F(FrontEndScreenReader, BoxesAreNamedByTheirCaptionAndAHiddenBoxByNothing) {
    struct Case {
        const char* mode;
        const char* shape;
        const char *t1, *t2, *t3, *t4;
    };
    const Case cases[] = {
        {"O1", "B1", "ДЛИНА, мм", "ДИАМЕТР, мм", "", "ВЕС, кг"},
        {"O1", "B2", "ДЛИНА, мм", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ВЕС, кг"},
        {"O1", "B3", "ДЛИНА, мм", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ВЕС, кг"},
        {"O2", "B3", "ВЕС, кг", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ДЛИНА, мм"},
        {"O2", "B2", "ВЕС, кг", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ДЛИНА, мм"},
        {"O2", "B1", "ВЕС, кг", "ДИАМЕТР, мм", "", "ДЛИНА, мм"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.shape);
        window->click(c.mode);
        window->click(c.shape);
        EXPECT_EQ(window->spokenName("T1"), c.t1);
        EXPECT_EQ(window->spokenName("T2"), c.t2);
        EXPECT_EQ(window->spokenName("T3"), c.t3);
        EXPECT_EQ(window->spokenName("T4"), c.t4);
    }
}

// The banner by the address it starts with, whatever is typed into it; the mode frame, which
// shows no caption, by the name of its record; the rest by their captions.
TEST_F(FrontEndScreenReader, TheBannerAndTheFramesHaveTheirNames) {
    window->type("Text1", "заметка");
    EXPECT_EQ(window->spokenName("Text1"), "www.tirval.example");
    EXPECT_EQ(window->spokenName("F1"), "ВИД РАСЧЕТА");
    EXPECT_EQ(window->spokenName("F2"), "ФОРМА");
    EXPECT_EQ(window->spokenName("F3"), "МАРКА МЕТАЛЛА");
    EXPECT_EQ(window->spokenName("Command1"), "ВЫЧИСЛИТЬ");
    EXPECT_EQ(window->spokenName("C20"), "АМц, АМцС");
}

// In the order the instruction has the work done: the banner, the tagline, the title and the
// instruction, then the mode, the shape and the grade, the boxes each after its caption, the
// button, and the read-out with its caption last (not the grade frame before the instruction,
// as its place on screen would have it); in the grade frame the headings, then the grades column
// by column, as the arrows go.
TEST_F(FrontEndScreenReader, TheWindowAndItsFramesAreReadInTheOrderOfTheInstruction) {
    EXPECT_EQ(window->readingOrder(""),
              (std::vector<std::string>{"Text1", "L2", "Label4", "L0", "F1", "F2", "F3", "L4", "L3", "T1", "L5",
                                        "L6", "T2", "L7", "L8", "T3", "Command1", "L9", "L10", "T4"}));
    EXPECT_EQ(window->readingOrder("F1"), (std::vector<std::string>{"O1", "O2"}));
    EXPECT_EQ(window->readingOrder("F2"), (std::vector<std::string>{"B1", "B2", "B3"}));
    std::vector<std::string> grades{"Label1", "Label2", "Label3"};
    for (int n = 1; n <= 39; ++n) grades.push_back(std::string("C").append(std::to_string(n)));
    EXPECT_EQ(window->readingOrder("F3"), grades);
}

// A switch that renames boxes has their new names read out once, in reading order, wherever the
// focus is: on the button clicked, or in a box while code or an automation tool selects the
// button; a switch to the state there already, or one that renames only the box it hides, has
// nothing read out. (Each front end tells it by its own toolkit's means: see its own tests.)
TEST_F(FrontEndScreenReader, ASwitchHasTheNewNamesReadOutOnceWhereverTheFocusIs) {
    struct Step {
        const char* what;
        const char* button;
        bool fromBox;  // selected by code with the focus in T2; else clicked
        const char* told;
    };
    const Step steps[] = {
        {"the sheet, clicked", "B2", false, "ТОЛЩИНА, мм. ШИРИНА, мм"},
        {"the sheet again", "B2", false, ""},
        {"the length, clicked", "O2", false, "ВЕС, кг. ДЛИНА, мм"},
        {"the tube, from the box", "B3", true, "ДИАМЕТР, мм. ТОЛЩИНА СТЕНКИ, мм"},
        {"the bar, from the box", "B1", true, ""},  // T2 keeps its name, T3 is hidden
        {"a grade", "C14", false, ""},
        {"the weight, clicked", "O1", false, "ДЛИНА, мм. ВЕС, кг"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.fromBox) window->focus("T2");
        const std::string told = window->toldWhile([&] {
            if (step.fromBox) {
                window->selectByCode(step.button);
            } else {
                window->click(step.button);
            }
        });
        EXPECT_EQ(told, step.told);
    }
}

}  // namespace
}  // namespace tirval::testing
