// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include <oleacc.h>

#include <algorithm>
#include <utility>

#include "clipboard.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

namespace tirval::testing {
namespace {

// Message boxes that appear on this thread while one lives are read and closed as soon as they
// are activated; one made while another lives adds to what that one catches.
class MessageBoxCatcher {
public:
    MessageBoxCatcher() {
        // The count goes up even on the early return, so each destructor has its own step down to
        // match. Just the outermost catcher clears the lists and sets the hook; an inner one
        // leaves both alone, or it would lose what was caught before it.
        if (depth()++ > 0) return;
        caught().clear();
        owners().clear();
        hook_ = SetWindowsHookExW(WH_CBT, &MessageBoxCatcher::hook, nullptr, GetCurrentThreadId());
    }
    ~MessageBoxCatcher() {
        // Catchers nest by scope, so the one that brings the count to 0 is the one that set the
        // hook. The caught text outlives it, until the next outermost catcher clears it.
        if (--depth() == 0) UnhookWindowsHookEx(hook_);
    }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    static std::string& caught() {
        static std::string text;
        return text;
    }
    // The owner of each message box caught, in turn.
    static std::vector<HWND>& owners() {
        static std::vector<HWND> list;
        return list;
    }

private:
    static int& depth() {
        static int n = 0;
        return n;
    }
    // Runs on this thread just before a window is activated, with its handle in wParam. A message
    // box blocks its caller in a loop of its own, so it has to be read and answered from in here.
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE) {
            HWND box = reinterpret_cast<HWND>(wParam);
            wchar_t cls[32] = {};
            GetClassNameW(box, cls, 32);
            // #32770 is the window class of dialogs, message boxes among them; other windows that
            // are activated pass untouched.
            if (std::wstring_view(cls) == L"#32770") {
                // 0xFFFF is the control id of a message box's text. Texts are appended with
                // nothing between them, so two boxes in one action read as one run.
                caught() += utf8(windowText(GetDlgItem(box, 0xFFFF)));
                owners().push_back(GetWindow(box, GW_OWNER));
                // Posted, not sent: the box is still being activated, and takes the OK from its
                // queue once its own loop runs.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_ = nullptr;
};

INPUT keyInput(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    // These keys share their scan codes with the numeric keypad; the extended flag marks them as
    // the separate keys, whatever Num Lock says.
    const bool extended = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_INSERT || vk == VK_HOME ||
                          vk == VK_DELETE;
    in.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return in;
}

// ShiftTab gives the same code as Tab; the Shift is added by key(), which holds it down around the
// click.
WORD virtualKey(Key k) {
    switch (k) {
        case Key::Tab:
        case Key::ShiftTab: return VK_TAB;
        case Key::Left: return VK_LEFT;
        case Key::Right: return VK_RIGHT;
        case Key::Up: return VK_UP;
        case Key::Down: return VK_DOWN;
        case Key::Space: return VK_SPACE;
        case Key::Enter: return VK_RETURN;
        case Key::Escape: return VK_ESCAPE;
        case Key::Backspace: return VK_BACK;
        case Key::Delete: return VK_DELETE;
    }
    return 0;
}

// The window's client object, as a screen reader gets it; null when there is none.
IAccessible* clientObject(HWND hwnd) {
    IAccessible* a = nullptr;
    if (AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&a)) != S_OK) {
        return nullptr;
    }
    return a;
}

std::wstring className(HWND c) {
    wchar_t cls[32] = {};
    GetClassNameW(c, cls, 32);
    return cls;
}

}  // namespace

Win32WindowDriver::Win32WindowDriver() {
    form_ = std::make_unique<win32::Form>(mainForm(), layoutTable());
    EXPECT_NE(form_->window(), nullptr);
    // Holds on to the form, so the form is made first; the window is bound before it is shown, so
    // that no input reaches unbound controls.
    bound_ = std::make_unique<CountingWindow>(*form_, runs_);
    bindMainWindow(*bound_);
    form_->show(SW_SHOWNORMAL);
    // SendInput goes to whichever window is in the foreground, so the key and mouse clicks below
    // depend on this.
    SetForegroundWindow(form_->window());
    form_->pump();
}

Win32WindowDriver::~Win32WindowDriver() {
    form_.reset();
    // The clipboard outlives the window, so what a test copied is replaced by an empty text; the
    // owner is null because the form is already gone.
    putOnClipboard(nullptr, L"");
}

std::string Win32WindowDriver::click(std::string_view name) {
    return messagesAfter([&] { mouseClick(name); });
}

void Win32WindowDriver::type(std::string_view name, std::string_view text) {
    messagesAfter([&] {
        mouseClick(name);
        HWND box = control(name);
        // With everything selected, the first character replaces the old text and the rest follow
        // it: "12" typed over "1000" leaves "12".
        SendMessageW(box, EM_SETSEL, 0, -1);
        // An empty text has no first character to replace the selection, so the selection is
        // deleted outright.
        if (text.empty()) SendMessageW(box, WM_CLEAR, 0, 0);
        for (const wchar_t ch : wide(text)) PostMessageW(box, WM_CHAR, ch, 1);
    });
}

std::string Win32WindowDriver::paste(std::string_view name, std::string_view text) {
    EXPECT_TRUE(putOnClipboard(form_->window(), wide(text)));
    mouseClick(name);
    // The paste replaces the whole text. pasteBy, by contrast, leaves focus and selection alone,
    // so its text goes in wherever the caller put the caret.
    SendMessageW(control(name), EM_SETSEL, 0, -1);
    return pasteClipboard(PasteRoute::CtrlV);
}

std::string Win32WindowDriver::pasteBy(PasteRoute route, std::string_view text) {
    EXPECT_TRUE(putOnClipboard(form_->window(), wide(text)));
    return pasteClipboard(route);
}

std::string Win32WindowDriver::pasteClipboard(PasteRoute route) {
    switch (route) {
        case PasteRoute::CtrlV: return keyClick('V', {VK_CONTROL});
        case PasteRoute::ShiftInsert: return keyClick(VK_INSERT, {VK_SHIFT});
        // No menu is opened: the control with the focus is sent the WM_PASTE directly.
        case PasteRoute::ContextMenu: return messagesAfter([] { SendMessageW(GetFocus(), WM_PASTE, 0, 0); });
    }
    return "(no such route)";
}

std::string Win32WindowDriver::inputMethodChar(std::string_view name, wchar_t ch) {
    HWND box = control(name);
    // Goes to the named box whether or not it has the focus, and is handled when messagesAfter
    // pumps.
    return messagesAfter([&] { PostMessageW(box, WM_IME_CHAR, ch, 1); });
}

std::string Win32WindowDriver::typeAhead(std::string_view text) {
    return messagesAfter([&] {
        // Read once, before anything is handled: the characters all go to this control, even if
        // handling one of them moves the focus.
        HWND target = GetFocus();
        for (const wchar_t ch : wide(text)) PostMessageW(target, WM_CHAR, ch, 1);
    });
}

void Win32WindowDriver::placeCaret(std::string_view name, int at, int length) {
    SetFocus(control(name));
    form_->pump();
    // Home drops any selection and gives a known start. From there, at 1 and length 2 in "12345"
    // is one Right and two Shift+Right, which selects "23", positions 1 to 3.
    keyClick(VK_HOME);
    for (int i = 0; i < at; ++i) keyClick(VK_RIGHT);
    for (int i = 0; i < length; ++i) keyClick(VK_RIGHT, {VK_SHIFT});
}

std::pair<int, int> Win32WindowDriver::selection(std::string_view name) const {
    DWORD from = 0, to = 0;
    // The positions come back through the pointers because the message's return value has just 16
    // bits for each.
    SendMessageW(control(name), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {static_cast<int>(from), static_cast<int>(to)};
}

std::string Win32WindowDriver::key(Key k) {
    if (k == Key::ShiftTab) return keyClick(virtualKey(k), {VK_SHIFT});
    return keyClick(virtualKey(k));
}

std::string Win32WindowDriver::keyClick(WORD vk, std::initializer_list<WORD> held) {
    std::vector<INPUT> in;
    for (const WORD h : held) in.push_back(keyInput(h, false));
    in.push_back(keyInput(vk, false));
    in.push_back(keyInput(vk, true));
    // Held keys are released in reverse order: Ctrl+V is Ctrl down, V down, V up, Ctrl up. They go
    // in as one SendInput call, so no other input can slip between them and no modifier stays
    // down.
    for (auto h = std::rbegin(held); h != std::rend(held); ++h) in.push_back(keyInput(*h, true));
    return messagesAfter([&] { send(std::move(in)); });
}

std::string Win32WindowDriver::press() {
    return messagesAfter([&] { mouseClick("Command1"); });
}

std::string Win32WindowDriver::focused() const {
    // Empty stands for two cases: no window of this thread has the focus, or one that the layout
    // table does not list has it.
    HWND f = GetFocus();
    if (f == nullptr) return "";
    for (const ControlRecord& r : layoutTable()) {
        if (form_->control(r.name) == f) return std::string(r.name);
    }
    return "";
}

bool Win32WindowDriver::shown(std::string_view name) const { return IsWindowVisible(control(name)) != FALSE; }

std::string Win32WindowDriver::text(std::string_view name) const { return utf8(windowText(control(name))); }

std::string Win32WindowDriver::selectedText(std::string_view name) const {
    DWORD from = 0, to = 0;
    SendMessageW(control(name), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const std::wstring all = windowText(control(name));
    // Checked before substr, which throws when its start is past the end and would wrap around on
    // a negative length.
    if (from > to || to > all.size()) return "(selection outside the text)";
    return utf8(std::wstring_view(all).substr(from, to - from));
}

bool Win32WindowDriver::selected(std::string_view name) const {
    return SendMessageW(control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string Win32WindowDriver::spokenName(std::string_view name) const {
    IAccessible* a = clientObject(control(name));
    if (a == nullptr) return "(no object)";
    VARIANT self;
    VariantInit(&self);
    // CHILDID_SELF asks for the name of the object itself, not of one of its children.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR s = nullptr;
    const HRESULT hr = a->get_accName(self, &s);
    a->Release();
    // An object without a name answers with something other than S_OK or with a null string; both
    // give an empty name.
    std::string out = hr == S_OK && s != nullptr ? utf8(std::wstring_view(s, SysStringLen(s))) : "";
    SysFreeString(s);
    return out;
}

std::vector<std::string> Win32WindowDriver::readingOrder(std::string_view container) const {
    IAccessible* parent = clientObject(container.empty() ? form_->window() : control(container));
    std::vector<std::string> names;
    if (parent == nullptr) return names;
    LONG count = 0;
    parent->get_accChildCount(&count);
    // A negative count would turn into a huge size, so it is taken as 0. The elements start
    // zeroed, as empty variants.
    std::vector<VARIANT> children(static_cast<std::size_t>(std::max<LONG>(count, 0)));
    LONG got = 0;
    AccessibleChildren(parent, 0, count, children.data(), &got);
    // Goes by the number filled in, which can be smaller than the count asked for.
    for (LONG k = 0; k < got; ++k) {
        VARIANT& v = children[static_cast<std::size_t>(k)];
        HWND w = nullptr;
        IAccessible* child = nullptr;
        // A child given as a plain number has no object of its own, hence no window, and is listed
        // as "?", so the order still shows its place.
        if (v.vt == VT_DISPATCH && v.pdispVal != nullptr &&
            SUCCEEDED(v.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child)))) {
            WindowFromAccessibleObject(child, &w);
            child->Release();
        }
        // Releases the reference the array holds; the one from QueryInterface was released
        // separately above.
        VariantClear(&v);
        names.push_back(w != nullptr ? nameOf(w) : "?");
    }
    parent->Release();
    return names;
}

void Win32WindowDriver::selectByAccessibilityAction(std::string_view name) {
    HWND button = control(name);
    // BM_CLICK makes the button act as if clicked, without moving the pointer or needing the
    // foreground.
    messagesAfter([&] { SendMessageW(button, BM_CLICK, 0, 0); });
}

// As code selects one button of a group: the one selected before is cleared, then this one
// checked.
void Win32WindowDriver::selectByCode(std::string_view name) {
    HWND target = control(name);
    messagesAfter([&] {
        for (const ControlRecord& r : layoutTable()) {
            HWND other = form_->control(r.name);
            // Buttons with the same parent window form a group. BM_SETCHECK changes just the
            // button it is sent to, so the one checked before has to be cleared here.
            if (r.kind == ControlKind::OptionButton && other != target && GetParent(other) == GetParent(target) &&
                SendMessageW(other, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
        SendMessageW(target, BM_SETCHECK, BST_CHECKED, 0);
    });
}

namespace {

// What the events heard while toldWhile listens make a screen reader read out: the name of the
// object of each live-region change, and of each name change of the control with the focus.
std::string& toldSoFar() {
    thread_local std::string said;
    return said;
}

void CALLBACK hearTold(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    constexpr DWORD liveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED, of Windows 8
    // The hook covers a whole range of events, and the others in it are dropped here. The focus is
    // the one at delivery, which can be later than the event.
    if (event != liveRegionChanged && !(event == EVENT_OBJECT_NAMECHANGE && hwnd == GetFocus())) return;
    IAccessible* a = nullptr;
    VARIANT v;
    VariantInit(&v);
    // Also fills v with the child the event is about, which get_accName then needs. An object that
    // is already gone is skipped.
    if (AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &a, &v) != S_OK) return;
    BSTR s = nullptr;
    const HRESULT hr = a->get_accName(v, &s);
    a->Release();
    if (hr == S_OK && s != nullptr) {
        // Two names heard in turn, "A" and "B", read "A. B".
        if (!toldSoFar().empty()) toldSoFar() += ". ";
        toldSoFar() += utf8(std::wstring_view(s, SysStringLen(s)));
    }
    SysFreeString(s);
}

}  // namespace

std::string Win32WindowDriver::toldWhile(const std::function<void()>& action) {
    toldSoFar().clear();
    // Out of context, the events are delivered to the thread that set the hook, while it handles
    // messages. That is why the text can be kept per thread and needs no lock.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, 0x8019, nullptr, &hearTold,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    EXPECT_NE(hook, nullptr);
    action();
    // Must come before the unhooking: events still waiting would otherwise be lost.
    form_->pump();
    if (hook != nullptr) UnhookWinEvent(hook);
    return std::exchange(toldSoFar(), std::string());
}

void Win32WindowDriver::focus(std::string_view name) {
    HWND c = control(name);
    messagesAfter([&] { SetFocus(c); });
}

HWND Win32WindowDriver::control(std::string_view name) const {
    // An unknown name fails the test but does not stop it; the caller goes on with a null handle.
    HWND c = form_->control(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Nearly every action of the driver goes through here. The pump runs while the catcher lives, so
// boxes raised by posted messages are caught too. Called inside another messagesAfter, it returns
// what the outer one has caught so far as well.
std::string Win32WindowDriver::messagesAfter(const std::function<void()>& action) {
    const MessageBoxCatcher catcher;
    action();
    form_->pump();
    // A box owned by the form's window keeps that window disabled while it is open; one with
    // another owner, or none, fails the test.
    for (const HWND owner : MessageBoxCatcher::owners()) EXPECT_EQ(owner, form_->window());
    return MessageBoxCatcher::caught();
}

std::string Win32WindowDriver::nameOf(HWND w) const {
    for (const ControlRecord& r : layoutTable()) {
        if (form_->control(r.name) == w) return std::string(r.name);
    }
    return "?";
}

void Win32WindowDriver::send(std::vector<INPUT> in) {
    // A smaller number means that the system did not accept some of the events.
    EXPECT_EQ(SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)), in.size());
    form_->pump();
}

void Win32WindowDriver::mouseClick(std::string_view name) {
    HWND c = control(name);
    RECT r;
    GetWindowRect(c, &r);
    // The style bits mean a radio button just for the Button class; in another class the same bits
    // mean something else, so the class is checked too.
    const bool option = (GetWindowLongPtrW(c, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON && className(c) == L"Button";
    // An option button is clicked 7 pixels from its left edge, other controls in the middle: for
    // one from x = 100 to 300, that is 107 against 200.
    SetCursorPos(option ? r.left + 7 : (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // The events carry no position, so they happen where the pointer is and SetCursorPos must come
    // first.
    INPUT in[2] = {};
    in[0].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1] = in[0];
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    EXPECT_EQ(SendInput(2, in, sizeof(INPUT)), 2U);
    form_->pump();
}

// Tests written against WindowDriver alone get the Win32 driver through this.
std::unique_ptr<WindowDriver> WindowDriver::start() { return std::make_unique<Win32WindowDriver>(); }
std::string_view WindowDriver::toolkit() { return "Win32"; }

}  // namespace tirval::testing
