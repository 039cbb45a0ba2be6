// SPDX-License-Identifier: MIT
// The Win32 window driven for the tests both front ends share: the mouse and the keys through the
// system's input queue (SendInput), the clipboard and Ctrl+V, BM_CLICK as accessibility tools send
// it and BM_SETCHECK from code; message boxes read and closed as they come up.
#include "window_driver.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

#include "clipboard.h"
#include "window_fixture.h"

namespace tirval::testing {
namespace {

// Drives a live form on the calling thread, either by input records queued with SendInput or by
// messages posted or sent to its controls. Controls are found by name, and the form is pumped
// after the input so that its handlers have run before a call returns. Where a message box may
// come up, a MessageBoxCatcher lives across that pumping: its hook closes the box and gathers the
// text that the call then returns. Queued keys go to whatever has the focus, so the focus must be
// set before key(), typeAhead() or pasteBy().
INPUT keyInput(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    // These keys share scan codes with the numeric keypad, and the flag tells the two apart.
    // Without it Shift+Right or Shift+Insert could be taken for a keypad key, whose meaning
    // changes with Shift and Num Lock.
    const bool extended = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_INSERT || vk == VK_HOME ||
                          vk == VK_DELETE;
    in.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return in;
}

class Win32Window final : public WindowDriver {
public:
    Win32Window() {
        form_ = std::make_unique<Form>(mainForm(), layoutTable());
        EXPECT_NE(form_->window(), nullptr);
        bound_ = std::make_unique<CountingWindow>(*form_, runs_);
        // The handlers are bound to the counting wrapper, not to the form itself, and before the
        // window is first shown.
        bindMainWindow(*bound_);
        form_->show(SW_SHOWNORMAL);
        // SendInput reaches the foreground window only, so the form has to be in front before any
        // key is sent.
        SetForegroundWindow(form_->window());
        form_->pump();
    }
    // The form is gone when the clipboard is rewritten, hence the null window in that call.
    ~Win32Window() override {
        form_.reset();
        putOnClipboard(nullptr, L"");
    }
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    std::string click(std::string_view name) override {
        // The catcher must exist before the click: a message box runs its own message loop inside
        // the pumping, and the call comes back only once the hook has posted IDOK to it.
        MessageBoxCatcher catcher;
        mouseClick(name);
        return MessageBoxCatcher::caught();
    }

    void type(std::string_view name, std::string_view text) override {
        MessageBoxCatcher catcher;
        mouseClick(name);
        HWND box = h(name);
        // Selects the whole text, so the first character posted below replaces it. The characters
        // go straight to the box and do not depend on the keyboard layout.
        SendMessageW(box, EM_SETSEL, 0, -1);
        // With no characters to come nothing would replace the selection, so it is deleted
        // explicitly.
        if (text.empty()) SendMessageW(box, WM_CLEAR, 0, 0);
        for (const wchar_t ch : wide(text)) PostMessageW(box, WM_CHAR, ch, 1);
        form_->pump();
    }

    std::string paste(std::string_view name, std::string_view text) override {
        EXPECT_TRUE(putOnClipboard(form_->window(), wide(text)));
        mouseClick(name);
        SendMessageW(h(name), EM_SETSEL, 0, -1);
        // Created after the click and the selection, so the text returned belongs to the paste
        // alone.
        MessageBoxCatcher catcher;
        // Ctrl goes down first and comes up last, so V is pressed and released while it is held.
        // One SendInput call keeps other input from getting in between.
        send({keyInput(VK_CONTROL, false), keyInput('V', false), keyInput('V', true), keyInput(VK_CONTROL, true)});
        return MessageBoxCatcher::caught();
    }

    // Unlike paste(), this neither moves the focus nor selects anything: the text goes in at the
    // caret, or over the selection, that an earlier call such as placeCaret() left.
    std::string pasteBy(PasteRoute route, std::string_view text) override {
        EXPECT_TRUE(putOnClipboard(form_->window(), wide(text)));
        MessageBoxCatcher catcher;
        switch (route) {
            case PasteRoute::CtrlV:
                send({keyInput(VK_CONTROL, false), keyInput('V', false), keyInput('V', true), keyInput(VK_CONTROL, true)});
                break;
            case PasteRoute::ShiftInsert:
                send({keyInput(VK_SHIFT, false), keyInput(VK_INSERT, false), keyInput(VK_INSERT, true),
                      keyInput(VK_SHIFT, true)});
                break;
            case PasteRoute::ContextMenu:  // what the box's context menu sends
                SendMessageW(GetFocus(), WM_PASTE, 0, 0);
                form_->pump();
                break;
        }
        return MessageBoxCatcher::caught();
    }

    std::string typeAhead(std::string_view text) override {
        MessageBoxCatcher catcher;
        // Read once, so every character goes to this control even if handling an earlier one moves
        // the focus.
        HWND target = GetFocus();
        for (const wchar_t ch : wide(text)) PostMessageW(target, WM_CHAR, ch, 1);
        form_->pump();
        return MessageBoxCatcher::caught();
    }

    // Works by keystrokes from the start of the line. With at = 2 and length = 3, Home goes to 0,
    // two Rights go to 2, and three Shift+Rights select 2 to 5, leaving the caret at the end of
    // the selection.
    void placeCaret(std::string_view name, int at, int length) override {
        SetFocus(h(name));
        form_->pump();
        send({keyInput(VK_HOME, false), keyInput(VK_HOME, true)});
        for (int i = 0; i < at; ++i) send({keyInput(VK_RIGHT, false), keyInput(VK_RIGHT, true)});
        for (int i = 0; i < length; ++i) {
            send({keyInput(VK_SHIFT, false), keyInput(VK_RIGHT, false), keyInput(VK_RIGHT, true), keyInput(VK_SHIFT, true)});
        }
    }

    [[nodiscard]] std::pair<int, int> selection(std::string_view name) const override {
        DWORD from = 0, to = 0;
        // The pointers receive full 32-bit positions, while the message's return value has only 16
        // bits for each. Equal positions mean a caret with nothing selected.
        SendMessageW(h(name), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        return {static_cast<int>(from), static_cast<int>(to)};
    }

    std::string key(Key k) override {
        MessageBoxCatcher catcher;
        const WORD vk = virtualKey(k);
        // Shift+Tab has the same virtual key as Tab, so only the Shift around it makes the
        // difference.
        if (k == Key::ShiftTab) {
            send({keyInput(VK_SHIFT, false), keyInput(vk, false), keyInput(vk, true), keyInput(VK_SHIFT, true)});
        } else {
            send({keyInput(vk, false), keyInput(vk, true)});
        }
        return MessageBoxCatcher::caught();
    }

    std::string press() override {
        MessageBoxCatcher catcher;
        mouseClick("Command1");
        // The owner is checked only when some text was caught. A box owned by the form keeps it
        // disabled while the box is open.
        if (!MessageBoxCatcher::caught().empty()) {
            EXPECT_EQ(MessageBoxCatcher::owner(), form_->window());
        }
        return MessageBoxCatcher::caught();
    }

    [[nodiscard]] std::string focused() const override {
        HWND f = GetFocus();
        // Without this return a null focus would match any record whose control lookup gave null.
        if (f == nullptr) return "";
        for (const ControlRecord& r : layoutTable()) {
            if (form_->control(r.name) == f) return std::string(r.name);
        }
        return "";
    }
    // IsWindowVisible also looks at the parents, so a control in a hidden frame counts as not
    // shown.
    [[nodiscard]] bool shown(std::string_view name) const override { return IsWindowVisible(h(name)) != FALSE; }
    [[nodiscard]] std::string text(std::string_view name) const override { return utf8(windowText(h(name))); }
    [[nodiscard]] std::string selectedText(std::string_view name) const override {
        DWORD from = 0, to = 0;
        SendMessageW(h(name), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        const std::wstring all = windowText(h(name));
        // Keeps substr from throwing and the subtraction from wrapping. For the text "12,5" and a
        // selection from 1 to 3 the result is "2,".
        if (from > to || to > all.size()) return "(selection outside the text)";
        return utf8(std::wstring_view(all).substr(from, to - from));
    }
    [[nodiscard]] bool selected(std::string_view name) const override {
        return SendMessageW(h(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    [[nodiscard]] std::string spokenName(std::string_view name) const override {
        IAccessible* a = clientObject(h(name));
        if (a == nullptr) return "(no object)";
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR s = nullptr;
        const HRESULT hr = a->get_accName(self, &s);
        a->Release();
        // A control without a name answers S_FALSE, which SUCCEEDED would accept, so the test is
        // for S_OK. A nameless control gives "", a missing object "(no object)".
        std::string out = hr == S_OK && s != nullptr ? utf8(std::wstring_view(s, SysStringLen(s))) : "";
        SysFreeString(s);
        return out;
    }
    [[nodiscard]] std::vector<std::string> readingOrder(std::string_view container) const override {
        // An empty container name stands for the form itself.
        IAccessible* parent = clientObject(container.empty() ? form_->window() : h(container));
        std::vector<std::string> names;
        if (parent == nullptr) return names;
        LONG count = 0;
        parent->get_accChildCount(&count);
        std::vector<VARIANT> children(static_cast<std::size_t>(std::max<LONG>(count, 0)));
        LONG got = 0;
        // Fewer children may be filled in than were counted, so the loop runs to got. The order of
        // the result is the order given here.
        AccessibleChildren(parent, 0, count, children.data(), &got);
        for (LONG k = 0; k < got; ++k) {
            VARIANT& v = children[static_cast<std::size_t>(k)];
            HWND w = nullptr;
            IAccessible* child = nullptr;
            // A child given as a plain number instead of an object has no window to look up and is
            // listed as "?".
            if (v.vt == VT_DISPATCH && v.pdispVal != nullptr &&
                SUCCEEDED(v.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child)))) {
                WindowFromAccessibleObject(child, &w);
                child->Release();
            }
            // Drops the reference held by the variant; the one from QueryInterface was released
            // separately above.
            VariantClear(&v);
            names.push_back(w != nullptr ? nameOf(w) : "?");
        }
        parent->Release();
        return names;
    }

    void selectByAccessibilityAction(std::string_view name) override {
        MessageBoxCatcher catcher;
        // The button acts out the press and release itself, so neither the cursor nor the input
        // queue takes part.
        SendMessageW(h(name), BM_CLICK, 0, 0);
        form_->pump();
    }
    // As code selects one button of a group: the one selected before is cleared, then this one
    // checked.
    void selectByCode(std::string_view name) override {
        MessageBoxCatcher catcher;
        HWND target = h(name);
        for (const ControlRecord& r : layoutTable()) {
            HWND other = form_->control(r.name);
            // BM_SETCHECK does not clear the other buttons of the group as a real click does. The
            // group is taken to be the option buttons with the same parent.
            if (r.kind == ControlKind::OptionButton && other != target && GetParent(other) == GetParent(target) &&
                SendMessageW(other, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
        SendMessageW(target, BM_SETCHECK, BST_CHECKED, 0);
        form_->pump();
    }
    void focus(std::string_view name) override {
        // SetFocus runs the focus handlers at once, before pump(), so the catcher has to be in
        // place already.
        MessageBoxCatcher catcher;
        SetFocus(h(name));
        form_->pump();
    }

private:
    static WORD virtualKey(Key k) {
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
        // Reached only by a value outside the cases above.
        return 0;
    }

    // The window's client object, as a screen reader gets it; null when there is none.
    static IAccessible* clientObject(HWND hwnd) {
        // A non-null result carries a reference that the caller must release.
        IAccessible* a = nullptr;
        if (AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&a)) != S_OK) {
            return nullptr;
        }
        return a;
    }

    // The name of the control whose window this is, or "?".
    std::string nameOf(HWND w) const {
        for (const ControlRecord& r : layoutTable()) {
            if (form_->control(r.name) == w) return std::string(r.name);
        }
        return "?";
    }

    HWND h(std::string_view name) const {
        HWND c = form_->control(name);
        // Records the failure but does not stop the test, so callers go on with a null handle.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    void send(std::vector<INPUT> in) {
        // SendInput returns how many events it inserted; a smaller number means that input was
        // blocked.
        EXPECT_EQ(SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)), in.size());
        form_->pump();
    }

    // A press and release of the left mouse button where a person aims: on an option button its
    // mark at the left, elsewhere the middle of the control.
    void mouseClick(std::string_view name) {
        HWND c = h(name);
        RECT r;
        GetWindowRect(c, &r);
        // The low style bits mean something else in other window classes, so the class name is
        // checked as well.
        const bool option = (GetWindowLongPtrW(c, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
                            std::wstring_view(className(c)) == L"Button";
        // Both calls use screen coordinates. For a control from 100 to 300 across and 40 to 60
        // down, an option button is clicked at (107, 50), anything else at (200, 50).
        SetCursorPos(option ? r.left + 7 : (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        INPUT in[2] = {};
        in[0].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1] = in[0];
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        EXPECT_EQ(SendInput(2, in, sizeof(INPUT)), 2U);
        form_->pump();
    }

    static std::wstring className(HWND c) {
        wchar_t cls[32] = {};
        GetClassNameW(c, cls, 32);
        return cls;
    }

    std::unique_ptr<Form> form_;
    std::unique_ptr<CountingWindow> bound_;
};

}  // namespace

// The window is already shown when the driver is returned, and it lasts as long as the driver.
std::unique_ptr<WindowDriver> WindowDriver::start() { return std::make_unique<Win32Window>(); }
std::string_view WindowDriver::toolkit() { return "Win32"; }

}  // namespace tirval::testing
