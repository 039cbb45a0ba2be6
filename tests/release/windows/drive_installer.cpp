// SPDX-License-Identifier: MIT
// Plays the user of the installer, the uninstaller and the program, for the installer test:
//   drive_installer running        waits for the program's window to be shown and leaves it open
//   drive_installer wizard FILE [TEXTS]
//                                  goes through the installer's pages as the user who accepts
//                                  everything would, writes the licence page's text to FILE (UTF-8)
//                                  and tells whether the finish page offers to start the program;
//                                  with TEXTS, writes there what each page shows (as texts does)
//   drive_installer texts FILE     waits for the wizard with its Next button enabled and writes
//                                  its title and every text it shows, one a line, to FILE (UTF-8)
//   drive_installer run LINE       starts a program with exactly this command line, as PowerShell
//                                  or a deployment tool would, and ends with its exit code, which
//                                  it also prints ("exit code 1603")
//   drive_installer scope all|user FILE
//                                  goes through the pages as wizard does, choosing for whom to
//                                  install on the page after the licence, what it shows written to
//                                  FILE (as texts does)
//   drive_installer await ID       waits for a dialog (a message box, a page) with the button ID
//                                  enabled
//   drive_installer press ID       the same, and presses it (IDYES 6, IDRETRY 4, Next 1)
//   drive_installer value KEY NAME FILE
//                                  writes the string value NAME of the key KEY of
//                                  HKEY_LOCAL_MACHINE, in the registry's 64-bit view on 64-bit
//                                  Windows, to FILE (UTF-8), as Wine's reg.exe cannot print
//                                  Cyrillic into a pipe
//   drive_installer message FILE ID
//                                  the same, and writes the texts it shows, one a line, to FILE
//                                  (UTF-8): its message, and each button as "button ID: text"
//                                  without the & mark
// Exit code 0 when it could do so, within a minute.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int kTries = 600;  // of 100 ms: a minute
constexpr int kNext = 1;     // the wizard's Next / Install / Finish button
constexpr int kBack = 3;

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring text(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring result(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(window, WM_GETTEXT, result.size(), reinterpret_cast<LPARAM>(result.data()));
    result.resize(std::wcslen(result.c_str()));
    return result;
}

// The first top-level dialog that has a control with this id, and, when given, one with the other.
// (The callbacks are functions of their own: a lambda has the C calling convention, which 32-bit
// Windows does not call back with.)
struct DialogSearch {
    int id, alsoId;
    HWND found;
    static BOOL CALLBACK visit(HWND window, LPARAM data) {
        auto& s = *reinterpret_cast<DialogSearch*>(data);
        if (className(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
        if (GetDlgItem(window, s.id) == nullptr) return TRUE;
        if (s.alsoId != 0 && GetDlgItem(window, s.alsoId) == nullptr) return TRUE;
        s.found = window;
        return FALSE;
    }
};

HWND findDialog(int id, int alsoId = 0) {
    DialogSearch search{id, alsoId, nullptr};
    EnumWindows(&DialogSearch::visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first descendant of the window that the test accepts.
template <typename Test>
struct ChildSearch {
    Test& test;
    HWND found;
    static BOOL CALLBACK visit(HWND window, LPARAM data) {
        auto& s = *reinterpret_cast<ChildSearch*>(data);
        if (!IsWindowVisible(window) || !s.test(window)) return TRUE;
        s.found = window;
        return FALSE;
    }
};

template <typename Test>
HWND findChild(HWND parent, Test test) {
    ChildSearch<Test> search{test, nullptr};
    EnumChildWindows(parent, &ChildSearch<Test>::visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The page shown now: the wizard's inner dialog.
HWND currentPage(HWND wizard) {
    return findChild(wizard, [](HWND w) { return className(w) == L"#32770"; });
}

void press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool writeUtf8(const wchar_t* path, const std::wstring& content) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, content.data(), static_cast<int>(content.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, content.data(), static_cast<int>(content.size()), bytes.data(), size, nullptr, nullptr);
    FILE* file = _wfopen(path, L"wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

int running() {
    for (int i = 0; i < kTries; ++i) {
        const HWND window = FindWindowW(L"TirvalForm", nullptr);
        if (window != nullptr && IsWindowVisible(window)) return 0;
        Sleep(100);
    }
    std::puts("the program's window did not appear");
    return 1;
}

// "title: <the window's title>", then the text of every control shown, one a line, but the
// licence's, which the licence file holds.
std::wstring shownTexts(HWND wizard) {
    std::wstring result = L"title: " + text(wizard) + L"\n";
    struct Visit {
        static BOOL CALLBACK each(HWND window, LPARAM data) {
            auto& out = *reinterpret_cast<std::wstring*>(data);
            if (IsWindowVisible(window) && !className(window).starts_with(L"RichEdit")) {
                if (const std::wstring t = text(window); !t.empty()) out += t + L"\n";
            }
            return TRUE;
        }
    };
    EnumChildWindows(wizard, &Visit::each, reinterpret_cast<LPARAM>(&result));
    return result;
}

HWND awaitWizard() {
    for (int i = 0; i < kTries; ++i) {
        if (const HWND wizard = findDialog(kNext, kBack)) return wizard;
        Sleep(100);
    }
    std::puts("no installer window appeared");
    return nullptr;
}

bool isLicence(HWND w) { return className(w).starts_with(L"RichEdit"); }
bool isFolder(HWND w) { return className(w) == L"Edit"; }
bool isCheckbox(HWND w) {
    return className(w) == L"Button" && (GetWindowLongW(w, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
}

// Waits for the page that shows a control the test accepts, with its Next button enabled, and
// returns that control.
HWND awaitPage(HWND wizard, bool (*test)(HWND), const char* name) {
    for (int i = 0; i < kTries && IsWindow(wizard); ++i) {
        const HWND next = GetDlgItem(wizard, kNext);
        if (const HWND page = currentPage(wizard); page != nullptr && next != nullptr && IsWindowEnabled(next)) {
            if (const HWND control = findChild(page, test)) return control;
        }
        Sleep(100);
    }
    std::printf("no %s page\n", name);
    return nullptr;
}

// The finish page, whose box offers to start the program: its button pressed, and the wizard
// waited for to end; 0 when it ended with the box checked.
int finish(HWND wizard, HWND run) {
    const bool checked = SendMessageW(run, BM_GETCHECK, 0, 0) == BST_CHECKED;
    press(wizard, kNext);
    for (int i = 0; i < kTries && IsWindow(wizard); ++i) Sleep(100);
    if (IsWindow(wizard)) {
        std::puts("the installer did not end");
        return 1;
    }
    return checked ? 0 : 1;
}

// The pages in their order: the licence, the folder, the end (after the files, with no page of
// its own to pass).
int wizard(const wchar_t* licenceFile, const wchar_t* textsFile) {
    const HWND wizard = awaitWizard();
    if (wizard == nullptr) return 1;
    std::wstring texts;
    const HWND licence = awaitPage(wizard, isLicence, "licence");
    if (licence == nullptr) return 1;
    if (!writeUtf8(licenceFile, text(licence))) return 1;
    std::puts("licence page: shown");
    texts += L"== licence\n" + shownTexts(wizard);
    press(wizard, kNext);
    if (awaitPage(wizard, isFolder, "folder") == nullptr) return 1;
    std::puts("folder page: shown");
    texts += L"== folder\n" + shownTexts(wizard);
    press(wizard, kNext);
    const HWND run = awaitPage(wizard, isCheckbox, "finish");
    if (run == nullptr) return 1;
    texts += L"== finish\n" + shownTexts(wizard);
    if (textsFile != nullptr && !writeUtf8(textsFile, texts)) return 1;
    std::printf("finish page: offers to start the program, %s\n",
                SendMessageW(run, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "NOT CHECKED");
    return finish(wizard, run);
}

bool isRadio(HWND w) {
    return className(w) == L"Button" && (GetWindowLongW(w, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Goes through the installer's pages with the page for whom to install among them: the licence,
// that page (what it shows written to FILE; the first choice, all users, or the second, the
// current user, clicked), the folder, the end with the program started.
int scope(const wchar_t* choice, const wchar_t* textsFile) {
    const bool forUser = std::wcscmp(choice, L"user") == 0;
    if (!forUser && std::wcscmp(choice, L"all") != 0) return 2;
    const HWND wizard = awaitWizard();
    if (wizard == nullptr || awaitPage(wizard, isLicence, "licence") == nullptr) return 1;
    press(wizard, kNext);
    if (awaitPage(wizard, isRadio, "scope") == nullptr) return 1;
    Sleep(200);  // the header's texts are set after the button is enabled
    if (!writeUtf8(textsFile, shownTexts(wizard))) return 1;
    struct Radios {
        HWND found[2];
        int count;
        static BOOL CALLBACK each(HWND window, LPARAM data) {
            auto& r = *reinterpret_cast<Radios*>(data);
            if (isRadio(window) && IsWindowVisible(window) && r.count < 2) r.found[r.count++] = window;
            return TRUE;
        }
    } radios{{nullptr, nullptr}, 0};
    EnumChildWindows(currentPage(wizard), &Radios::each, reinterpret_cast<LPARAM>(&radios));
    if (radios.count != 2) {
        std::printf("the scope page has %d choices, not 2\n", radios.count);
        return 1;
    }
    const HWND chosen = radios.found[forUser ? 1 : 0];
    SendMessageW(chosen, BM_CLICK, 0, 0);
    if (SendMessageW(chosen, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        std::puts("the choice was not taken");
        return 1;
    }
    std::printf("scope page: %s chosen\n", forUser ? "the current user" : "all users");
    press(wizard, kNext);
    if (awaitPage(wizard, isFolder, "folder") == nullptr) return 1;
    press(wizard, kNext);
    const HWND run = awaitPage(wizard, isCheckbox, "finish");
    if (run == nullptr) return 1;
    return finish(wizard, run);
}

// Waits for a dialog, a message box or the wizard, whose control ID is enabled; presses it
// when told to.
int answer(int id, bool pressIt) {
    for (int i = 0; i < kTries; ++i) {
        if (const HWND box = findDialog(id); box != nullptr && IsWindowEnabled(GetDlgItem(box, id))) {
            if (pressIt) press(box, id);
            std::printf("dialog with button %d: %s\n", id, pressIt ? "pressed" : "shown");
            return 0;
        }
        Sleep(100);
    }
    std::printf("no dialog with button %d appeared\n", id);
    return 1;
}

int value(const wchar_t* key, const wchar_t* name, const wchar_t* file) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    HKEY opened = nullptr;
    LONG status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ | KEY_WOW64_64KEY, &opened);
    if (status == ERROR_SUCCESS) {
        status = RegGetValueW(opened, nullptr, name, RRF_RT_REG_SZ, nullptr, data, &size);
        RegCloseKey(opened);
    }
    if (status != ERROR_SUCCESS) {
        std::printf("no such value: error %ld\n", status);
        return 1;
    }
    return writeUtf8(file, data) ? 0 : 1;
}

// The texts of a message box whose button ID is enabled: its message, then its buttons' as
// they read on screen.
int message(const wchar_t* file, int id) {
    for (int i = 0; i < kTries; ++i) {
        if (const HWND box = findDialog(id); box != nullptr && IsWindowEnabled(GetDlgItem(box, id))) {
            std::wstring texts;
            struct Visit {
                static BOOL CALLBACK each(HWND window, LPARAM data) {
                    auto& out = *reinterpret_cast<std::wstring*>(data);
                    std::wstring t = text(window);
                    std::erase(t, L'&');
                    if (!IsWindowVisible(window) || t.empty()) return TRUE;
                    if (className(window) == L"Button") {
                        out += L"button " + std::to_wstring(GetDlgCtrlID(window)) + L": ";
                    }
                    out += t + L"\n";
                    return TRUE;
                }
            };
            EnumChildWindows(box, &Visit::each, reinterpret_cast<LPARAM>(&texts));
            return writeUtf8(file, texts) ? 0 : 1;
        }
        Sleep(100);
    }
    std::printf("no dialog with button %d appeared\n", id);
    return 1;
}

// The texts of the wizard's page once its Next button is enabled: the uninstaller's when it is done.
int texts(const wchar_t* file) {
    const HWND wizard = awaitWizard();
    if (wizard == nullptr) return 1;
    for (int i = 0; i < kTries && IsWindow(wizard); ++i) {
        const HWND next = GetDlgItem(wizard, kNext);
        if (currentPage(wizard) != nullptr && next != nullptr && IsWindowEnabled(next)) {
            Sleep(200);  // the header's texts are set after the button is enabled
            return writeUtf8(file, shownTexts(wizard)) ? 0 : 1;
        }
        Sleep(100);
    }
    std::puts("the wizard's Next button was not enabled");
    return 1;
}

int run(const wchar_t* commandLine) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("could not start the program: error %lu\n", GetLastError());
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("exit code %lu\n", code);  // whole: the exit status Wine passes on keeps 8 bits
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"running" && argc == 2) return running();
    if (mode == L"wizard" && (argc == 3 || argc == 4)) return wizard(argv[2], argc == 4 ? argv[3] : nullptr);
    if (mode == L"texts" && argc == 3) return texts(argv[2]);
    if (mode == L"run" && argc == 3) return run(argv[2]);
    if (mode == L"scope" && argc == 4) return scope(argv[2], argv[3]);
    if (mode == L"await" && argc == 3) return answer(_wtoi(argv[2]), false);
    if (mode == L"press" && argc == 3) return answer(_wtoi(argv[2]), true);
    if (mode == L"value" && argc == 5) return value(argv[2], argv[3], argv[4]);
    if (mode == L"message" && argc == 4) return message(argv[2], _wtoi(argv[3]));
    std::puts("usage: drive_installer running | wizard FILE [TEXTS] | texts FILE | run LINE | await ID | press ID"
              " | scope all|user FILE | value KEY NAME FILE | message FILE ID");
    return 2;
}
