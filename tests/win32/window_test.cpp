/*
 * Checks the real main window, with no mock in between, against a table of its controls and short
 * lists of captions, styles and colours. WindowTest builds and shows a new window for each test,
 * so a test may change it, as the one for dots per inch does, without disturbing the next. The
 * table is the shared reference: one test compares places and fonts with it, another walks it to
 * find what is selected and hidden, a third compares the order of overlap. The expected values are
 * written out here and not read from layoutTable(), so a slip in the layout shows up as a
 * difference. Controls are found by name through h(), which also reports a name the form does not
 * know.
 */
#include <set>
#include <vector>

#include "window_fixture.h"

namespace tirval::testing {
namespace {

// The 67 controls as the window is described: container, place and size in twips, the font's
// height in pixels at 96 dots per inch and its weight, tab index and stack number.
struct Expected {
    const char* name;
    // An empty string means the main window itself; otherwise it is the name of the group box that
    // is the control's parent, and left and top count from that parent's client area.
    const char* container;
    // 1440 twips make an inch, so at 96 dots per inch 15 twips make a pixel. The values in the
    // table are multiples of 15, which makes the tests' integer division exact: T1 is 2775 twips
    // wide, 2775 / 15 = 185 pixels.
    int left, top, width, height;
    // Kept positive here; a LOGFONTW holds the same height as a negative number.
    int fontPixels, weight;
    // Stack numbers must differ within a container: for two equal ones the stacking test would
    // expect neither control to lie above the other, which no window order can satisfy.
    int tabIndex, stack;
};

// The order of the rows does not matter, but each name must be there once, since the tests find a
// control by it. A row added or taken away also changes the count that the placement test expects.
// Some labels share a place on purpose: L3 and L4 stand beside T1, L5 and L6 beside T2, L7 and L8
// beside T3, L9 and L10 beside T4.
constexpr Expected expected[] = {
    {"Text1", "", 0, 0, 12375, 480, 29, 700, 59, 1},
    {"L2", "", 0, 480, 12375, 375, 21, 400, 0, 67},
    {"Label4", "", 3240, 840, 6615, 375, 21, 700, 66, 57},
    {"L0", "", 120, 1320, 5775, 615, 13, 400, 56, 66},
    {"F1", "", 120, 2040, 5775, 735, 16, 400, 1, 54},
    {"F2", "", 120, 2880, 5775, 735, 13, 400, 4, 50},
    {"L4", "", 1800, 3840, 1215, 255, 13, 400, 58, 64},
    {"L3", "", 1920, 3840, 1095, 255, 13, 400, 57, 65},
    {"T1", "", 3120, 3720, 2775, 495, 24, 400, 51, 6},
    {"L5", "", 1560, 4440, 1455, 255, 13, 400, 60, 63},
    {"L6", "", 1440, 4440, 1575, 255, 13, 400, 61, 62},
    {"T2", "", 3120, 4320, 2775, 495, 24, 400, 52, 5},
    {"L7", "", 1680, 5040, 1335, 255, 13, 400, 62, 61},
    {"L8", "", 720, 5040, 2295, 255, 13, 400, 63, 60},
    {"T3", "", 3120, 4920, 2775, 495, 24, 400, 53, 4},
    {"Command1", "", 2400, 5520, 3495, 1215, 32, 700, 55, 2},
    {"L9", "", 840, 7080, 2295, 495, 32, 400, 64, 59},
    {"L10", "", 600, 7080, 2655, 615, 32, 400, 65, 58},
    {"T4", "", 3600, 6840, 8655, 855, 48, 700, 54, 3},
    {"F3", "", 6000, 1200, 6255, 5535, 13, 400, 8, 7},
    {"O1", "F1", 120, 240, 2295, 360, 16, 400, 2, 56},
    {"O2", "F1", 2760, 240, 2655, 375, 16, 400, 3, 55},
    {"B1", "F2", 120, 360, 2535, 255, 13, 400, 5, 53},
    {"B2", "F2", 2760, 360, 1695, 255, 13, 400, 6, 52},
    {"B3", "F2", 4560, 360, 1095, 255, 13, 400, 7, 51},
    {"Label1", "F3", 120, 360, 2535, 255, 13, 400, 9, 49},
    {"Label2", "F3", 3000, 360, 1455, 255, 13, 400, 10, 48},
    {"Label3", "F3", 4920, 360, 1095, 255, 13, 400, 11, 47},
    {"C1", "F3", 120, 720, 2775, 255, 13, 400, 12, 46},
    {"C2", "F3", 120, 1080, 2775, 255, 13, 400, 13, 45},
    {"C3", "F3", 120, 1440, 2775, 255, 13, 400, 14, 44},
    {"C4", "F3", 120, 1800, 3015, 255, 13, 400, 15, 43},
    {"C5", "F3", 120, 2160, 2895, 255, 13, 400, 16, 42},
    {"C6", "F3", 120, 2520, 3135, 255, 13, 400, 17, 41},
    {"C7", "F3", 120, 2880, 1935, 255, 13, 400, 18, 40},
    {"C8", "F3", 120, 3240, 2895, 255, 13, 400, 19, 39},
    {"C9", "F3", 120, 3600, 1215, 255, 13, 400, 20, 38},
    {"C10", "F3", 120, 3960, 1215, 255, 13, 400, 21, 37},
    {"C11", "F3", 120, 4320, 1935, 255, 13, 400, 22, 36},
    {"C12", "F3", 120, 4680, 1575, 255, 13, 400, 23, 35},
    {"C13", "F3", 120, 4920, 1695, 495, 13, 400, 24, 34},
    {"C14", "F3", 3120, 600, 1695, 495, 13, 400, 25, 33},
    {"C15", "F3", 3120, 1080, 1455, 255, 13, 400, 36, 22},
    {"C16", "F3", 3120, 1440, 975, 255, 13, 400, 26, 32},
    {"C17", "F3", 3120, 1800, 1335, 255, 13, 400, 27, 31},
    {"C18", "F3", 3120, 2160, 1455, 255, 13, 400, 28, 30},
    {"C19", "F3", 3120, 2520, 1455, 255, 13, 400, 29, 29},
    {"C20", "F3", 3120, 2880, 1695, 255, 13, 400, 37, 21},
    {"C21", "F3", 3120, 3240, 1455, 255, 13, 400, 30, 28},
    {"C22", "F3", 3120, 3600, 1575, 255, 13, 400, 31, 27},
    {"C23", "F3", 3120, 3960, 1095, 255, 13, 400, 32, 26},
    {"C24", "F3", 3120, 4320, 975, 255, 13, 400, 33, 25},
    {"C25", "F3", 3120, 4680, 1215, 255, 13, 400, 34, 24},
    {"C26", "F3", 3120, 5040, 1335, 255, 13, 400, 35, 23},
    {"C27", "F3", 4920, 720, 1095, 255, 13, 400, 38, 20},
    {"C28", "F3", 4920, 1080, 1095, 255, 13, 400, 39, 19},
    {"C29", "F3", 4920, 1440, 1095, 255, 13, 400, 40, 18},
    {"C30", "F3", 4920, 1800, 1095, 255, 13, 400, 41, 17},
    {"C31", "F3", 4920, 2160, 975, 255, 13, 400, 42, 16},
    {"C32", "F3", 4920, 2520, 975, 255, 13, 400, 43, 15},
    {"C33", "F3", 4920, 2880, 975, 255, 13, 400, 44, 14},
    {"C34", "F3", 4920, 3240, 975, 255, 13, 400, 45, 13},
    {"C35", "F3", 4920, 3600, 975, 255, 13, 400, 46, 12},
    {"C36", "F3", 4920, 3960, 1215, 255, 13, 400, 47, 11},
    {"C37", "F3", 4920, 4320, 1215, 255, 13, 400, 48, 10},
    {"C38", "F3", 4920, 4680, 1215, 255, 13, 400, 49, 9},
    {"C39", "F3", 4920, 5040, 1215, 255, 13, 400, 50, 8},
};

using Win32Layout = WindowTest;

// Sizes are of the client area, without caption and frame, so they do not depend on how thick the
// system draws those. They hold at 96 dots per inch.
TEST_F(Win32Layout, TheWindowIsTheDescribedOne) {
    EXPECT_EQ(windowText(form->window()), L"Тирвал — вес и длина металлопроката");
    RECT client;
    GetClientRect(form->window(), &client);
    EXPECT_EQ(client.right, 821);
    EXPECT_EQ(client.bottom, 520);
    const LONG_PTR style = GetWindowLongPtrW(form->window(), GWL_STYLE);
    for (const LONG_PTR bit : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
        // Compared with the whole value and not with zero, because WS_CAPTION is two bits together
        // (WS_BORDER and WS_DLGFRAME): a window with a border alone would pass a test for
        // non-zero.
        EXPECT_EQ(style & bit, bit);
    }
    EXPECT_EQ(GetMenu(form->window()), nullptr);
    EXPECT_FALSE(IsIconic(form->window()) || IsZoomed(form->window()));
    // A window class may give a system colour in place of a brush handle, as the colour's index
    // plus one; the one keeps index 0 from looking like a null brush.
    EXPECT_EQ(GetClassLongPtrW(form->window(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

TEST_F(Win32Layout, EveryControlStandsInPlaceWithItsFont) {
    // Collects the names so that a row entered twice is noticed: the set would then be smaller
    // than the count expected at the end.
    std::set<std::string> seen;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        seen.insert(e.name);
        HWND c = h(e.name);
        // h() only records a failure for an unknown name and goes on; this stops the test before
        // the null handle is used.
        ASSERT_NE(c, nullptr);
        HWND parent = *e.container == '\0' ? form->window() : h(e.container);
        EXPECT_EQ(GetParent(c), parent);
        RECT r;
        GetWindowRect(c, &r);
        // GetWindowRect answers in screen coordinates. Taking the RECT as two points turns both
        // corners into the parent's client coordinates, the ones the table uses, wherever the
        // window stands on the screen.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, e.left / 15);
        EXPECT_EQ(r.top, e.top / 15);
        EXPECT_EQ(r.right - r.left, e.width / 15);
        EXPECT_EQ(r.bottom - r.top, e.height / 15);

        auto* font = reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0));
        // WM_GETFONT answers null for a control that was never given a font and draws with the
        // system one.
        ASSERT_NE(font, nullptr);
        LOGFONTW lf{};
        ASSERT_EQ(GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
        // A negative lfHeight asks for the height of the characters, a positive one for that of
        // the whole line cell, so the sign matters: 13 in the table must be -13 here.
        EXPECT_EQ(lf.lfHeight, -e.fontPixels);
        EXPECT_EQ(lf.lfWeight, e.weight);
        EXPECT_EQ(lf.lfCharSet, 204);
        EXPECT_STREQ(lf.lfFaceName, L"Arial");
        EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
        EXPECT_TRUE(IsWindowEnabled(c));
    }
    EXPECT_EQ(seen.size(), 67U);
}

TEST_F(Win32Layout, CaptionsKindsAndStartState) {
    struct Case {
        const char* name;
        const wchar_t* windowClass;
        const wchar_t* caption;
    };
    // The grades are sampled, one from each column: C1 under Label1, C14 under Label2, C27 under
    // Label3. The captions of the other C buttons are not compared.
    const Case cases[] = {
        {"Label4", L"Static", L"ТИРВАЛ МЕТАЛЛА"},
        {"L0", L"Static", L"Выберете расчет веса или расчет длины, форму и марку металла, введите "
                          L"данные и нажмите кнопку \"ВЫЧИСЛИТЬ\""},
        {"F1", L"Button", L""},
        {"F2", L"Button", L"ФОРМА"},
        {"F3", L"Button", L"МАРКА МЕТАЛЛА"},
        {"O1", L"Button", L"РАСЧЕТ ВЕСА"},
        {"O2", L"Button", L"РАСЧЕТ ДЛИНЫ"},
        {"B1", L"Button", L"ПРУТОК (ПРОВОЛОКА)"},
        {"B2", L"Button", L"ЛИСТ (ЛЕНТА)"},
        {"B3", L"Button", L"ТРУБА"},
        {"Label1", L"Static", L"МЕДЬ, БРОНЗА, ЛАТУНЬ"},
        {"Label2", L"Static", L"АЛЮМИНИЙ"},
        {"Label3", L"Static", L"ТИТАН"},
        {"L4", L"Static", L"ДЛИНА, мм"},
        {"L3", L"Static", L"ВЕС, кг"},
        {"L5", L"Static", L"ДИАМЕТР, мм"},
        {"L6", L"Static", L"ТОЛЩИНА, мм"},
        {"L7", L"Static", L"ШИРИНА, мм"},
        {"L8", L"Static", L"ТОЛЩИНА СТЕНКИ, мм"},
        {"L9", L"Static", L"ВЕС, кг"},
        {"L10", L"Static", L"ДЛИНА, мм"},
        {"Command1", L"Button", L"ВЫЧИСЛИТЬ"},
        {"T1", L"Edit", L""}, {"T2", L"Edit", L""}, {"T3", L"Edit", L""}, {"T4", L"Edit", L""},
        {"C1", L"Button", L"М1, М2, М3"},
        {"C14", L"Button", L"А5, АД0, АД31"},
        {"C27", L"Button", L"ВТ1-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wchar_t cls[32] = {};
        GetClassNameW(h(c.name), cls, 32);
        // Class names are compared without regard to case, as Windows itself does when it looks a
        // class up, so "BUTTON" and "Button" count as the same.
        EXPECT_EQ(CompareStringOrdinal(cls, -1, c.windowClass, -1, TRUE), CSTR_EQUAL);
        EXPECT_EQ(windowText(h(c.name)), c.caption);
    }
    // Of the banner and of L2 only the leading space is required, and of the banner that something
    // follows it; their wording can change without touching this test.
    const std::wstring banner = windowText(h("Text1"));
    EXPECT_EQ(banner.substr(0, 1), L" ");
    EXPECT_GT(banner.size(), 1U);
    EXPECT_EQ(windowText(h("L2")).substr(0, 1), L" ");

    // Selected, shown and hidden at start; the focus on O1.
    std::set<std::string> checked;
    for (const Expected& e : expected) {
        // Picks the radio buttons by the first letter: O1 and O2, B1 to B3, C1 to C39. The second
        // letter keeps out Command1, a push button that also starts with C.
        if (e.name[0] == 'O' || e.name[0] == 'B' || (e.name[0] == 'C' && e.name[1] != 'o')) {
            if (selected(e.name)) checked.insert(e.name);
        }
    }
    // One choice in each of F1, F2 and F3. Comparing whole sets catches a second selected button
    // as well as a missing one.
    EXPECT_EQ(checked, (std::set<std::string>{"O1", "B1", "C1"}));
    std::set<std::string> hidden;
    for (const Expected& e : expected) {
        // IsWindowVisible also looks at the parents, so this relies on SetUp having shown the main
        // window; before that every control would count as hidden.
        if (!shown(e.name)) hidden.insert(e.name);
    }
    // With O1 and B1 selected, one label of each pair stays beside T1, T2 and T4 (L4, L5 and L9),
    // while T3 goes together with both of its labels.
    EXPECT_EQ(hidden, (std::set<std::string>{"T3", "L3", "L6", "L7", "L8", "L10"}));
    EXPECT_EQ(focused(), "O1");
}

TEST_F(Win32Layout, StylesOfTheKinds) {
    auto style = [this](const char* name) { return GetWindowLongPtrW(h(name), GWL_STYLE); };
    for (const char* right : {"L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"}) {
        // The low bits of a static control's style are a number, not separate flags, so they are
        // masked out and compared whole. SS_LEFT is 0 and could not be found by testing a bit.
        EXPECT_EQ(style(right) & SS_TYPEMASK, SS_RIGHT) << right;
    }
    for (const char* centre : {"Label1", "Label2", "Label3", "Label4"}) {
        EXPECT_EQ(style(centre) & SS_TYPEMASK, SS_CENTER) << centre;
    }
    EXPECT_EQ(style("L0") & SS_TYPEMASK, SS_LEFT);  // wraps at word boundaries
    EXPECT_EQ(style("L2") & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
    for (const char* box : {"T1", "T2", "T3", "T4", "Text1"}) {
        SCOPED_TRACE(box);
        // Left alignment has no bit of its own (ES_LEFT is 0), so it shows as the absence of
        // ES_CENTER and ES_RIGHT. T4 and Text1 are held to this too: neither carries the read-only
        // style.
        EXPECT_EQ(style(box) & (ES_READONLY | ES_PASSWORD | ES_MULTILINE | ES_CENTER | ES_RIGHT), 0);
        EXPECT_EQ(SendMessageW(h(box), EM_GETLIMITTEXT, 0, 0), 32'767);  // the edit control's default
        EXPECT_NE(style(box) & WS_TABSTOP, 0);
    }
    // The read-out and the banner are drawn without the sunken border of the input boxes.
    auto exStyle = [this](const char* name) { return GetWindowLongPtrW(h(name), GWL_EXSTYLE); };
    for (const char* bordered : {"T1", "T2", "T3"}) EXPECT_NE(exStyle(bordered) & WS_EX_CLIENTEDGE, 0) << bordered;
    for (const char* plain : {"T4", "Text1"}) {
        EXPECT_EQ(exStyle(plain) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0) << plain;
        EXPECT_EQ(style(plain) & WS_BORDER, 0) << plain;
    }
    EXPECT_EQ(style("Command1") & BS_TYPEMASK, BS_PUSHBUTTON);  // not the default button
    for (const char* frame : {"F1", "F2", "F3"}) EXPECT_EQ(style(frame) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(style("C39") & BS_TYPEMASK, BS_AUTORADIOBUTTON);
}

// Of two controls of one container, the one with the smaller stack number lies above.
TEST_F(Win32Layout, StacksAsTheStackNumbers) {
    // Walks from `upper` down through its siblings, topmost first in the window order, and is true
    // when it meets `lower`. Reaching the end means that `lower` lies higher or has another
    // parent. C19 starts at 3120 twips and C6 ends at 120 + 3135 = 3255, so the order decides
    // which of them is seen in the strip between.
    auto above = [this](const char* upper, const char* lower) {
        for (HWND w = GetWindow(h(upper), GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == h(lower)) return true;
        }
        return false;
    };
    // Each pair is tried both ways round, so "above" must be true one way and false the other.
    // Containers are compared as string_view, by their text and not by the pointers.
    for (const Expected& a : expected) {
        for (const Expected& b : expected) {
            if (&a == &b || std::string_view(a.container) != b.container) continue;
            EXPECT_EQ(above(a.name, b.name), a.stack < b.stack) << a.name << " and " << b.name;
        }
    }
    // The pairs that overlap or touch, by name.
    EXPECT_TRUE(above("C19", "C6"));
    // F3 starts at 1200 twips and Label4 ends at 840 + 375 = 1215: one pixel row is shared, and F3
    // has to win it.
    EXPECT_TRUE(above("F3", "Label4"));
    EXPECT_TRUE(above("Label4", "L2"));
    EXPECT_TRUE(above("C14", "Label2"));
}

TEST_F(Win32Layout, TheBannerAndTheReadOutTakeTheirSystemColours) {
    struct Case {
        const char* name;
        int background, text;
    };
    const Case cases[] = {
        {"Text1", COLOR_BTNFACE, COLOR_ACTIVECAPTION},
        {"T4", COLOR_BTNFACE, COLOR_WINDOWTEXT},
        {"T1", COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"T2", COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"T3", COLOR_WINDOW, COLOR_WINDOWTEXT},
    };
    EXPECT_EQ(COLOR_BTNFACE, 15);
    EXPECT_EQ(COLOR_ACTIVECAPTION, 2);
    HDC screen = GetDC(nullptr);
    // A memory device context stands in for the one an edit control passes when it is about to
    // paint, so the colours can be read back without drawing on the screen.
    HDC dc = CreateCompatibleDC(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND box = h(c.name);
        // An edit control asks its parent for colours, so the message goes to the parent with the
        // box in lParam. The handler answers in two ways: it sets the text colours on the device
        // context and returns the brush for the rest of the box.
        auto* brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(box), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
        ASSERT_NE(brush, nullptr);
        LOGBRUSH lb{};
        GetObjectW(brush, sizeof(lb), &lb);
        // The brush fills the box and the background colour fills behind the letters; if they
        // differed, the text would stand on a strip of another colour.
        EXPECT_EQ(lb.lbColor, GetSysColor(c.background));
        EXPECT_EQ(GetBkColor(dc), GetSysColor(c.background));
        EXPECT_EQ(GetTextColor(dc), GetSysColor(c.text));
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// Moved to a monitor of 144 dots per inch, the window scales its controls and fonts by 1.5.
TEST_F(Win32Layout, RescalesWhenTheDpiChanges) {
    // Only the controls are compared below, each relative to its parent, so the size suggested for
    // the window does not enter into the expected numbers.
    RECT suggested{0, 0, 1300, 900};
    SendMessageW(form->window(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    struct Case {
        const char* name;
        int left, top, width, height, fontHeight;
    };
    // At 144 dots per inch 10 twips make a pixel. The edges are rounded and the size is their
    // difference: C1 ends at 120 + 2775 = 2895 twips, 289.5 rounded to 290, and 290 - 12 = 278.
    // Scaling the 185 pixels it has at 96 would give 277.5 and lose track of the edge. A point is
    // 2 pixels here, so 9.75 points make 19.5, rounded to 20.
    const Case cases[] = {
        {"Command1", 240, 552, 350, 122, -48},  // 2400, 5520, 3495 × 1215 twips; 24 points: edges rounded
        {"C1", 12, 72, 278, 26, -20},          // 120, 720, 2775 × 255; 9.75 points
        {"T4", 360, 684, 866, 86, -72},         // 3600, 6840, 8655 × 855; 36 points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT r;
        GetWindowRect(h(c.name), &r);
        MapWindowPoints(nullptr, GetParent(h(c.name)), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        LOGFONTW lf{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(h(c.name), WM_GETFONT, 0, 0)), sizeof(lf), &lf);
        EXPECT_EQ(lf.lfHeight, c.fontHeight);
    }
}

}  // namespace
}  // namespace tirval::testing
