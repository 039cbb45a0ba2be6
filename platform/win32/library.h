// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace tirval::win32 {

// A library of Windows, loaded from the system folder by its full path: never a file of the same
// name in the program's folder (a zip unpacked into Downloads, say) or in the current folder, which
// anyone could have put there. Null when it cannot be loaded.
HMODULE systemLibrary(const wchar_t* name);

// A function of a loaded library, looked up by name at run time; null when the library (null
// module) or the function is missing.
template <typename Fn>
Fn libraryFunction(HMODULE library, const char* name) {
    const FARPROC p = library != nullptr ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(p));
}

}  // namespace tirval::win32
