// SPDX-License-Identifier: MIT
// The Windows program's twin for the start-up benchmarks: what app/main_win32.cpp does, with the
// same front end, icons and manifest, for as many copies of the main window as asked, each bound
// to its own handlers; the shipped program reads no argument and makes one.
//   tirval_copies_win32 [COPIES] [CLICKS]   (see win32_bench_run.h)
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/win32/form.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"
#include "win32_bench_run.h"

namespace {

HICON loadIcon(HINSTANCE instance, int metric, UINT dpi) {
    const int size = MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
    const tirval::bench::RunOptions options = tirval::bench::runOptions(commandLine);
    std::vector<std::unique_ptr<tirval::win32::Form>> windows;
    for (int i = 0; i < options.copies; ++i) {
        auto& window = *windows.emplace_back(std::make_unique<tirval::win32::Form>(tirval::mainForm(), tirval::layoutTable()));
        if (window.window() == nullptr) return 1;
        window.setIcons([instance](int metric, UINT dpi) { return loadIcon(instance, metric, dpi); });
        tirval::bindMainWindow(window);
        tirval::bench::placeCopy(windows.front()->window(), window.window(), i);
    }
    for (const auto& window : windows) window->show(showCommand);
    if (options.clicks >= 0) {
        tirval::win32::Form& top = *windows.back();  // the last, which is on top
        top.putText("T1", "1000");
        top.putText("T2", "10");
        tirval::bench::countingRun(options.clicks, top.control("Command1"), top.control("C1"),
                                   top.control("C2"), top.control("T1"), [&top](MSG& msg) {
                                       if (!top.preTranslate(msg)) {
                                           TranslateMessage(&msg);
                                           DispatchMessageW(&msg);
                                       }
                                   });
        return 0;
    }
    // The first window's loop, which ends when it is closed; the others' messages pass through it.
    return windows.front()->run();
}
