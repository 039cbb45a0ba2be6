// SPDX-License-Identifier: MIT
#include "platform/win32/library.h"

#include <cwchar>
#include <string>

namespace tirval::win32 {

HMODULE systemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += name;
    // The library's own dependencies are looked for in its folder first, as for a library of the
    // system loaded by name.
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace tirval::win32
