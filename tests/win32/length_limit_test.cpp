// SPDX-License-Identifier: MIT
// The Win32 boxes hold at most 32 767 characters, whatever brings the text: a paste by each of
// its routes, a key, WM_SETTEXT from this program or another. What is refused leaves the box as
// it was, its caret and selection too; a paste is measured by what it would put in.
#include <algorithm>
#include <string>
#include <utility>

#include "clipboard.h"
#include "paste_routes.h"
#include "tests/support/messages.h"
#include "window_fixture.h"

namespace tirval::testing {
namespace {

constexpr const char* tooLong = messages::textTooLong;

// Whether the box holds exactly `expected`; on a difference, says where, without printing texts
// of tens of thousands of characters.
::testing::AssertionResult holds(HWND box, const std::wstring& expected) {
    const std::wstring held = windowText(box);
    if (held == expected) return ::testing::AssertionSuccess();
    const auto first = static_cast<std::size_t>(
        std::mismatch(held.begin(), held.end(), expected.begin(), expected.end()).first - held.begin());
    return ::testing::AssertionFailure() << "the box holds " << held.size() << " characters, not "
                                         << expected.size() << "; they differ from character " << first
                                         << ": \"" << utf8(held.substr(first, 20)) << "\"";
}

class Win32LengthLimit : public WindowTest {
protected:
    void TearDown() override {
        putOnClipboard(form->window(), L"");
        WindowTest::TearDown();
    }

    // Pastes the clipboard into the focused box by the route, at its caret or over its
    // selection; returns the message that the paste raised, or "".
    std::string pasteBy(Route route) { return pasteClipboardBy(*form, route); }

    // Focuses the box and, with keys, puts its caret `at` characters from the start and selects
    // `length` characters after it.
    void placeCaret(std::string_view name, int at, int length) {
        SetFocus(h(name));
        key(VK_HOME);
        for (int i = 0; i < at; ++i) key(VK_RIGHT);
        for (int i = 0; i < length; ++i) key(VK_RIGHT, true);
    }

    std::pair<DWORD, DWORD> selection(std::string_view name) const {
        DWORD start = 0, end = 0;
        SendMessageW(h(name), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
};

// WM_SETTEXT, which the edit control would take at any length (a long one froze the window for
// minutes), is refused whole over the limit, without a message; the program's own results
// still go into T4.
TEST_F(Win32LengthLimit, AWholeTextOverTheLimitIsRefused) {
    struct Case {
        const char* name;
        std::size_t length;
        bool taken;
    };
    const Case cases[] = {{"one over the limit", 32'768, false},
                          {"200 000 characters", 200'000, false},
                          {"the limit", 32'767, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type("T3", "12,5");
        const std::wstring text(c.length, L'8');
        MessageBoxCatcher catcher;
        const LRESULT answer = SendMessageW(h("T3"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        form->pump();
        EXPECT_EQ(answer, c.taken ? TRUE : FALSE);
        EXPECT_TRUE(holds(h("T3"), c.taken ? text : L"12,5"));
        EXPECT_EQ(MessageBoxCatcher::caught(), "");
    }
    EXPECT_EQ(form->putText("T4", "1,0946373"), statusOk);
    EXPECT_EQ(textOf("T4"), "1,0946373");
}

// What goes in is measured, not what was copied: a full box's worth of digits with the cell's
// line break after it fits, by a WM_PASTE that another program sends as well (the keys and the
// context menu are tried by the tests every front end shares).
TEST_F(Win32LengthLimit, APasteMessageIsMeasuredWithoutItsOuterLineBreaks) {
    ASSERT_TRUE(putOnClipboard(form->window(), std::wstring(32'767, L'7') + L"\r\n"));
    for (const Route route : {Route::PasteMessage}) {
        SCOPED_TRACE(nameOf(route));
        type("T1", "");
        EXPECT_EQ(pasteBy(route), "");
        EXPECT_TRUE(holds(h("T1"), std::wstring(32'767, L'7')));
    }
}

// EM_REPLACESEL, which another program, an input method or an automation tool sends and which
// the edit control would cut to the room left, is refused whole over the limit, without a
// message; the box keeps its text and caret. Within the limit it goes in.
TEST_F(Win32LengthLimit, ReplacingTheSelectionOverTheLimitIsRefusedWhole) {
    type("T1", "12");
    placeCaret("T1", 1, 0);
    const std::wstring over(32'766, L'3');
    MessageBoxCatcher catcher;
    SendMessageW(h("T1"), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(over.c_str()));
    form->pump();
    EXPECT_EQ(MessageBoxCatcher::caught(), "");
    EXPECT_TRUE(holds(h("T1"), L"12"));
    EXPECT_EQ(selection("T1"), std::make_pair(DWORD{1}, DWORD{1}));
    const std::wstring room(32'765, L'3');
    SendMessageW(h("T1"), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(room.c_str()));
    EXPECT_TRUE(holds(h("T1"), L"1" + room + L"2"));
}

// The limit is the window's own: another program's EM_SETLIMITTEXT (or EM_LIMITTEXT) changes
// nothing, so a paste is neither cut to the limit it sets nor measured against it, and the box
// still holds 32 767 characters, no more, as the message says.
TEST_F(Win32LengthLimit, AnotherProgramsLimitChangesNothing) {
    type("T1", "");
    SendMessageW(h("T1"), EM_SETLIMITTEXT, 3, 0);
    SendMessageW(h("T1"), EM_LIMITTEXT, 1, 0);
    EXPECT_EQ(SendMessageW(h("T1"), EM_GETLIMITTEXT, 0, 0), 32'767);
    ASSERT_TRUE(putOnClipboard(form->window(), L"12345"));
    SetFocus(h("T1"));
    EXPECT_EQ(pasteBy(Route::CtrlV), "");
    EXPECT_EQ(textOf("T1"), "12345");
    const std::wstring over(32'763, L'0');
    SendMessageW(h("T1"), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(over.c_str()));
    EXPECT_TRUE(holds(h("T1"), L"12345"));
    const std::wstring full = L"12345" + std::wstring(32'762, L'0');
    SendMessageW(h("T1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(full.c_str()));
    placeCaret("T1", 5, 0);
    MessageBoxCatcher catcher;
    typeKey('1');
    EXPECT_EQ(MessageBoxCatcher::caught(), tooLong);
    EXPECT_TRUE(holds(h("T1"), full));
}

// A character that an input method hands over (WM_IME_CHAR) is typed like any other: refused with
// the message when the box is full.
TEST_F(Win32LengthLimit, AnInputMethodsCharacterIntoAFullBoxIsRefused) {
    const std::wstring full(32'767, L'4');
    SendMessageW(h("T2"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(full.c_str()));
    placeCaret("T2", 3, 0);
    MessageBoxCatcher catcher;
    PostMessageW(h("T2"), WM_IME_CHAR, L'5', 1);
    form->pump();
    EXPECT_EQ(MessageBoxCatcher::caught(), tooLong);
    EXPECT_TRUE(holds(h("T2"), full));
    EXPECT_EQ(selection("T2"), std::make_pair(DWORD{3}, DWORD{3}));
}

// A paste that finds no text where text was promised (the owner renders none, renders an empty
// text, or is gone) leaves the box as it was, its selection too, says nothing and does not wait.
TEST_F(Win32LengthLimit, AClipboardOwnerThatGivesNoTextChangesNothing) {
    struct Case {
        const char* name;
        FailingClipboardOwner::Gives gives;
    };
    const Case cases[] = {{"no text", FailingClipboardOwner::Gives::Nothing},
                          {"an empty text", FailingClipboardOwner::Gives::EmptyText},
                          {"gone before the request", FailingClipboardOwner::Gives::GoneBeforeTheRequest}};
    for (const Case& c : cases) {
        for (const Route route : routes) {
            SCOPED_TRACE(std::string(c.name) + ", " + nameOf(route));
            type("T1", "12345");
            placeCaret("T1", 1, 2);
            FailingClipboardOwner owner(c.gives);
            ASSERT_TRUE(owner.promised());
            const DWORD started = GetTickCount();
            EXPECT_EQ(pasteBy(route), "");
            EXPECT_LT(GetTickCount() - started, 1000U);
            EXPECT_EQ(textOf("T1"), "12345");
            EXPECT_EQ(selection("T1"), std::make_pair(DWORD{1}, DWORD{3}));
        }
    }
}

// An owner that does not answer the request for its text is waited for a second, not for as long
// as it hangs: the box stays as it was, and the window answers again.
TEST_F(Win32LengthLimit, AClipboardOwnerThatDoesNotAnswerIsWaitedForASecond) {
    type("T1", "12345");
    placeCaret("T1", 1, 2);
    {
        FailingClipboardOwner owner(FailingClipboardOwner::Gives::NoAnswerForSeconds);
        ASSERT_TRUE(owner.promised());
        const DWORD started = GetTickCount();
        EXPECT_EQ(pasteBy(Route::CtrlV), "");
        EXPECT_LT(GetTickCount() - started, 2000U);
        EXPECT_EQ(textOf("T1"), "12345");
        EXPECT_EQ(selection("T1"), std::make_pair(DWORD{1}, DWORD{3}));
        typeKey('9');
        EXPECT_EQ(textOf("T1"), "1945");
    }
}

struct Copied {
    const char* name;
    std::wstring copied;
    std::wstring pasted;  // what the box then holds, its text "99" having been selected
};

void PrintTo(const Copied& c, std::ostream* os) { *os << c.name; }

class Win32PastedLine : public Win32LengthLimit, public ::testing::WithParamInterface<Copied> {};

// A box takes the copied text without the line breaks before and after it (a spreadsheet cell
// pastes as its number whichever side its line break is on), and with those inside it: cut at the
// first, a text would go in as a different number.
TEST_P(Win32PastedLine, IsWhatAPasteTakes) {
    const Copied& c = GetParam();
    ASSERT_TRUE(putOnClipboard(form->window(), c.copied));
    for (const Route route : routes) {
        SCOPED_TRACE(nameOf(route));
        type("T2", "99");
        SendMessageW(h("T2"), EM_SETSEL, 0, -1);
        EXPECT_EQ(pasteBy(route), "");
        EXPECT_TRUE(holds(h("T2"), c.pasted));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Win32LengthLimit, Win32PastedLine,
    ::testing::Values(Copied{"BreakBefore", L"\r\n12,5", L"12,5"}, Copied{"BreakAfter", L"12,5\r\n", L"12,5"},
                      Copied{"BreaksOnBothSides", L"\n\n7\r", L"7"}, Copied{"OnlyBreaks", L"\r\n\r\n", L""},
                      Copied{"BreakInside", L"1\n000", L"1\n000"}, Copied{"SpacesStay", L" 5 ", L" 5 "}),
    [](const ::testing::TestParamInfo<Copied>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tirval::testing
