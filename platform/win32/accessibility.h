// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace tirval::win32 {

// COM and the accessible objects of oleacc, loaded the first time a screen reader asks for a
// control or the program announces a box: linked, their three libraries would be loaded before
// the window is shown, and COM started, for a program that no screen reader may ever read.
struct Ole {
    HRESULT(WINAPI* coInitializeEx)(LPVOID, DWORD) = nullptr;
    void(WINAPI* coUninitialize)() = nullptr;
    HRESULT(WINAPI* coCreateInstance)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*) = nullptr;
    HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* accessibleObjectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
    BSTR(WINAPI* sysAllocStringLen)(const OLECHAR*, UINT) = nullptr;

    [[nodiscard]] bool complete() const {
        return coInitializeEx != nullptr && coUninitialize != nullptr && coCreateInstance != nullptr &&
               createStdAccessibleObject != nullptr && lresultFromObject != nullptr &&
               accessibleObjectFromWindow != nullptr && sysAllocStringLen != nullptr;
    }
};

// The functions, or null when a library is missing; the libraries stay loaded.
const Ole* ole();

// Marks the box as a polite live region, so that screen readers read out a change of its text
// without the focus moving to it; true when marked. COM must have been started on the thread.
bool markLiveRegion(HWND box);

// Takes the mark of markLiveRegion from the box, which is being destroyed; only for a box that
// was marked.
void clearLiveRegion(HWND box);

// Tells screen readers that the program wrote the box: its value changed, and as a live region it
// is read out.
void announce(HWND box);

// Tells screen readers that the control's name changed (a switch showed another caption beside
// it), so that one with the focus in it reads the new name at once.
void nameChanged(HWND control);

}  // namespace tirval::win32
