// SPDX-License-Identifier: MIT
// The floor under the Windows program's start-up: a program that makes the main window's 67
// controls from the layout table, with the program's classes, styles, places, parents and fonts
// (made by the program's own functions, so that the two cannot drift apart), linked with the
// program's manifest (common controls 6, the themed look), and nothing else: no
// handler, no procedure of its own in front of any control, the class's colours. What any
// program with these controls pays under the same system.
//   control_floor_win32 [COPIES] [CLICKS]   (see win32_bench_run.h)
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/form/form_model.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form.h"
#include "platform/win32/utf16.h"
#include "ui/layout_table.h"
#include "win32_bench_run.h"

namespace {

using namespace tirval;

constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int firstControlId = 100;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class Fonts {
public:
    explicit Fonts(UINT dpi) : dpi_(dpi) {}
    HFONT operator()(const ControlRecord& r) {
        const long hundredths = static_cast<long>(r.points * 100.0 + 0.5);
        const long key = r.bold ? -hundredths : hundredths;
        if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        const LOGFONTW lf = win32::fontOf(r, dpi_);
        HFONT font = CreateFontIndirectW(&lf);
        fonts_.emplace(key, font);
        return font;
    }

private:
    UINT dpi_;
    std::map<long, HFONT> fonts_;
};

// One window with the controls; the controls' windows by record.
HWND makeWindow(const FormModel& model, std::span<const ControlRecord> records, std::vector<HWND>& controls) {
    const FormRecord& form = mainForm();
    UINT dpi = win32::dpiOfWindow(nullptr);
    const RECT rc = win32::windowRectFor(win32::pixels(form.clientWidth, dpi), win32::pixels(form.clientHeight, dpi),
                                         windowStyle, dpi);
    const std::wstring title = win32::wide(form.title);
    HWND window = CreateWindowExW(0, L"ControlFloor", title.c_str(), windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    dpi = win32::dpiOfWindow(window);
    Fonts fonts(dpi);
    controls.assign(records.size(), nullptr);
    for (const std::size_t i : model.buildOrder()) {
        const ControlRecord& r = records[i];
        HWND parent = window;
        if (!r.container.empty()) {
            const std::optional<std::size_t> frame = model.indexOf(r.container);
            if (!frame || controls[*frame] == nullptr) continue;
            parent = controls[*frame];
        }
        const win32::ControlClass cls = win32::controlClassOf(r, model.startsGroup(i));
        const std::wstring caption = win32::wide(r.caption);
        const RECT place = win32::placeOf(r, dpi);
        HWND c = CreateWindowExW(cls.exStyle, cls.name, caption.c_str(), cls.style, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstControlId + i)),
                                 GetModuleHandleW(nullptr), nullptr);
        controls[i] = c;
        if (c == nullptr) continue;
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(fonts(r)), FALSE);
        if (r.kind == ControlKind::OptionButton && r.selected) SendMessageW(c, BM_SETCHECK, BST_CHECKED, 0);
    }
    return window;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand) {
    const bench::RunOptions options = bench::runOptions(commandLine);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    if (!bench::registerWindowClass(L"ControlFloor", windowProc, CS_HREDRAW | CS_VREDRAW)) return 1;

    const std::span<const ControlRecord> records = layoutTable();
    const FormModel model(records);
    std::vector<std::vector<HWND>> controls(static_cast<std::size_t>(options.copies));
    std::vector<HWND> windows;
    for (std::vector<HWND>& c : controls) {
        HWND w = makeWindow(model, records, c);
        if (w == nullptr) return 1;
        windows.push_back(w);
        bench::placeCopy(windows.front(), w, static_cast<int>(windows.size()) - 1);
    }
    for (HWND w : windows) {
        ShowWindow(w, showCommand);
        UpdateWindow(w);
    }
    auto handle = [](MSG& msg) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    };
    if (options.clicks >= 0) {
        // The last window, which is on top.
        const auto control = [&](std::string_view name) { return controls.back()[*model.indexOf(name)]; };
        SetWindowTextW(control("T1"), L"1000");
        SetWindowTextW(control("T2"), L"10");
        bench::countingRun(options.clicks, control("Command1"), control("C1"), control("C2"), control("T1"), handle);
        return 0;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) handle(msg);
    return static_cast<int>(msg.wParam);
}
