#include <windows.h>

#include "platform/win32/form.h"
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
    tirval::Form window(tirval::mainForm(), tirval::layoutTable());
    if (window.window() == nullptr) return 1;
    window.setIcons(loadIcon(instance, SM_CXICON, window.dpi()), loadIcon(instance, SM_CXSMICON, window.dpi()));
    tirval::bindMainWindow(window);
    window.show(showCommand);
    return window.run();
}
