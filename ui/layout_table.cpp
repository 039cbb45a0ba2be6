// SPDX-License-Identifier: MIT
#include "ui/layout_table.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "core/metal_grades.h"
#include "ui/caption_table.h"

namespace tirval {
namespace {

using enum ControlKind;
using enum Alignment;
using enum SystemColour;

// The banner's web address and the tagline under it; of each, only the leading space is fixed.
constexpr std::string_view banner = " www.tirval.example";
constexpr std::string_view tagline = " Быстрый расчёт веса и длины цветного металлопроката";

// "Выберете" (not "Выберите") is the instruction's own spelling and is kept as it stands.
constexpr std::string_view instruction =
    "Выберете расчет веса или расчет длины, форму и марку металла, введите данные и нажмите "
    "кнопку \"ВЫЧИСЛИТЬ\"";

// What a screen reader says of the read-out besides its caption: that it holds what the last
// press computed, not a number to be typed in (it stays editable all the same).
constexpr std::string_view readOutDescription = "результат последнего вычисления";

// The grade frame's column headings; each grade button is also described by its column's.
constexpr std::string_view copperHeading = "МЕДЬ, БРОНЗА, ЛАТУНЬ";
constexpr std::string_view aluminiumHeading = "АЛЮМИНИЙ";
constexpr std::string_view titaniumHeading = "ТИТАН";

// Turns a grade's group into the heading text of its column. The result is a view of a string
// constant with static lifetime, so a record can keep it for as long as the program runs.
constexpr std::string_view headingOf(GradeGroup group) {
    // There is no default label, so a compiler that checks switches over enumerations can point
    // here when GradeGroup gains a member. A new group also needs its own heading constant and a
    // heading label in F3.
    switch (group) {
        case GradeGroup::Copper: return copperHeading;
        case GradeGroup::Aluminium: return aluminiumHeading;
        case GradeGroup::Titanium: return titaniumHeading;
    }
    // Reached only by a value that matches none of the cases. The button then gets an empty
    // description instead of the heading of a wrong column.
    return {};
}

// One row per control, as the window is described: on the window from top to bottom, then the
// mode and shape frames, then the grade frame's column headings. Fields not given take the
// defaults of ControlRecord: a left-aligned, shown, unselected control in standard colours. Which
// box a caption label names, and whether it and T3 are shown at start, come from the caption
// table.
constexpr ControlRecord fixedControls[] = {
    {.name = "Text1", .kind = TextBox,
     .left = 0, .top = 0, .width = 12375, .height = 480, .tabIndex = 59, .stack = 1,
     .caption = banner, .points = 21.75, .bold = true,
     .background = ButtonFace, .foreground = ActiveCaption, .border = false},
    {.name = "L2", .kind = Label,
     .left = 0, .top = 480, .width = 12375, .height = 375, .tabIndex = 0, .stack = 67,
     .caption = tagline, .points = 15.75},
    {.name = "Label4", .kind = Label,
     .left = 3240, .top = 840, .width = 6615, .height = 375, .tabIndex = 66, .stack = 57,
     .caption = "ТИРВАЛ МЕТАЛЛА", .points = 15.75, .bold = true, .alignment = Centre},
    {.name = "L0", .kind = Label,
     .left = 120, .top = 1320, .width = 5775, .height = 615, .tabIndex = 56, .stack = 66,
     .caption = instruction, .points = 9.75, .wordWrap = true},
    {.name = "F1", .kind = Frame,
     .left = 120, .top = 2040, .width = 5775, .height = 735, .tabIndex = 1, .stack = 54,
     .points = 12, .accessibleName = "ВИД РАСЧЕТА"},
    {.name = "F2", .kind = Frame,
     .left = 120, .top = 2880, .width = 5775, .height = 735, .tabIndex = 4, .stack = 50,
     .caption = "ФОРМА", .points = 9.75},
    {.name = "L4", .kind = Label,
     .left = 1800, .top = 3840, .width = 1215, .height = 255, .tabIndex = 58, .stack = 64,
     .caption = "ДЛИНА, мм", .points = 9.75, .alignment = Right},
    {.name = "L3", .kind = Label,
     .left = 1920, .top = 3840, .width = 1095, .height = 255, .tabIndex = 57, .stack = 65,
     .caption = "ВЕС, кг", .points = 9.75, .alignment = Right},
    {.name = "T1", .kind = TextBox,
     .left = 3120, .top = 3720, .width = 2775, .height = 495, .tabIndex = 51, .stack = 6,
     .points = 18},
    {.name = "L5", .kind = Label,
     .left = 1560, .top = 4440, .width = 1455, .height = 255, .tabIndex = 60, .stack = 63,
     .caption = "ДИАМЕТР, мм", .points = 9.75, .alignment = Right},
    {.name = "L6", .kind = Label,
     .left = 1440, .top = 4440, .width = 1575, .height = 255, .tabIndex = 61, .stack = 62,
     .caption = "ТОЛЩИНА, мм", .points = 9.75, .alignment = Right},
    {.name = "T2", .kind = TextBox,
     .left = 3120, .top = 4320, .width = 2775, .height = 495, .tabIndex = 52, .stack = 5,
     .points = 18},
    {.name = "L7", .kind = Label,
     .left = 1680, .top = 5040, .width = 1335, .height = 255, .tabIndex = 62, .stack = 61,
     .caption = "ШИРИНА, мм", .points = 9.75, .alignment = Right},
    {.name = "L8", .kind = Label,
     .left = 720, .top = 5040, .width = 2295, .height = 255, .tabIndex = 63, .stack = 60,
     .caption = "ТОЛЩИНА СТЕНКИ, мм", .points = 9.75, .alignment = Right},
    {.name = "T3", .kind = TextBox,
     .left = 3120, .top = 4920, .width = 2775, .height = 495, .tabIndex = 53, .stack = 4,
     .points = 18},
    {.name = "Command1", .kind = PushButton,
     .left = 2400, .top = 5520, .width = 3495, .height = 1215, .tabIndex = 55, .stack = 2,
     .caption = "ВЫЧИСЛИТЬ", .points = 24, .bold = true},
    {.name = "L9", .kind = Label,
     .left = 840, .top = 7080, .width = 2295, .height = 495, .tabIndex = 64, .stack = 59,
     .caption = "ВЕС, кг", .points = 24, .alignment = Right},
    {.name = "L10", .kind = Label,
     .left = 600, .top = 7080, .width = 2655, .height = 615, .tabIndex = 65, .stack = 58,
     .caption = "ДЛИНА, мм", .points = 24, .alignment = Right},
    {.name = "T4", .kind = TextBox,
     .left = 3600, .top = 6840, .width = 8655, .height = 855, .tabIndex = 54, .stack = 3,
     .points = 36, .bold = true, .background = ButtonFace, .border = false, .readOut = true,
     .description = readOutDescription},
    {.name = "F3", .kind = Frame,
     .left = 6000, .top = 1200, .width = 6255, .height = 5535, .tabIndex = 8, .stack = 7,
     .caption = "МАРКА МЕТАЛЛА", .points = 9.75},
    {.name = "O1", .kind = OptionButton, .container = "F1",
     .left = 120, .top = 240, .width = 2295, .height = 360, .tabIndex = 2, .stack = 56,
     .caption = "РАСЧЕТ ВЕСА", .points = 12, .selected = true},
    {.name = "O2", .kind = OptionButton, .container = "F1",
     .left = 2760, .top = 240, .width = 2655, .height = 375, .tabIndex = 3, .stack = 55,
     .caption = "РАСЧЕТ ДЛИНЫ", .points = 12},
    {.name = "B1", .kind = OptionButton, .container = "F2",
     .left = 120, .top = 360, .width = 2535, .height = 255, .tabIndex = 5, .stack = 53,
     .caption = "ПРУТОК (ПРОВОЛОКА)", .points = 9.75, .selected = true},
    {.name = "B2", .kind = OptionButton, .container = "F2",
     .left = 2760, .top = 360, .width = 1695, .height = 255, .tabIndex = 6, .stack = 52,
     .caption = "ЛИСТ (ЛЕНТА)", .points = 9.75},
    {.name = "B3", .kind = OptionButton, .container = "F2",
     .left = 4560, .top = 360, .width = 1095, .height = 255, .tabIndex = 7, .stack = 51,
     .caption = "ТРУБА", .points = 9.75},
    {.name = "Label1", .kind = Label, .container = "F3",
     .left = 120, .top = 360, .width = 2535, .height = 255, .tabIndex = 9, .stack = 49,
     .caption = copperHeading, .points = 9.75, .alignment = Centre},
    {.name = "Label2", .kind = Label, .container = "F3",
     .left = 3000, .top = 360, .width = 1455, .height = 255, .tabIndex = 10, .stack = 48,
     .caption = aluminiumHeading, .points = 9.75, .alignment = Centre},
    {.name = "Label3", .kind = Label, .container = "F3",
     .left = 4920, .top = 360, .width = 1095, .height = 255, .tabIndex = 11, .stack = 47,
     .caption = titaniumHeading, .points = 9.75, .alignment = Centre},
};

// The grade buttons C1 to C39 in catalogue order; their captions and columns come from the
// catalogue.
constexpr ControlRecord gradeButtons[] = {
    {.name = "C1", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 720, .width = 2775, .height = 255, .tabIndex = 12, .stack = 46,
     .selected = true},
    {.name = "C2", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 1080, .width = 2775, .height = 255, .tabIndex = 13, .stack = 45},
    {.name = "C3", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 1440, .width = 2775, .height = 255, .tabIndex = 14, .stack = 44},
    {.name = "C4", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 1800, .width = 3015, .height = 255, .tabIndex = 15, .stack = 43},
    {.name = "C5", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 2160, .width = 2895, .height = 255, .tabIndex = 16, .stack = 42},
    {.name = "C6", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 2520, .width = 3135, .height = 255, .tabIndex = 17, .stack = 41},
    {.name = "C7", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 2880, .width = 1935, .height = 255, .tabIndex = 18, .stack = 40},
    {.name = "C8", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 3240, .width = 2895, .height = 255, .tabIndex = 19, .stack = 39},
    {.name = "C9", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 3600, .width = 1215, .height = 255, .tabIndex = 20, .stack = 38},
    {.name = "C10", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 3960, .width = 1215, .height = 255, .tabIndex = 21, .stack = 37},
    {.name = "C11", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 4320, .width = 1935, .height = 255, .tabIndex = 22, .stack = 36},
    {.name = "C12", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 4680, .width = 1575, .height = 255, .tabIndex = 23, .stack = 35},
    {.name = "C13", .kind = OptionButton, .container = "F3",
     .left = 120, .top = 4920, .width = 1695, .height = 495, .tabIndex = 24, .stack = 34},
    {.name = "C14", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 600, .width = 1695, .height = 495, .tabIndex = 25, .stack = 33},
    {.name = "C15", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 1080, .width = 1455, .height = 255, .tabIndex = 36, .stack = 22},
    {.name = "C16", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 1440, .width = 975, .height = 255, .tabIndex = 26, .stack = 32},
    {.name = "C17", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 1800, .width = 1335, .height = 255, .tabIndex = 27, .stack = 31},
    {.name = "C18", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 2160, .width = 1455, .height = 255, .tabIndex = 28, .stack = 30},
    {.name = "C19", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 2520, .width = 1455, .height = 255, .tabIndex = 29, .stack = 29},
    {.name = "C20", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 2880, .width = 1695, .height = 255, .tabIndex = 37, .stack = 21},
    {.name = "C21", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 3240, .width = 1455, .height = 255, .tabIndex = 30, .stack = 28},
    {.name = "C22", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 3600, .width = 1575, .height = 255, .tabIndex = 31, .stack = 27},
    {.name = "C23", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 3960, .width = 1095, .height = 255, .tabIndex = 32, .stack = 26},
    {.name = "C24", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 4320, .width = 975, .height = 255, .tabIndex = 33, .stack = 25},
    {.name = "C25", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 4680, .width = 1215, .height = 255, .tabIndex = 34, .stack = 24},
    {.name = "C26", .kind = OptionButton, .container = "F3",
     .left = 3120, .top = 5040, .width = 1335, .height = 255, .tabIndex = 35, .stack = 23},
    {.name = "C27", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 720, .width = 1095, .height = 255, .tabIndex = 38, .stack = 20},
    {.name = "C28", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 1080, .width = 1095, .height = 255, .tabIndex = 39, .stack = 19},
    {.name = "C29", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 1440, .width = 1095, .height = 255, .tabIndex = 40, .stack = 18},
    {.name = "C30", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 1800, .width = 1095, .height = 255, .tabIndex = 41, .stack = 17},
    {.name = "C31", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 2160, .width = 975, .height = 255, .tabIndex = 42, .stack = 16},
    {.name = "C32", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 2520, .width = 975, .height = 255, .tabIndex = 43, .stack = 15},
    {.name = "C33", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 2880, .width = 975, .height = 255, .tabIndex = 44, .stack = 14},
    {.name = "C34", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 3240, .width = 975, .height = 255, .tabIndex = 45, .stack = 13},
    {.name = "C35", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 3600, .width = 975, .height = 255, .tabIndex = 46, .stack = 12},
    {.name = "C36", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 3960, .width = 1215, .height = 255, .tabIndex = 47, .stack = 11},
    {.name = "C37", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 4320, .width = 1215, .height = 255, .tabIndex = 48, .stack = 10},
    {.name = "C38", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 4680, .width = 1215, .height = 255, .tabIndex = 49, .stack = 9},
    {.name = "C39", .kind = OptionButton, .container = "F3",
     .left = 4920, .top = 5040, .width = 1215, .height = 255, .tabIndex = 50, .stack = 8},
};

// buildTable() fills an array of exactly controlCount records from these two lists: 28 fixed rows
// and 39 grade rows make 67. One row too many would be written past the end of the array, and one
// too few would leave a default record without a name at its end. Adding or removing a control
// therefore means changing controlCount in the header as well.
static_assert(std::size(fixedControls) + std::size(gradeButtons) == controlCount);
// The grade loop in buildTable() uses one index for both gradeButtons and the catalogue and runs
// to gradeCount. A grade added without a button row must stop the build here, or the loop would
// read beyond the rows. The check compares sizes only: that row n belongs to grade n rests on the
// order of the rows.
static_assert(std::size(gradeButtons) == gradeCount);

// Tells whether the named button is marked selected in the fixed rows, as O1 and B1 are. It reads
// the raw rows and not layoutTable() or findControl(), because it runs while that table is being
// built, and entering the initialisation of a local static again from within itself is undefined
// behaviour.
constexpr bool selectedAtStart(std::string_view button) {
    for (const ControlRecord& r : fixedControls) {
        // The first row of that name decides, so names have to be unique among the fixed rows.
        if (r.name == button) return r.selected;
    }
    // An unknown name counts as not selected. So does a grade button: C1 is selected at start, but
    // its row is in gradeButtons, which is not searched here.
    return false;
}

// A switched control names its box, and starts as the handlers of the mode and shape buttons
// selected at start leave it, so that from the first display the captions match the selection.
ControlRecord withCaptionState(ControlRecord r) {
    // The record is a copy, so the constant rows stay as written. The lookup goes by control name,
    // and a name spelt differently here and in the caption table would quietly leave the control
    // unswitched, with the visibility its row gives it.
    const SwitchedControl* switched = findSwitched(r.name);
    if (switched == nullptr) return r;
    // Links a caption to the box it stands beside. captionLabel() matches on the same field of the
    // caption table, so the layout and the wording of failure messages agree on which label
    // belongs to which box.
    r.captionOf = switched->names;
    // Goes through every switching button, since mode and shape are chosen separately and each has
    // its own button selected at start. Should two selected buttons both govern one control, the
    // later one in switchingButtons decides.
    for (const SwitchingButton& b : switchingButtons) {
        // Both conditions matter. A button not selected at start, such as O2, would put in the
        // state of a choice nobody has made, and a choice that does not govern this control has no
        // say in whether it is shown. If no button passes, the visibility from the row stands.
        if (selectedAtStart(b.name) && switchedBy(*switched, b.standsFor)) {
            // stepsFor() in switching.cpp derives its steps from the same two tests, switchedBy()
            // and shownFor(), so the first display equals what pressing the selected buttons would
            // give. It matters where labels share a place: L4 and L3 both end at 3015 (1800 + 1215
            // and 1920 + 1095) on the same line, and would be drawn over each other if both were
            // shown.
            r.visible = shownFor(*switched, b.standsFor);
        }
    }
    return r;
}

// Joins the two lists into the finished table, completing each row with what other tables hold:
// caption links and start visibility for the fixed controls, captions and descriptions for the
// grades. It runs once, from layoutTable().
std::array<ControlRecord, controlCount> buildTable() {
    std::array<ControlRecord, controlCount> table{};
    // One running index for both loops: the fixed rows take places 0 to 27, and the grades follow
    // from 28 (C1) to 66 (C39).
    std::size_t i = 0;
    for (const ControlRecord& r : fixedControls) table[i++] = withCaptionState(r);
    // Here n is the place in the catalogue, while i goes on from the fixed rows. It is not the Tab
    // order: C15 is at n = 14 but has tabIndex 36, after C26 with 35.
    for (std::size_t n = 0; n < gradeCount; ++n) {
        ControlRecord r = gradeButtons[n];
        // Caption and group are taken by position, not by the button's name. Swapping two rows of
        // gradeButtons would give each button the other's grade text without any error, so a
        // button is moved in the window by changing its coordinates, not its place in the list.
        r.caption = gradeCatalogue()[n].caption;
        r.description = headingOf(gradeCatalogue()[n].group);
        table[i++] = r;
    }
    return table;
}

}  // namespace

// The record is a compile-time constant with static storage, so the reference stays valid for the
// whole run. The client area has to hold the outermost controls: F3 and T4 reach 12255 across
// (6000 + 6255 and 3600 + 8655), and T4 reaches 7695 down (6840 + 855).
const FormRecord& mainForm() {
    static constexpr FormRecord form{
        .name = "Тирвал",
        .title = "Тирвал — вес и длина металлопроката",
        .clientWidth = 12315,
        .clientHeight = 7800,
    };
    return form;
}

std::span<const ControlRecord> layoutTable() {
    // Built on the first call and kept until the program ends; C++ makes this initialisation
    // happen once even if several threads call at the same time. Building on demand also avoids
    // depending on the order in which static objects of different source files are initialised.
    // Nothing called from buildTable() may call layoutTable() in turn.
    static const std::array<ControlRecord, controlCount> table = buildTable();
    return table;
}

// A linear search, short enough at 67 records. The pointer leads into the static table, so callers
// may keep it and must not free it.
const ControlRecord* findControl(std::string_view name) {
    for (const ControlRecord& r : layoutTable()) {
        if (r.name == name) return &r;
    }
    // Callers have to check for null. The caption() helper for failure messages relies on it: when
    // captionLabel() finds no label it returns an empty name, which no record has, and the message
    // then shows the box's own name, such as T1, in place of a caption.
    return nullptr;
}

}  // namespace tirval
