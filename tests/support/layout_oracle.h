// SPDX-License-Identifier: MIT
// The main window as it must be built, written out control by control: a reference for the
// tests of every front end. Plain data only, with no toolkit and no program header, so that a
// front end's tests compare what they built with these values and never with the program's own
// layout table.
#pragma once

#include <cstddef>

namespace tirval::testing {

// Describes the expected window as one row per control, plus the window's own name and client
// size. A test walks expectedLayout, finds the built control by the row's name and compares its
// properties with the fields. Positions are in twips relative to the container and font sizes are
// in points, so a front end that works in pixels must convert both. Rows follow the window's
// visual grouping; focus order and stacking are carried by their own numbers, so moving a row
// changes neither.
enum class ExpectedKind { Label, TextBox, Frame, OptionButton, PushButton };
// Rows of other kinds carry Left merely to fill the field.
enum class ExpectedAlignment { Left, Right, Centre };  // labels only

// How the built caption is compared: exactly, or only its leading space (the banner's web
// address and the tagline under it are the publisher's own).
enum class CaptionMatch { Exact, LeadingSpace };

// The table fills this aggregate by position, so reordering or inserting a field shifts the
// meaning of the values in every row. Several neighbouring fields share a type, and the compiler
// would not notice two of them being swapped.
struct ExpectedControl {
    // The key by which tests find the built control, so it must be unique in the table.
    const char* name;
    ExpectedKind kind;
    const char* container;  // "" for the window itself
    // Every value is a multiple of 15, so it falls on a whole pixel at 96 dpi: T1 has left 3120 /
    // 15 = 208 and width 2775 / 15 = 185. For a control in a frame, add the frame's own offset to
    // get its place in the window: O1 is at 120 + 120 = 240 twips from the left.
    int left, top, width, height;  // twips from the container's top-left corner
    // All sizes used are multiples of 0.75, so points × 96 / 72 is a whole number of pixels: 15.75
    // gives 21.
    double points;
    bool bold;
    ExpectedAlignment alignment;
    // Alternative captions share a place, and only one of them starts visible. L3 and L4 both end
    // at 3015 twips (1920 + 1095 and 1800 + 1215), so the right-aligned text keeps the same gap
    // before T1 whichever is shown.
    bool visible;   // at start
    // Exactly one button in each of F1, F2 and F3 starts selected: O1, B1 and C1.
    bool selected;  // at start; option buttons only
    // Numbers run from 0 to 66 without repeats, and labels and frames have them too, so the
    // focusable controls see gaps. The order is not that of the rows: C14 (25) is followed by C16
    // (26), while C15 (36) and C20 (37) come after C26 (35).
    int tabIndex;   // ascending Tab order among the controls that take focus
    // Numbers are unique over the whole table but matter only between controls of the same
    // container. In F3, C19 (29) covers the edge of C6 (41); on the window, Label4 (57) lies under
    // F3 (7) and over L2 (67).
    int stack;      // among overlapping siblings the smaller number lies above
    const char* caption;  // UTF-8; a text box's initial text
    // Stays last because of its default: only Text1 and L2 name LeadingSpace, and the other rows
    // leave it out and are compared exactly.
    CaptionMatch match = CaptionMatch::Exact;
};

inline constexpr const char* expectedWindowName = "Тирвал";
// 12315 / 15 = 821 pixels. Text1 and L2 are 12375 twips wide, so they run 60 twips (4 pixels) past
// the right edge.
inline constexpr int expectedClientWidth = 12315;  // twips
// 7800 / 15 = 520 pixels; the lowest control, T4, ends at 6840 + 855 = 7695, 105 twips above the
// bottom edge.
inline constexpr int expectedClientHeight = 7800;
// A twip is 1/1440 inch, so one pixel at 96 dpi is 1440 / 96 = 15 twips.
inline constexpr int twipsPerPixelAt96Dpi = 15;

inline constexpr const char* expectedInstruction =
    "Выберете расчет веса или расчет длины, форму и марку металла, введите данные и нажмите "
    "кнопку \"ВЫЧИСЛИТЬ\"";

namespace layout_detail {
using enum ExpectedKind;
using enum ExpectedAlignment;
// Short names for the rows below. They live in layout_detail together with the using enum
// declarations, so that words as common as Label or Left do not spread into the testing namespace.
inline constexpr const char* onWindow = "";
inline constexpr const char* instruction = expectedInstruction;

// On the window from top to bottom, then the mode and shape frames, the grade frame's column
// headings and the 39 grade buttons.
inline constexpr ExpectedControl controls[] = {
    {"Text1", TextBox, onWindow, 0, 0, 12375, 480, 21.75, true, Left, true, false, 59, 1, " ", CaptionMatch::LeadingSpace},
    {"L2", Label, onWindow, 0, 480, 12375, 375, 15.75, false, Left, true, false, 0, 67, " ", CaptionMatch::LeadingSpace},
    {"Label4", Label, onWindow, 3240, 840, 6615, 375, 15.75, true, Centre, true, false, 66, 57, "ТИРВАЛ МЕТАЛЛА"},
    {"L0", Label, onWindow, 120, 1320, 5775, 615, 9.75, false, Left, true, false, 56, 66, instruction},
    {"F1", Frame, onWindow, 120, 2040, 5775, 735, 12, false, Left, true, false, 1, 54, ""},
    {"F2", Frame, onWindow, 120, 2880, 5775, 735, 9.75, false, Left, true, false, 4, 50, "ФОРМА"},
    {"L4", Label, onWindow, 1800, 3840, 1215, 255, 9.75, false, Right, true, false, 58, 64, "ДЛИНА, мм"},
    {"L3", Label, onWindow, 1920, 3840, 1095, 255, 9.75, false, Right, false, false, 57, 65, "ВЕС, кг"},
    {"T1", TextBox, onWindow, 3120, 3720, 2775, 495, 18, false, Left, true, false, 51, 6, ""},
    {"L5", Label, onWindow, 1560, 4440, 1455, 255, 9.75, false, Right, true, false, 60, 63, "ДИАМЕТР, мм"},
    {"L6", Label, onWindow, 1440, 4440, 1575, 255, 9.75, false, Right, false, false, 61, 62, "ТОЛЩИНА, мм"},
    {"T2", TextBox, onWindow, 3120, 4320, 2775, 495, 18, false, Left, true, false, 52, 5, ""},
    {"L7", Label, onWindow, 1680, 5040, 1335, 255, 9.75, false, Right, false, false, 62, 61, "ШИРИНА, мм"},
    {"L8", Label, onWindow, 720, 5040, 2295, 255, 9.75, false, Right, false, false, 63, 60, "ТОЛЩИНА СТЕНКИ, мм"},
    {"T3", TextBox, onWindow, 3120, 4920, 2775, 495, 18, false, Left, false, false, 53, 4, ""},
    {"Command1", PushButton, onWindow, 2400, 5520, 3495, 1215, 24, true, Left, true, false, 55, 2, "ВЫЧИСЛИТЬ"},
    {"L9", Label, onWindow, 840, 7080, 2295, 495, 24, false, Right, true, false, 64, 59, "ВЕС, кг"},
    {"L10", Label, onWindow, 600, 7080, 2655, 615, 24, false, Right, false, false, 65, 58, "ДЛИНА, мм"},
    {"T4", TextBox, onWindow, 3600, 6840, 8655, 855, 36, true, Left, true, false, 54, 3, ""},
    {"F3", Frame, onWindow, 6000, 1200, 6255, 5535, 9.75, false, Left, true, false, 8, 7, "МАРКА МЕТАЛЛА"},
    {"O1", OptionButton, "F1", 120, 240, 2295, 360, 12, false, Left, true, true, 2, 56, "РАСЧЕТ ВЕСА"},
    {"O2", OptionButton, "F1", 2760, 240, 2655, 375, 12, false, Left, true, false, 3, 55, "РАСЧЕТ ДЛИНЫ"},
    {"B1", OptionButton, "F2", 120, 360, 2535, 255, 9.75, false, Left, true, true, 5, 53, "ПРУТОК (ПРОВОЛОКА)"},
    {"B2", OptionButton, "F2", 2760, 360, 1695, 255, 9.75, false, Left, true, false, 6, 52, "ЛИСТ (ЛЕНТА)"},
    {"B3", OptionButton, "F2", 4560, 360, 1095, 255, 9.75, false, Left, true, false, 7, 51, "ТРУБА"},
    {"Label1", Label, "F3", 120, 360, 2535, 255, 9.75, false, Centre, true, false, 9, 49, "МЕДЬ, БРОНЗА, ЛАТУНЬ"},
    {"Label2", Label, "F3", 3000, 360, 1455, 255, 9.75, false, Centre, true, false, 10, 48, "АЛЮМИНИЙ"},
    {"Label3", Label, "F3", 4920, 360, 1095, 255, 9.75, false, Centre, true, false, 11, 47, "ТИТАН"},
    {"C1", OptionButton, "F3", 120, 720, 2775, 255, 9.75, false, Left, true, true, 12, 46, "М1, М2, М3"},
    {"C2", OptionButton, "F3", 120, 1080, 2775, 255, 9.75, false, Left, true, false, 13, 45, "БрАЖ9-4, БрАМц9-2"},
    {"C3", OptionButton, "F3", 120, 1440, 2775, 255, 9.75, false, Left, true, false, 14, 44, "БрАЖМц10-3-1,5"},
    {"C4", OptionButton, "F3", 120, 1800, 3015, 255, 9.75, false, Left, true, false, 15, 43, "БрАЖН10-4-4"},
    {"C5", OptionButton, "F3", 120, 2160, 2895, 255, 9.75, false, Left, true, false, 16, 42, "БрКМц3-1"},
    {"C6", OptionButton, "F3", 120, 2520, 3135, 255, 9.75, false, Left, true, false, 17, 41, "БрОЦС5-5-5, БрОЦ4-3"},
    {"C7", OptionButton, "F3", 120, 2880, 1935, 255, 9.75, false, Left, true, false, 18, 40, "БрОФ7-0,2"},
    {"C8", OptionButton, "F3", 120, 3240, 2895, 255, 9.75, false, Left, true, false, 19, 39, "БрОФ6,5-0,15"},
    {"C9", OptionButton, "F3", 120, 3600, 1215, 255, 9.75, false, Left, true, false, 20, 38, "БрБ2"},
    {"C10", OptionButton, "F3", 120, 3960, 1215, 255, 9.75, false, Left, true, false, 21, 37, "Л63"},
    {"C11", OptionButton, "F3", 120, 4320, 1935, 255, 9.75, false, Left, true, false, 22, 36, "ЛС59-1, ЛО62"},
    {"C12", OptionButton, "F3", 120, 4680, 1575, 255, 9.75, false, Left, true, false, 23, 35, "ЛЖМц59-1-1"},
    {"C13", OptionButton, "F3", 120, 4920, 1695, 495, 9.75, false, Left, true, false, 24, 34, "Л68"},
    {"C14", OptionButton, "F3", 3120, 600, 1695, 495, 9.75, false, Left, true, false, 25, 33, "А5, АД0, АД31"},
    {"C15", OptionButton, "F3", 3120, 1080, 1455, 255, 9.75, false, Left, true, false, 36, 22, "АВ, АД33"},
    {"C16", OptionButton, "F3", 3120, 1440, 975, 255, 9.75, false, Left, true, false, 26, 32, "АМг2"},
    {"C17", OptionButton, "F3", 3120, 1800, 1335, 255, 9.75, false, Left, true, false, 27, 31, "АМг3"},
    {"C18", OptionButton, "F3", 3120, 2160, 1455, 255, 9.75, false, Left, true, false, 28, 30, "АМг5"},
    {"C19", OptionButton, "F3", 3120, 2520, 1455, 255, 9.75, false, Left, true, false, 29, 29, "АМг6, 1561"},
    {"C20", OptionButton, "F3", 3120, 2880, 1695, 255, 9.75, false, Left, true, false, 37, 21, "АМц, АМцС"},
    {"C21", OptionButton, "F3", 3120, 3240, 1455, 255, 9.75, false, Left, true, false, 30, 28, "АК4"},
    {"C22", OptionButton, "F3", 3120, 3600, 1575, 255, 9.75, false, Left, true, false, 31, 27, "АК4-1"},
    {"C23", OptionButton, "F3", 3120, 3960, 1095, 255, 9.75, false, Left, true, false, 32, 26, "Д16"},
    {"C24", OptionButton, "F3", 3120, 4320, 975, 255, 9.75, false, Left, true, false, 33, 25, "В95"},
    {"C25", OptionButton, "F3", 3120, 4680, 1215, 255, 9.75, false, Left, true, false, 34, 24, "Д1, АК6"},
    {"C26", OptionButton, "F3", 3120, 5040, 1335, 255, 9.75, false, Left, true, false, 35, 23, "1105"},
    {"C27", OptionButton, "F3", 4920, 720, 1095, 255, 9.75, false, Left, true, false, 38, 20, "ВТ1-0"},
    {"C28", OptionButton, "F3", 4920, 1080, 1095, 255, 9.75, false, Left, true, false, 39, 19, "ОТ4"},
    {"C29", OptionButton, "F3", 4920, 1440, 1095, 255, 9.75, false, Left, true, false, 40, 18, "ОТ4-0"},
    {"C30", OptionButton, "F3", 4920, 1800, 1095, 255, 9.75, false, Left, true, false, 41, 17, "ОТ4-1"},
    {"C31", OptionButton, "F3", 4920, 2160, 975, 255, 9.75, false, Left, true, false, 42, 16, "ВТ5"},
    {"C32", OptionButton, "F3", 4920, 2520, 975, 255, 9.75, false, Left, true, false, 43, 15, "ВТ5-1"},
    {"C33", OptionButton, "F3", 4920, 2880, 975, 255, 9.75, false, Left, true, false, 44, 14, "ВТ6"},
    {"C34", OptionButton, "F3", 4920, 3240, 975, 255, 9.75, false, Left, true, false, 45, 13, "ВТ3-1"},
    {"C35", OptionButton, "F3", 4920, 3600, 975, 255, 9.75, false, Left, true, false, 46, 12, "ВТ8"},
    {"C36", OptionButton, "F3", 4920, 3960, 1215, 255, 9.75, false, Left, true, false, 47, 11, "ВТ9"},
    {"C37", OptionButton, "F3", 4920, 4320, 1215, 255, 9.75, false, Left, true, false, 48, 10, "ВТ14"},
    {"C38", OptionButton, "F3", 4920, 4680, 1215, 255, 9.75, false, Left, true, false, 49, 9, "ВТ20"},
    {"C39", OptionButton, "F3", 4920, 5040, 1215, 255, 9.75, false, Left, true, false, 50, 8, "ВТ22"},
};
}  // namespace layout_detail

// A reference to an array of exactly 67 elements binds only to a table of that length, so adding
// or dropping a row without changing the bound fails to compile. It also keeps the array type,
// which lets range-for work without a separate length.
inline constexpr const ExpectedControl (&expectedLayout)[67] = layout_detail::controls;
// Written separately from the bound above, so both numbers must change together.
inline constexpr std::size_t expectedControlCount = 67;

}  // namespace tirval::testing
