// SPDX-License-Identifier: MIT
// The Win32 boxes hold at most 32 767 characters, whatever brings the text: a paste by each of
// its routes, a key, WM_SETTEXT from this program or another. What is refused leaves the box as
// it was, its caret and selection too; a paste is measured by what it would put in.
#include <algorithm>
#include <string>
#include <utility>

#include "clipboard.h"
#include "tests/support/messages.h"
#include "window_driver.h"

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

using Win32LengthLimit = WindowTest;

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
        window->type("T3", "12,5");
        const std::wstring text(c.length, L'8');
        LRESULT answer = 0;
        const std::string message = window->messagesAfter(
            [&] { answer = SendMessageW(window->control("T3"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); });
        EXPECT_EQ(answer, c.taken ? TRUE : FALSE);
        EXPECT_TRUE(holds(window->control("T3"), c.taken ? text : L"12,5"));
        EXPECT_EQ(message, "");
    }
    EXPECT_EQ(window->form().putText("T4", "1,0946373"), statusOk);
    EXPECT_EQ(window->text("T4"), "1,0946373");
}

// What goes in is measured, not what was copied: a full box's worth of digits with the cell's
// line break after it fits, by a WM_PASTE that another program sends as well (the keys and the
// context menu are tried by the tests every front end shares).
TEST_F(Win32LengthLimit, APasteMessageIsMeasuredWithoutItsOuterLineBreaks) {
    ASSERT_TRUE(putOnClipboard(window->window(), std::wstring(32'767, L'7') + L"\r\n"));
    for (const PasteRoute route : {PasteRoute::ContextMenu}) {
        SCOPED_TRACE(nameOf(route));
        window->type("T1", "");
        EXPECT_EQ(window->pasteClipboard(route), "");
        EXPECT_TRUE(holds(window->control("T1"), std::wstring(32'767, L'7')));
    }
}

// EM_REPLACESEL, which another program, an input method or an automation tool sends and which
// the edit control would cut to the room left, is refused whole over the limit, without a
// message; the box keeps its text and caret. Within the limit it goes in.
TEST_F(Win32LengthLimit, ReplacingTheSelectionOverTheLimitIsRefusedWhole) {
    window->type("T1", "12");
    window->placeCaret("T1", 1, 0);
    const std::wstring over(32'766, L'3');
    EXPECT_EQ(window->messagesAfter(
                  [&] { SendMessageW(window->control("T1"), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(over.c_str())); }),
              "");
    EXPECT_TRUE(holds(window->control("T1"), L"12"));
    EXPECT_EQ(window->selection("T1"), std::make_pair(1, 1));
    const std::wstring room(32'765, L'3');
    SendMessageW(window->control("T1"), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(room.c_str()));
    EXPECT_TRUE(holds(window->control("T1"), L"1" + room + L"2"));
}

// The limit is the window's own: another program's EM_SETLIMITTEXT (or EM_LIMITTEXT) changes
// nothing, so a paste is neither cut to the limit it sets nor measured against it, and the box
// still holds 32 767 characters, no more, as the message says.
TEST_F(Win32LengthLimit, AnotherProgramsLimitChangesNothing) {
    window->type("T1", "");
    SendMessageW(window->control("T1"), EM_SETLIMITTEXT, 3, 0);
    SendMessageW(window->control("T1"), EM_LIMITTEXT, 1, 0);
    EXPECT_EQ(SendMessageW(window->control("T1"), EM_GETLIMITTEXT, 0, 0), 32'767);
    ASSERT_TRUE(putOnClipboard(window->window(), L"12345"));
    window->focus("T1");
    EXPECT_EQ(window->pasteClipboard(PasteRoute::CtrlV), "");
    EXPECT_EQ(window->text("T1"), "12345");
    const std::wstring over(32'763, L'0');
    SendMessageW(window->control("T1"), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(over.c_str()));
    EXPECT_TRUE(holds(window->control("T1"), L"12345"));
    const std::wstring full = L"12345" + std::wstring(32'762, L'0');
    SendMessageW(window->control("T1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(full.c_str()));
    window->placeCaret("T1", 5, 0);
    EXPECT_EQ(window->keyClick('1'), tooLong);
    EXPECT_TRUE(holds(window->control("T1"), full));
}

// A character that an input method hands over (WM_IME_CHAR) is typed like any other: refused with
// the message when the box is full.
TEST_F(Win32LengthLimit, AnInputMethodsCharacterIntoAFullBoxIsRefused) {
    const std::wstring full(32'767, L'4');
    SendMessageW(window->control("T2"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(full.c_str()));
    window->placeCaret("T2", 3, 0);
    EXPECT_EQ(window->inputMethodChar("T2", L'5'), tooLong);
    EXPECT_TRUE(holds(window->control("T2"), full));
    EXPECT_EQ(window->selection("T2"), std::make_pair(3, 3));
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
        for (const PasteRoute route : pasteRoutes) {
            SCOPED_TRACE(std::string(c.name) + ", " + nameOf(route));
            window->type("T1", "12345");
            window->placeCaret("T1", 1, 2);
            FailingClipboardOwner owner(c.gives);
            ASSERT_TRUE(owner.promised());
            const DWORD started = GetTickCount();
            EXPECT_EQ(window->pasteClipboard(route), "");
            EXPECT_LT(GetTickCount() - started, 1000U);
            EXPECT_EQ(window->text("T1"), "12345");
            EXPECT_EQ(window->selection("T1"), std::make_pair(1, 3));
        }
    }
}

// An owner that does not answer the request for its text is waited for a second, not for as long
// as it hangs: the box stays as it was, and the window answers again.
TEST_F(Win32LengthLimit, AClipboardOwnerThatDoesNotAnswerIsWaitedForASecond) {
    window->type("T1", "12345");
    window->placeCaret("T1", 1, 2);
    {
        FailingClipboardOwner owner(FailingClipboardOwner::Gives::NoAnswerForSeconds);
        ASSERT_TRUE(owner.promised());
        const DWORD started = GetTickCount();
        EXPECT_EQ(window->pasteClipboard(PasteRoute::CtrlV), "");
        EXPECT_LT(GetTickCount() - started, 2000U);
        EXPECT_EQ(window->text("T1"), "12345");
        EXPECT_EQ(window->selection("T1"), std::make_pair(1, 3));
        window->keyClick('9');
        EXPECT_EQ(window->text("T1"), "1945");
    }
}

struct Copied {
    const char* name;
    std::wstring copied;
    std::wstring pasted;  // what the box then holds, its text "99" having been selected
};

void PrintTo(const Copied& c, std::ostream* os) { *os << c.name; }

class Win32PastedLine : public WindowTest, public ::testing::WithParamInterface<Copied> {};

// A box takes the copied text without the line breaks before and after it (a spreadsheet cell
// pastes as its number whichever side its line break is on), and with those inside it: cut at the
// first, a text would go in as a different number.
TEST_P(Win32PastedLine, IsWhatAPasteTakes) {
    const Copied& c = GetParam();
    ASSERT_TRUE(putOnClipboard(window->window(), c.copied));
    for (const PasteRoute route : pasteRoutes) {
        SCOPED_TRACE(nameOf(route));
        window->type("T2", "99");
        SendMessageW(window->control("T2"), EM_SETSEL, 0, -1);
        EXPECT_EQ(window->pasteClipboard(route), "");
        EXPECT_TRUE(holds(window->control("T2"), c.pasted));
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
