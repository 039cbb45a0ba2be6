// SPDX-License-Identifier: MIT
// The program's libraries come from the system folder, not from its own: this test runs from a
// folder that holds a planted oleacc.dll.
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "platform/win32/library.h"

namespace tirval::win32 {
namespace {

std::wstring folderOf(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/"));
}

TEST(Win32Library, APlantedLibraryBesideTheProgramIsNotLoaded) {
    // The plant is there and would be found by a search in the program's folder.
    const HMODULE planted = LoadLibraryExW((folderOf(nullptr) + L"\\oleacc.dll").c_str(), nullptr, 0);
    ASSERT_NE(planted, nullptr) << "the planted library is missing";
    ASSERT_NE(GetProcAddress(planted, "plantedLibrary"), nullptr);

    const HMODULE loaded = systemLibrary(L"oleacc.dll");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, planted);
    EXPECT_EQ(GetProcAddress(loaded, "plantedLibrary"), nullptr);
    EXPECT_NE(GetProcAddress(loaded, "CreateStdAccessibleObject"), nullptr);
    wchar_t system[MAX_PATH];
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(CompareStringOrdinal(folderOf(loaded).c_str(), -1, system, static_cast<int>(n), TRUE), CSTR_EQUAL);
}

}  // namespace
}  // namespace tirval::win32
