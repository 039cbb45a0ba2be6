// SPDX-License-Identifier: MIT
// The program as another program on the desktop finds it: every message that carries a pointer or
// a handle, and every one the window handles, posted and sent to the window and to each of its
// controls with null, small and wild values. The program does not crash, keeps its place and its
// size, and goes on computing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layout_table.h"

namespace {

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK checkWindow(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<Search*>(p);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    if (owner != s->process || std::wstring_view(cls) != L"TirvalForm" || !IsWindowVisible(w)) return TRUE;
    s->found = w;
    return FALSE;
}

// The window of the given process, once it is shown; null when there is none.
HWND shownWindowOf(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(&checkWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK addWindow(HWND w, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
    return TRUE;
}

// The program built beside this test, started as a user starts it; ended with the test.
class Program {
public:
    Program() {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring path(self);
        path.resize(path.find_last_of(L'\\') + 1);
        path += TIRVAL_PROGRAM_FROM_TEST;
        std::wstring line = L"\"" + path + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_)) {
            return;
        }
        // Waited for until it is up, however long a busy machine takes, within a generous limit.
        WaitForInputIdle(info_.hProcess, 120'000);
        const DWORD started = GetTickCount();
        while ((window_ = shownWindowOf(info_.dwProcessId)) == nullptr && GetTickCount() - started < 120'000 &&
               WaitForSingleObject(info_.hProcess, 50) == WAIT_TIMEOUT) {
        }
    }
    ~Program() {
        if (info_.hProcess == nullptr) return;
        if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(info_.hProcess, 30'000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 30'000);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    [[nodiscard]] HWND window() const { return window_; }
    [[nodiscard]] bool running() const {
        return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
    }
    // A control of the window by its name in the layout table (its identifier is 100 + its place).
    [[nodiscard]] HWND control(std::string_view name) const {
        const auto table = tirval::layoutTable();
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].name == name) return GetDlgItem(window_, 100 + static_cast<int>(i));
        }
        return nullptr;
    }

private:
    PROCESS_INFORMATION info_{};
    HWND window_ = nullptr;
};

constexpr UINT waitMs = 10'000;

// Sent as another program sends it: a window that does not answer within the wait fails the test.
bool sendTo(HWND w, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result = nullptr) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(w, message, wParam, lParam, SMTO_NORMAL, waitMs, result != nullptr ? result : &ignored) != 0;
}

std::wstring textOf(HWND w) {
    wchar_t text[256] = {};
    sendTo(w, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// Waits until the window has handled what was posted to it: sent messages are handled before
// posted ones, so a posted marker tells, the read-out's selection set by a posted EM_SETSEL (its
// text set first, and a read-only box takes no posted character).
bool postedHandled(const Program& p) {
    HWND t4 = p.control("T4");
    sendTo(t4, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0123456789"));
    sendTo(t4, EM_SETSEL, 0, 0);
    PostMessageW(t4, EM_SETSEL, 3, 7);
    const DWORD started = GetTickCount();
    DWORD_PTR selection = 0;
    while (GetTickCount() - started < 120'000) {
        if (sendTo(t4, EM_GETSEL, 0, 0, &selection) && selection == MAKELONG(3, 7)) return true;
        if (!p.running()) return false;
    }
    return false;
}

// A press after typing 1000 and 12,5 (mass of a copper bar by default), read back from T4.
std::wstring pressResult(const Program& p) {
    sendTo(p.control("T1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1000"));
    sendTo(p.control("T2"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12,5"));
    sendTo(p.control("T4"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    sendTo(p.control("Command1"), BM_CLICK, 0, 0);
    return textOf(p.control("T4"));
}

// Whether the system copies what lParam points to from the sender to the receiver: those are sent
// only with a block of the sender's own, as the sender would crash reading a wild one, and posting
// them is refused by the system. The others reach the window as they are.
struct Hostile {
    UINT message;
    const char* name;
    bool copied;
};
constexpr Hostile hostile[] = {
    {WM_DPICHANGED, "WM_DPICHANGED", false},
    {0x02E4, "WM_GETDPISCALEDSIZE", false},
    {0x02E2, "WM_DPICHANGED_BEFOREPARENT", false},
    {0x02E3, "WM_DPICHANGED_AFTERPARENT", false},
    {WM_NOTIFY, "WM_NOTIFY", false},
    {WM_COMMAND, "WM_COMMAND", false},
    {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT", false},
    {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC", false},
    {WM_CTLCOLORBTN, "WM_CTLCOLORBTN", false},
    {WM_ERASEBKGND, "WM_ERASEBKGND", false},
    {WM_PRINTCLIENT, "WM_PRINTCLIENT", false},
    {WM_GETOBJECT, "WM_GETOBJECT", false},
    {WM_ACTIVATE, "WM_ACTIVATE", false},
    {WM_SETFOCUS, "WM_SETFOCUS", false},
    {WM_PARENTNOTIFY, "WM_PARENTNOTIFY", false},
    {WM_IME_COMPOSITION, "WM_IME_COMPOSITION", false},
    {WM_IME_CHAR, "WM_IME_CHAR", false},
    {WM_CHAR, "WM_CHAR", false},
    {WM_TIMER, "WM_TIMER", false},
    {EM_SETLIMITTEXT, "EM_SETLIMITTEXT", false},
    {WM_NCCREATE, "WM_NCCREATE", true},
    {WM_CREATE, "WM_CREATE", true},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO", true},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING", true},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED", true},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE", true},
    {WM_DRAWITEM, "WM_DRAWITEM", true},
    {WM_MEASUREITEM, "WM_MEASUREITEM", true},
    {WM_DELETEITEM, "WM_DELETEITEM", true},
    {WM_COMPAREITEM, "WM_COMPAREITEM", true},
    {WM_STYLECHANGING, "WM_STYLECHANGING", true},
    {WM_STYLECHANGED, "WM_STYLECHANGED", true},
    {WM_SIZING, "WM_SIZING", true},
    {WM_MOVING, "WM_MOVING", true},
    {WM_GETDLGCODE, "WM_GETDLGCODE", true},
    {WM_SETTEXT, "WM_SETTEXT", true},
    {EM_REPLACESEL, "EM_REPLACESEL", true},
};

// Null, small and wild values where a pointer goes, with the wParam of a posted WM_DPICHANGED
// (96 dots per inch each way) and others.
const std::vector<std::pair<WPARAM, LPARAM>>& values() {
    static const std::vector<std::pair<WPARAM, LPARAM>> list = {
        {0x00600060, 0},
        {0, 0x1000},
        {0, 4},
        {0x00900090, 0},
        {~WPARAM{0}, ~LPARAM{0}},
        {0x00600060, static_cast<LPARAM>(static_cast<std::uintptr_t>(0xDEADBEEFu))},
        {0, static_cast<LPARAM>(~std::uintptr_t{0} - 0xFFF)},
    };
    return list;
}

TEST(HostileMessages, LeaveTheProgramComputingWhereItWas) {
    Program program;
    ASSERT_NE(program.window(), nullptr) << "the program's window did not come up";
    ASSERT_EQ(pressResult(program), L"1,0946373");  // 1000 · 8,92 · 3,14156 · 12,5² / 4000000
    RECT placeBefore{};
    GetWindowRect(program.window(), &placeBefore);
    RECT boxBefore{};
    GetWindowRect(program.control("T4"), &boxBefore);

    std::vector<HWND> targets{program.window()};
    EnumChildWindows(program.window(), &addWindow, reinterpret_cast<LPARAM>(&targets));
    ASSERT_EQ(targets.size(), 68U);  // the window and its 67 controls

    // What the sender lends for a copied structure: zeros, large enough for any of them.
    std::vector<std::uint8_t> block(4096);
    for (const Hostile& h : hostile) {
        SCOPED_TRACE(h.name);
        for (HWND target : targets) {
            for (const auto& [wParam, lParam] : values()) {
                PostMessageW(target, h.message, wParam, lParam);
                if (h.copied) {
                    std::fill(block.begin(), block.end(), 0);
                    sendTo(target, h.message, 0, reinterpret_cast<LPARAM>(block.data()));
                } else {
                    sendTo(target, h.message, wParam, lParam);
                }
            }
        }
        DWORD_PTR answer = 0;
        ASSERT_TRUE(sendTo(program.window(), WM_NULL, 0, 0, &answer)) << "the window stopped answering";
        ASSERT_TRUE(postedHandled(program)) << "what was posted was not handled";
        ASSERT_TRUE(program.running()) << "the program ended";
        EXPECT_EQ(pressResult(program), L"1,0946373");
    }

    RECT placeAfter{};
    GetWindowRect(program.window(), &placeAfter);
    RECT boxAfter{};
    GetWindowRect(program.control("T4"), &boxAfter);
    EXPECT_TRUE(EqualRect(&placeBefore, &placeAfter));
    EXPECT_TRUE(EqualRect(&boxBefore, &boxAfter));
}

}  // namespace
