// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// Tells screen readers that the box, a live region, has something new to be read out (a switch
// renamed it) while its value stays as it was.
void liveRegionChanged(HWND box);

// Whether Windows says that a screen reader is running (readers tell it so).
bool screenReaderRunning();

// Tells screen readers that the control's name changed (a switch showed another caption beside
// it), so that one with the focus in it reads the new name at once.
void nameChanged(HWND control);

// COM on the window's thread, started the first time it is needed, for the accessible objects
// that the controls hand to screen readers and for marking live regions; ended with the window
// where it was started here. A thread whose COM was started otherwise keeps it as it is.
class Com {
public:
    Com() = default;
    ~Com();
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // False without COM's libraries.
    bool start();
    // Whether start has been called: by a screen reader's first question, or for a live region.
    [[nodiscard]] bool asked() const { return tried_; }

private:
    bool tried_ = false;    // whether start has run
    bool started_ = false;  // started here
};

// What a window tells the accessible objects of itself and its controls, asked each time while it
// lives: its own name and description of a control (nullopt for the system's), and the children
// of a frame or of the window in the order a screen reader is to walk them (nullopt for another
// window).
class AccessibleSource {
public:
    virtual ~AccessibleSource() = default;
    [[nodiscard]] virtual std::optional<std::wstring> accessibleName(HWND control) const = 0;
    [[nodiscard]] virtual std::optional<std::wstring> accessibleDescription(HWND control) const = 0;
    [[nodiscard]] virtual std::optional<std::vector<HWND>> accessibleChildren(HWND container) const = 0;
};

// The answer to WM_GETOBJECT for the client object of the window or a control: an object that
// answers as the system's own does, except for what `source` tells while it is set (the window
// sets it to null when it goes, as a screen reader may hold the object longer). Nullopt for the
// system's answer. COM must have been started on the thread.
std::optional<LRESULT> answerGetObject(HWND hwnd, WPARAM wParam, std::weak_ptr<const AccessibleSource*> source);

}  // namespace tirval::win32
