// SPDX-License-Identifier: MIT
#include <windows.h>

#include "platform/win32/form.h"
#include "platform/win32/owned.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

namespace {

// The icon of resource 1 at the size the system wants for the window's DPI.
HICON loadIcon(HINSTANCE instance, int metric, UINT dpi) {
    const int size = MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

// The program reads no command-line argument.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Held for the whole run: the installer and the uninstaller look for it and will not replace
    // or remove the program while it runs. In the Global namespace, as they run for the whole
    // machine and must see a copy that another user started in another session too. A second
    // copy of the program opens the same mutex and runs as well.
    const tirval::win32::OwnedHandle running(CreateMutexW(nullptr, FALSE, L"Global\\" TIRVAL_APP_ID));
    tirval::win32::Form window(tirval::mainForm(), tirval::layoutTable());
    if (window.window() == nullptr) return 1;
    window.setIcons([instance](int metric, UINT dpi) { return loadIcon(instance, metric, dpi); });
    tirval::bindMainWindow(window);
    window.show(showCommand);
    const int exitCode = window.run();
    return exitCode;
}
