#include "ui/layout_table.h"

#include <array>
#include <vector>

#include "core/metal_grades.h"

namespace tirval {
namespace {

using enum ControlKind;
using enum Alignment;
using SC = SystemColour;

constexpr bool shown = true;
constexpr bool hidden = false;

constexpr ControlRecord label(std::string_view name, std::string_view container, int l, int t, int w,
                              int h, std::string_view caption, double pt, bool bold, Alignment a,
                              bool visible, int tab, int stack) {
    return {name, Label, container, l, t, w, h, caption, pt, bold, a,
            SC::Standard, SC::Standard, visible, false, false, false, {}, tab, stack};
}

constexpr ControlRecord textBox(std::string_view name, int l, int t, int w, int h,
                                std::string_view text, double pt, bool bold, bool visible,
                                int tab, int stack) {
    return {name, TextBox, "", l, t, w, h, text, pt, bold, Left,
            SC::Standard, SC::Standard, visible, false, false, true, {}, tab, stack};
}

constexpr ControlRecord frame(std::string_view name, int l, int t, int w, int h,
                              std::string_view caption, double pt, int tab, int stack) {
    return {name, Frame, "", l, t, w, h, caption, pt, false, Left,
            SC::Standard, SC::Standard, shown, false, false, false, {}, tab, stack};
}

constexpr ControlRecord option(std::string_view name, std::string_view container, int l, int t,
                               int w, int h, std::string_view caption, double pt, bool selected,
                               int tab, int stack) {
    return {name, OptionButton, container, l, t, w, h, caption, pt, false, Left,
            SC::Standard, SC::Standard, shown, selected, false, false, {}, tab, stack};
}

// A caption label that names a box while it is shown.
constexpr ControlRecord beside(ControlRecord label, std::string_view box) {
    label.captionOf = box;
    return label;
}

constexpr std::string_view instruction =
    "Выберете расчет веса или расчет длины, форму и марку металла, введите данные и нажмите "
    "кнопку \"ВЫЧИСЛИТЬ\"";

// Controls on the window and in the mode and shape frames, and the grade column headings.
std::vector<ControlRecord> fixedControls() {
    ControlRecord text1 = textBox("Text1", 0, 0, 12375, 480, " www.tirval.example", 21.75, true,
                                  shown, 59, 1);
    text1.background = SC::ButtonFace;
    text1.foreground = SC::ActiveCaption;
    text1.tabStop = false;

    ControlRecord t4 = textBox("T4", 3600, 6840, 8655, 855, "", 36, true, shown, 54, 3);
    t4.background = SC::ButtonFace;
    t4.tabStop = false;

    ControlRecord l0 = label("L0", "", 120, 1320, 5775, 615, instruction, 9.75, false, Left, shown,
                             56, 66);
    l0.wordWrap = true;

    ControlRecord command1 = {"Command1", PushButton, "", 2400, 5520, 3495, 1215, "ВЫЧИСЛИТЬ",
                              24, true, Centre, SC::Standard, SC::Standard, shown, false, false,
                              false, {}, 55, 2};

    return {
        // On the window, top to bottom.
        text1,
        label("L2", "", 0, 480, 12375, 375, " Быстрый расчёт веса и длины цветного металлопроката",
              15.75, false, Left, shown, 0, 67),
        label("Label4", "", 3240, 840, 6615, 375, "ТИРВАЛ МЕТАЛЛА", 15.75, true, Centre, shown, 66,
              57),
        l0,
        frame("F1", 120, 2040, 5775, 735, "", 12, 1, 54),
        frame("F2", 120, 2880, 5775, 735, "ФОРМА", 9.75, 4, 50),
        beside(label("L4", "", 1800, 3840, 1215, 255, "ДЛИНА, мм", 9.75, false, Right, shown, 58, 64), "T1"),
        beside(label("L3", "", 1920, 3840, 1095, 255, "ВЕС, кг", 9.75, false, Right, hidden, 57, 65), "T1"),
        textBox("T1", 3120, 3720, 2775, 495, "", 18, false, shown, 51, 6),
        beside(label("L5", "", 1560, 4440, 1455, 255, "ДИАМЕТР, мм", 9.75, false, Right, shown, 60, 63), "T2"),
        beside(label("L6", "", 1440, 4440, 1575, 255, "ТОЛЩИНА, мм", 9.75, false, Right, hidden, 61, 62), "T2"),
        textBox("T2", 3120, 4320, 2775, 495, "", 18, false, shown, 52, 5),
        beside(label("L7", "", 1680, 5040, 1335, 255, "ШИРИНА, мм", 9.75, false, Right, hidden, 62, 61), "T3"),
        beside(label("L8", "", 720, 5040, 2295, 255, "ТОЛЩИНА СТЕНКИ, мм", 9.75, false, Right, hidden, 63,
              60), "T3"),
        textBox("T3", 3120, 4920, 2775, 495, "", 18, false, hidden, 53, 4),
        command1,
        beside(label("L9", "", 840, 7080, 2295, 495, "ВЕС, кг", 24, false, Right, shown, 64, 59), "T4"),
        beside(label("L10", "", 600, 7080, 2655, 615, "ДЛИНА, мм", 24, false, Right, hidden, 65, 58), "T4"),
        t4,
        frame("F3", 6000, 1200, 6255, 5535, "МАРКА МЕТАЛЛА", 9.75, 8, 7),
        // Mode frame.
        option("O1", "F1", 120, 240, 2295, 360, "РАСЧЕТ ВЕСА", 12, true, 2, 56),
        option("O2", "F1", 2760, 240, 2655, 375, "РАСЧЕТ ДЛИНЫ", 12, false, 3, 55),
        // Shape frame.
        option("B1", "F2", 120, 360, 2535, 255, "ПРУТОК (ПРОВОЛОКА)", 9.75, true, 5, 53),
        option("B2", "F2", 2760, 360, 1695, 255, "ЛИСТ (ЛЕНТА)", 9.75, false, 6, 52),
        option("B3", "F2", 4560, 360, 1095, 255, "ТРУБА", 9.75, false, 7, 51),
        // Grade frame: column headings.
        label("Label1", "F3", 120, 360, 2535, 255, "МЕДЬ, БРОНЗА, ЛАТУНЬ", 9.75, false, Centre,
              shown, 9, 49),
        label("Label2", "F3", 3000, 360, 1455, 255, "АЛЮМИНИЙ", 9.75, false, Centre, shown, 10, 48),
        label("Label3", "F3", 4920, 360, 1095, 255, "ТИТАН", 9.75, false, Centre, shown, 11, 47),
    };
}

// Grade buttons C1 to C39, in catalogue order; their captions come from the catalogue.
struct GradePlace {
    int left, top, width, height, tabIndex, stack;
};
constexpr std::array<GradePlace, gradeCount> gradePlaces{{
    {120, 720, 2775, 255, 12, 46},   {120, 1080, 2775, 255, 13, 45},
    {120, 1440, 2775, 255, 14, 44},  {120, 1800, 3015, 255, 15, 43},
    {120, 2160, 2895, 255, 16, 42},  {120, 2520, 3135, 255, 17, 41},
    {120, 2880, 1935, 255, 18, 40},  {120, 3240, 2895, 255, 19, 39},
    {120, 3600, 1215, 255, 20, 38},  {120, 3960, 1215, 255, 21, 37},
    {120, 4320, 1935, 255, 22, 36},  {120, 4680, 1575, 255, 23, 35},
    {120, 4920, 1695, 495, 24, 34},  {3120, 600, 1695, 495, 25, 33},
    {3120, 1080, 1455, 255, 36, 22}, {3120, 1440, 975, 255, 26, 32},
    {3120, 1800, 1335, 255, 27, 31}, {3120, 2160, 1455, 255, 28, 30},
    {3120, 2520, 1455, 255, 29, 29}, {3120, 2880, 1695, 255, 37, 21},
    {3120, 3240, 1455, 255, 30, 28}, {3120, 3600, 1575, 255, 31, 27},
    {3120, 3960, 1095, 255, 32, 26}, {3120, 4320, 975, 255, 33, 25},
    {3120, 4680, 1215, 255, 34, 24}, {3120, 5040, 1335, 255, 35, 23},
    {4920, 720, 1095, 255, 38, 20},  {4920, 1080, 1095, 255, 39, 19},
    {4920, 1440, 1095, 255, 40, 18}, {4920, 1800, 1095, 255, 41, 17},
    {4920, 2160, 975, 255, 42, 16},  {4920, 2520, 975, 255, 43, 15},
    {4920, 2880, 975, 255, 44, 14},  {4920, 3240, 975, 255, 45, 13},
    {4920, 3600, 975, 255, 46, 12},  {4920, 3960, 1215, 255, 47, 11},
    {4920, 4320, 1215, 255, 48, 10}, {4920, 4680, 1215, 255, 49, 9},
    {4920, 5040, 1215, 255, 50, 8},
}};

std::vector<ControlRecord> buildTable() {
    std::vector<ControlRecord> table = fixedControls();
    const GradeCatalogue& grades = gradeCatalogue();
    for (std::size_t n = 0; n < gradeCount; ++n) {
        const GradePlace& p = gradePlaces[n];
        table.push_back(option(grades[n].controlName, "F3", p.left, p.top, p.width, p.height,
                               grades[n].caption, 9.75, n == 0, p.tabIndex, p.stack));
    }
    return table;
}

}  // namespace

const FormRecord& mainForm() {
    static constexpr FormRecord form{"Тирвал", "Тирвал — вес и длина металлопроката", 12315, 7800};
    return form;
}

std::span<const ControlRecord> layoutTable() {
    static const std::vector<ControlRecord> table = buildTable();
    return table;
}

const ControlRecord* findControl(std::string_view name) {
    for (const ControlRecord& r : layoutTable()) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace tirval
