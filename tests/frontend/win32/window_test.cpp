// SPDX-License-Identifier: MIT
#include <map>
#include <set>
#include <vector>

#include "layout_oracle.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

// The font heights in pixels at 96 dots per inch of the point sizes the window uses.
const std::map<double, int> pixelsOfPoints{{9.75, 13}, {12, 16}, {15.75, 21}, {18, 24},
                                           {21.75, 29}, {24, 32}, {36, 48}};

// Frames, option buttons and push buttons share one window class and are told apart by their style
// bits, which StylesOfTheKinds checks.
const wchar_t* windowClassOf(ExpectedKind kind) {
    switch (kind) {
        case ExpectedKind::Label: return L"Static";
        case ExpectedKind::TextBox: return L"Edit";
        case ExpectedKind::Frame:
        case ExpectedKind::OptionButton:
        case ExpectedKind::PushButton: break;
    }
    return L"Button";
}

using Win32Layout = WindowTest;

TEST_F(Win32Layout, TheWindowIsTheDescribedOne) {
    EXPECT_EQ(windowText(window->window()), L"Тирвал — вес и длина металлопроката");
    RECT client;
    GetClientRect(window->window(), &client);
    // The expected sizes are in twips, 15 to a pixel at 96 dots per inch, so they hold only while
    // the window runs at that DPI. A client rectangle starts at 0, 0, so right and bottom are its
    // width and height.
    EXPECT_EQ(client.right, expectedClientWidth / twipsPerPixelAt96Dpi);
    EXPECT_EQ(client.bottom, expectedClientHeight / twipsPerPixelAt96Dpi);
    const LONG_PTR style = GetWindowLongPtrW(window->window(), GWL_STYLE);
    // WS_CAPTION is made of two bits, so each mask is compared whole: a nonzero test would pass
    // with only one of them set.
    for (const LONG_PTR bit : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
        EXPECT_EQ(style & bit, bit);
    }
    EXPECT_EQ(GetMenu(window->window()), nullptr);
    EXPECT_FALSE(IsIconic(window->window()) || IsZoomed(window->window()));
    EXPECT_EQ(GetClassLongPtrW(window->window(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

TEST_F(Win32Layout, EveryControlStandsInPlaceWithItsFont) {
    // Collects distinct names, so a control listed twice cannot make up for one left out.
    std::set<std::string> seen;
    for (const ExpectedControl& e : expectedLayout) {
        SCOPED_TRACE(e.name);
        seen.insert(e.name);
        HWND c = window->control(e.name);
        ASSERT_NE(c, nullptr);
        // An empty container stands for the window itself; otherwise the Win32 parent is the
        // frame, and places are measured from it.
        HWND parent = *e.container == '\0' ? window->window() : window->control(e.container);
        EXPECT_EQ(GetParent(c), parent);
        RECT r;
        GetWindowRect(c, &r);
        // GetWindowRect answers in screen coordinates; the rectangle is passed as its two corner
        // points and moved into the parent's client coordinates.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, e.left / twipsPerPixelAt96Dpi);
        EXPECT_EQ(r.top, e.top / twipsPerPixelAt96Dpi);
        EXPECT_EQ(r.right - r.left, e.width / twipsPerPixelAt96Dpi);
        EXPECT_EQ(r.bottom - r.top, e.height / twipsPerPixelAt96Dpi);

        auto* font = reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW lf{};
        ASSERT_EQ(GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
        // A negative lfHeight asks for the character height rather than the cell height: points ×
        // 96 / 72, so 9.75 points give -13. A size not in the table makes at() throw, which fails
        // the test.
        EXPECT_EQ(lf.lfHeight, -pixelsOfPoints.at(e.points));
        EXPECT_EQ(lf.lfWeight, e.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(lf.lfCharSet, 204);
        EXPECT_STREQ(lf.lfFaceName, L"Arial");
        EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
        EXPECT_TRUE(IsWindowEnabled(c));
    }
    EXPECT_EQ(seen.size(), expectedControlCount);
}

TEST_F(Win32Layout, CaptionsKindsAndStartState) {
    for (const ExpectedControl& e : expectedLayout) {
        SCOPED_TRACE(e.name);
        wchar_t cls[32] = {};
        GetClassNameW(window->control(e.name), cls, 32);
        // Window class names are case-insensitive, so the comparison ignores case.
        EXPECT_EQ(CompareStringOrdinal(cls, -1, windowClassOf(e.kind), -1, TRUE), CSTR_EQUAL);
        const std::wstring caption = windowText(window->control(e.name));
        if (e.match == CaptionMatch::Exact) {
            EXPECT_EQ(caption, wide(e.caption));
        } else {
            // Here the expected caption is only the first character; the control must begin with
            // it and go on. An empty caption fails both checks without throwing, since substr
            // accepts a start equal to the length.
            EXPECT_EQ(caption.substr(0, 1), wide(e.caption));
            EXPECT_GT(caption.size(), 1U);
        }
        EXPECT_EQ(window->shown(e.name), e.visible);
        if (e.kind == ExpectedKind::OptionButton) {
            EXPECT_EQ(window->selected(e.name), e.selected);
        }
    }
    // Selected and hidden at start, by name; the focus on O1.
    std::set<std::string> checked;
    std::set<std::string> hidden;
    for (const ExpectedControl& e : expectedLayout) {
        if (e.kind == ExpectedKind::OptionButton && window->selected(e.name)) checked.insert(e.name);
        if (!window->shown(e.name)) hidden.insert(e.name);
    }
    EXPECT_EQ(checked, (std::set<std::string>{"O1", "B1", "C1"}));
    EXPECT_EQ(hidden, (std::set<std::string>{"T3", "L3", "L6", "L7", "L8", "L10"}));
    EXPECT_EQ(window->focused(), "O1");
}

TEST_F(Win32Layout, StylesOfTheKinds) {
    auto style = [this](const char* name) { return GetWindowLongPtrW(window->control(name), GWL_STYLE); };
    for (const ExpectedControl& e : expectedLayout) {
        // Left-aligned labels are passed over because two styles give that alignment, wrapping and
        // not wrapping; L0 and L2 below stand for one each.
        if (e.kind != ExpectedKind::Label || e.alignment == ExpectedAlignment::Left) continue;
        EXPECT_EQ(style(e.name) & SS_TYPEMASK, e.alignment == ExpectedAlignment::Right ? SS_RIGHT : SS_CENTER) << e.name;
    }
    EXPECT_EQ(style("L0") & SS_TYPEMASK, SS_LEFT);  // wraps at word boundaries
    EXPECT_EQ(style("L2") & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
    for (const char* box : {"T1", "T2", "T3", "T4", "Text1"}) {
        SCOPED_TRACE(box);
        // SS_LEFT and ES_LEFT are zero, so left alignment shows only as the absence of other bits.
        // The read-out T4 and the banner Text1 are held to this too: neither has the read-only
        // style.
        EXPECT_EQ(style(box) & (ES_READONLY | ES_PASSWORD | ES_MULTILINE | ES_CENTER | ES_RIGHT), 0);
        EXPECT_EQ(SendMessageW(window->control(box), EM_GETLIMITTEXT, 0, 0), 32'767);  // the edit control's default
        EXPECT_NE(style(box) & WS_TABSTOP, 0);
    }
    // The read-out and the banner are drawn without the sunken border of the input boxes.
    auto exStyle = [this](const char* name) { return GetWindowLongPtrW(window->control(name), GWL_EXSTYLE); };
    for (const char* bordered : {"T1", "T2", "T3"}) EXPECT_NE(exStyle(bordered) & WS_EX_CLIENTEDGE, 0) << bordered;
    for (const char* plain : {"T4", "Text1"}) {
        EXPECT_EQ(exStyle(plain) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0) << plain;
        EXPECT_EQ(style(plain) & WS_BORDER, 0) << plain;
    }
    // The low bits of a button's style are a number, not flags, so they are masked and compared
    // for equality; BS_PUSHBUTTON itself is 0 and could not be tested as a bit.
    EXPECT_EQ(style("Command1") & BS_TYPEMASK, BS_PUSHBUTTON);  // not the default button
    for (const char* frame : {"F1", "F2", "F3"}) EXPECT_EQ(style(frame) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(style("C39") & BS_TYPEMASK, BS_AUTORADIOBUTTON);
}

// Of two controls of one container, the one with the smaller stack number lies above.
TEST_F(Win32Layout, StacksAsTheStackNumbers) {
    // Walks down the Z order from `upper` through its siblings and reports whether it meets
    // `lower`. Controls with different parents never meet, so the answer means something only
    // within one container.
    auto above = [this](const char* upper, const char* lower) {
        for (HWND w = GetWindow(window->control(upper), GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == window->control(lower)) return true;
        }
        return false;
    };
    for (const ExpectedControl& a : expectedLayout) {
        for (const ExpectedControl& b : expectedLayout) {
            // The string_view makes this compare the names' characters; two plain const char*
            // would be compared as addresses.
            if (&a == &b || std::string_view(a.container) != b.container) continue;
            // Each pair comes up in both orders, so one of the two must be above and the other
            // not. Equal stack numbers within a container would therefore fail.
            EXPECT_EQ(above(a.name, b.name), a.stack < b.stack) << a.name << " and " << b.name;
        }
    }
    // The pairs that overlap or touch, by name.
    EXPECT_TRUE(above("C19", "C6"));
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
    // A memory DC lets the test read back the colours the handler sets without anything being
    // painted on the screen.
    HDC dc = CreateCompatibleDC(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND box = window->control(c.name);
        // An edit control sends this message to its parent before drawing. The returned brush
        // fills the box, while the DC's background colour goes behind the characters, so both must
        // match or the text would stand on a patch of another colour.
        auto* brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(box), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
        ASSERT_NE(brush, nullptr);
        LOGBRUSH lb{};
        GetObjectW(brush, sizeof(lb), &lb);
        EXPECT_EQ(lb.lbColor, GetSysColor(c.background));
        EXPECT_EQ(GetBkColor(dc), GetSysColor(c.background));
        EXPECT_EQ(GetTextColor(dc), GetSysColor(c.text));
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// Moved to a monitor of 144 dots per inch, the window scales its controls and fonts by 1.5 and
// its client area with them, whatever the message says: the DPI is the monitor's, not the one the
// message carries, and its rectangle is not read.
TEST_F(Win32Layout, RescalesWhenTheDpiChanges) {
    RECT before{};
    GetClientRect(window->window(), &before);
    // The replaced source says 144 while the message says 96, so the checks below can pass only if
    // the window asks the source. SendMessageW returns after the handler has run, so the new sizes
    // can be read at once.
    window->form().setDpiSource([](HWND) -> UINT { return 144; });
    SendMessageW(window->window(), WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
    // Sized for 1 232 × 780 pixels, within what the screen allows (the tests' is 1024 × 640).
    RECT client{};
    GetClientRect(window->window(), &client);
    EXPECT_GT(client.right, before.right);
    EXPECT_GT(client.bottom, before.bottom);
    EXPECT_EQ(window->form().dpi(), 144U);
    // At 144 dots per inch a pixel is 10 twips, and it is the edges that are rounded, not the
    // sizes. Command1 runs from 2400 to 2400 + 3495 = 5895 twips, so from 240 to 589.5, rounded to
    // 590: a width of 350. The font is points × 144 / 72, so 9.75 points give 19.5, rounded to 20.
    struct Case {
        const char* name;
        int left, top, width, height, fontHeight;
    };
    const Case cases[] = {
        {"Command1", 240, 552, 350, 122, -48},  // 2400, 5520, 3495 × 1215 twips; 24 points: edges rounded
        {"C1", 12, 72, 278, 26, -20},          // 120, 720, 2775 × 255; 9.75 points
        {"T4", 360, 684, 866, 86, -72},         // 3600, 6840, 8655 × 855; 36 points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT r;
        GetWindowRect(window->control(c.name), &r);
        MapWindowPoints(nullptr, GetParent(window->control(c.name)), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        LOGFONTW lf{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window->control(c.name), WM_GETFONT, 0, 0)), sizeof(lf), &lf);
        EXPECT_EQ(lf.lfHeight, c.fontHeight);
    }
}

// The window's icons are its own: loaded again at a new DPI, each at the size its metric names
// there, the ones they replace destroyed.
TEST_F(Win32Layout, TheIconsAreLoadedAgainAtANewDpi) {
    struct Load {
        int metric;
        UINT dpi;
        HICON icon;
    };
    std::vector<Load> loads;
    // The form calls this at once for the big and the small icon, and again for both after a DPI
    // change, so `loads` must outlive those calls. A metric of 32 at 144 dots per inch gives an
    // icon of 48 pixels. Every call makes a new icon, whose handle is recorded to tell later which
    // one is in use and which is gone.
    window->form().setIcons([&loads](int metric, UINT dpi) {
        const int size = MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
        std::vector<BYTE> bits(static_cast<std::size_t>(size * size * 4), 0xFF);
        HBITMAP colour = CreateBitmap(size, size, 1, 32, bits.data());
        HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
        ICONINFO info{TRUE, 0, 0, mask, colour};
        HICON icon = CreateIconIndirect(&info);
        // CreateIconIndirect copies both bitmaps, so they remain the caller's to delete.
        DeleteObject(colour);
        DeleteObject(mask);
        loads.push_back({metric, dpi, icon});
        return icon;
    });
    const UINT before = window->form().dpi();
    // Stops the test here if the count is wrong, since the lines below index into the vector.
    ASSERT_EQ(loads.size(), 2U);
    EXPECT_EQ(loads[0].metric, SM_CXICON);
    EXPECT_EQ(loads[1].metric, SM_CXSMICON);
    EXPECT_EQ(loads[0].dpi, before);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window->window(), WM_GETICON, ICON_BIG, 0)), loads[0].icon);

    // The new DPI must differ from the current one, because a message that finds the DPI unchanged
    // reloads nothing.
    const UINT after = before == 144 ? 192 : 144;
    window->form().setDpiSource([after](HWND) -> UINT { return after; });
    SendMessageW(window->window(), WM_DPICHANGED, 0, 0);
    ASSERT_EQ(loads.size(), 4U);
    EXPECT_EQ(loads[2].metric, SM_CXICON);
    EXPECT_EQ(loads[2].dpi, after);
    EXPECT_EQ(loads[3].metric, SM_CXSMICON);
    EXPECT_EQ(loads[3].dpi, after);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window->window(), WM_GETICON, ICON_BIG, 0)), loads[2].icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window->window(), WM_GETICON, ICON_SMALL, 0)), loads[3].icon);
    ICONINFO gone{};
    // GetIconInfo fails on a handle that no longer names an icon, which shows that the form
    // destroyed it.
    EXPECT_FALSE(GetIconInfo(loads[0].icon, &gone)) << "the icon replaced is still there";
    EXPECT_FALSE(GetIconInfo(loads[1].icon, &gone)) << "the small icon replaced is still there";
}

// A WM_DPICHANGED that another program posts or sends, with any values, changes nothing while
// the monitor's DPI stays: no control moves and the window keeps its size.
TEST_F(Win32Layout, AWmDpiChangedFromElsewhereChangesNothing) {
    RECT before{};
    GetWindowRect(window->window(), &before);
    RECT boxBefore{};
    GetWindowRect(window->control("T4"), &boxBefore);
    RECT wrong{0, 0, 1300, 900};
    SendMessageW(window->window(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&wrong));
    // 0x60 is 96, so this one carries the current DPI in both words, with a null rectangle.
    SendMessageW(window->window(), WM_DPICHANGED, 0x00600060, 0);
    // The address 0x1000 lies in the low range that Windows keeps inaccessible, so a handler that
    // read the rectangle would crash. A posted message waits in the queue, so pump() must run
    // before the window is measured again.
    PostMessageW(window->window(), WM_DPICHANGED, 0, 0x1000);
    window->form().pump();
    RECT after{};
    GetWindowRect(window->window(), &after);
    RECT boxAfter{};
    GetWindowRect(window->control("T4"), &boxAfter);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_TRUE(EqualRect(&boxBefore, &boxAfter));
    EXPECT_EQ(window->form().dpi(), 96U);
}

}  // namespace
}  // namespace tirval::testing
