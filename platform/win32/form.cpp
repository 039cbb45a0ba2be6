// SPDX-License-Identifier: MIT
#include "platform/win32/form.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/win32/accessibility.h"
#include "platform/win32/dpi.h"
#include "platform/win32/length_limit.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/option_keys.h"
#include "platform/win32/utf16.h"
#include "platform/win32/control_state.h"

namespace tirval::win32 {
namespace {

using win32::checked;
using win32::dpiOfWindow;
using win32::placeOf;
using win32::pixels;
using win32::utf8;
using win32::wide;
using win32::windowRectFor;

constexpr int firstControlId = 100;  // clear of IDOK and IDCANCEL, which the window ignores
constexpr wchar_t windowClass[] = L"TirvalForm";

int systemColourIndex(SystemColour c, int standard) {
    switch (c) {
        case SystemColour::ButtonFace: return COLOR_BTNFACE;
        case SystemColour::ActiveCaption: return COLOR_ACTIVECAPTION;
        case SystemColour::Standard: break;
    }
    return standard;
}

bool isRadio(const ControlRecord& r) { return r.kind == ControlKind::OptionButton; }

constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The windows of this thread, in which a control's procedure finds its own by the control's
// identifier: a pointer kept in each control would be one more call to the server per control.
std::vector<Form*>& liveForms() {
    thread_local std::vector<Form*> forms;
    return forms;
}

}  // namespace

Form::Form(const FormRecord& form, std::span<const ControlRecord> controls)
    : title_(wide(form.title)),
      clientWidth_(form.clientWidth),
      clientHeight_(form.clientHeight),
      model_(controls),
      windows_(controls.size(), nullptr),
      screenReaders_(static_cast<const win32::AccessibleSource*>(this), controls.size()) {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &Form::windowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = windowClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    liveForms().push_back(this);
    controls_.reserve(controls.size());
    for (const ControlRecord& r : controls) controls_.push_back(Control{r, nullptr, {}, {}, nullptr, false, L'\0'});

    // Sized at the system DPI first; once the window exists it takes its monitor's.
    dpi_ = dpiOfWindow(nullptr);
    const RECT rc = windowRectFor(pixels(clientWidth_, dpi_), pixels(clientHeight_, dpi_), windowStyle, dpi_);
    window_ = CreateWindowExW(0, windowClass, title_.c_str(), windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) return;
    SetWindowTextW(window_, title_.c_str());

    // Each control is made at its place, in its font, for the window's DPI, and a new child
    // window goes below its siblings, so that the model's order leaves the smaller stack number
    // above: under Wine every later move or restack is another call to the server, per control.
    dpi_ = dpiOfWindow(window_);
    for (const std::size_t i : model_.buildOrder()) {
        Control& c = controls_[i];
        create(c, firstControlId + static_cast<int>(i), model_.startsGroup(i));
        windows_[i] = c.hwnd;
        if (c.hwnd == nullptr) continue;
        // The controls that need one get a procedure of the window's in front of their class's:
        // replaced, not subclassed through comctl32, which under Wine keeps the chain in a window
        // property that every message through the control reads from the server.
        if (ownProcedure(c)) {
            c.wasChecked = isRadio(c.record) && checked(c.hwnd);
            c.original = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(c.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form::controlProc)));
        }
    }

    if (const std::optional<std::size_t> first = model_.firstFocus(win32::WindowState(windows_))) {
        lastFocus_ = windows_[*first];
    }
    // The names the boxes start with, against which a switch tells screen readers of a new one.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].record.kind == ControlKind::TextBox) {
            screenReaders_.startWithName(i, wide(model_.spokenName(i, win32::WindowState(windows_)).value_or("")));
        }
    }
}

Form::~Form() {
    screenReaders_.formGoes();
    if (window_ != nullptr && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    std::erase(liveForms(), this);  // once its controls' last messages have come
}

ControlClass controlClassOf(const ControlRecord& r, bool startsGroup) {
    const wchar_t* cls = L"STATIC";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (r.kind) {
        case ControlKind::Label:
            style |= SS_NOPREFIX | WS_GROUP;
            switch (r.alignment) {
                case Alignment::Right: style |= SS_RIGHT; break;
                case Alignment::Centre: style |= SS_CENTER; break;
                case Alignment::Left: style |= r.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP; break;
            }
            break;
        case ControlKind::TextBox:
            cls = L"EDIT";
            style |= ES_LEFT | ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP;
            exStyle = r.border ? WS_EX_CLIENTEDGE : 0;
            break;
        case ControlKind::Frame:
            cls = L"BUTTON";
            style |= BS_GROUPBOX | WS_GROUP;
            exStyle = WS_EX_CONTROLPARENT;  // the dialog manager looks inside for focus
            break;
        case ControlKind::OptionButton:
            cls = L"BUTTON";
            style |= BS_AUTORADIOBUTTON | (r.selected ? WS_TABSTOP : 0);
            break;
        case ControlKind::PushButton:
            cls = L"BUTTON";
            style |= BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP;
            break;
    }
    if (startsGroup) style |= WS_GROUP;
    if (r.visible) style |= WS_VISIBLE;
    return {cls, style, exStyle};
}

LOGFONTW fontOf(const ControlRecord& r, UINT dpi) {
    const long hundredths = static_cast<long>(r.points * 100.0 + 0.5);
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(static_cast<int>(hundredths), static_cast<int>(dpi), 7200);
    lf.lfWeight = r.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = RUSSIAN_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring face = wide(fontFace);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    return lf;
}

void Form::create(Control& c, int id, bool groupStart) {
    const ControlRecord& r = c.record;
    HWND parent = window_;
    if (!r.container.empty()) {
        const Control* frame = find(r.container);
        if (frame == nullptr || frame->hwnd == nullptr) return;
        parent = frame->hwnd;
    }
    const win32::ControlClass cls = win32::controlClassOf(r, groupStart);
    const std::wstring caption = wide(r.caption);
    const RECT place = placeOf(r, dpi_);
    c.hwnd = CreateWindowExW(cls.exStyle, cls.name, caption.c_str(), cls.style, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (c.hwnd == nullptr) return;
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(r)), FALSE);  // not shown yet
    switch (r.kind) {
        case ControlKind::TextBox: win32::limitLength(c.hwnd); break;
        case ControlKind::OptionButton:
            if (r.selected) SendMessageW(c.hwnd, BM_SETCHECK, BST_CHECKED, 0);
            break;
        default: break;
    }
}

// Places every control and sets its font for the given DPI: twips become pixels at dpi/1440
// each, and points at dpi/72; the edges are scaled, so controls that touch keep touching.
void Form::applyDpi(UINT dpi) {
    dpi_ = dpi;
    // The old fonts go once every control has its new one.
    std::map<long, OwnedFont> old;
    std::swap(old, fonts_);
    for (Control& c : controls_) {
        if (c.hwnd == nullptr) continue;
        const RECT place = placeOf(c.record, dpi);
        SetWindowPos(c.hwnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(c.record)), TRUE);
    }
}

// Takes the DPI of the window's monitor, when it is new: the controls and fonts scaled to it and
// the window sized for it, its top-left corner where it was.
void Form::rescale() {
    const UINT dpi = dpiSource_(window_);
    if (dpi == 0 || dpi == dpi_) return;
    applyDpi(dpi);
    loadIcons();
    const RECT rc = windowRectFor(pixels(clientWidth_, dpi), pixels(clientHeight_, dpi), windowStyle, dpi);
    SetWindowPos(window_, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void Form::setDpiSource(std::function<UINT(HWND)> source) { dpiSource_ = std::move(source); }

HFONT Form::fontFor(const ControlRecord& r) {
    const long hundredths = static_cast<long>(r.points * 100.0 + 0.5);
    const long key = r.bold ? -hundredths : hundredths;
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const LOGFONTW lf = win32::fontOf(r, dpi_);
    HFONT font = CreateFontIndirectW(&lf);
    fonts_.emplace(key, OwnedFont(font));
    return font;
}

void Form::setIcons(std::function<HICON(int metric, UINT dpi)> load) {
    loadIcon_ = std::move(load);
    loadIcons();
}

// The icons at the window's DPI; the ones they replace are destroyed once the window no longer
// shows them.
void Form::loadIcons() {
    if (!loadIcon_) return;
    OwnedIcon large(loadIcon_(SM_CXICON, dpi_));
    OwnedIcon small(loadIcon_(SM_CXSMICON, dpi_));
    if (large) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.get()));
    if (small) SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    if (large) largeIcon_ = std::move(large);
    if (small) smallIcon_ = std::move(small);
}

void Form::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    if (lastFocus_ != nullptr) SetFocus(lastFocus_);
}

HWND Form::control(std::string_view name) const {
    const Control* c = find(name);
    return c == nullptr ? nullptr : c->hwnd;
}

const Form::Control* Form::find(std::string_view name) const {
    const std::optional<std::size_t> i = model_.indexOf(name);
    return i ? &controls_[*i] : nullptr;
}

Status Form::find(std::string_view name, ControlOperation operation, std::size_t& control) const {
    if (const Status st = model_.find(name, operation, control); st < 0) return st;
    return controls_[control].hwnd == nullptr ? statusNoSuchControl : statusOk;
}

std::optional<std::size_t> Form::indexOf(HWND hwnd) const {
    // The identifier picks the record, and the record's own window confirms it: no question to
    // the window tree, which under Wine is a call to the server on every message.
    if (hwnd == nullptr) return std::nullopt;
    const INT_PTR id = GetDlgCtrlID(hwnd) - firstControlId;
    if (id < 0 || static_cast<std::size_t>(id) >= controls_.size()) return std::nullopt;
    const auto i = static_cast<std::size_t>(id);
    if (controls_[i].hwnd != hwnd) return std::nullopt;
    return i;
}

const Form::Control* Form::find(HWND hwnd) const {
    const std::optional<std::size_t> i = indexOf(hwnd);
    return i ? &controls_[*i] : nullptr;
}

// Runs the handler of an option button whose selection is new. Whatever checks an auto radio
// button, a click, a key, an accessibility action or a message from code, ends in a BM_SETCHECK
// sent to it, which clears the others of its group before it returns; the button's procedure
// looks after that message, after BM_CLICK, and the window after BN_CLICKED. The state the
// handlers last saw makes it once per change.
void Form::noticeSelection(std::size_t index) {
    Control& c = controls_[index];
    const bool now = checked(c.hwnd);
    if (now == c.wasChecked) return;
    c.wasChecked = now;
    if (now && c.onSelected) {
        const std::function<void()> handler = c.onSelected;
        runSelectionHandler(handler);
    }
}

// A box a switch renamed is told of its new name at once (EVENT_OBJECT_NAMECHANGE, rename), which
// a screen reader reads out for the box it is in; once the switch is over, each other renamed box
// that is shown is told as a live region, which a reader reads out wherever the focus is: after
// the option button that made the switch, whose own events came first.
void Form::runSelectionHandler(const std::function<void()>& handler) {
    screenReaders_.beginSwitch();
    handler();
    std::vector<std::size_t> renamed = screenReaders_.endSwitch();
    // In reading order, each once.
    std::sort(renamed.begin(), renamed.end(),
              [this](std::size_t a, std::size_t b) { return model_.readingPlace(a) < model_.readingPlace(b); });
    renamed.erase(std::unique(renamed.begin(), renamed.end()), renamed.end());
    const HWND focus = GetFocus();
    for (const std::size_t box : renamed) {
        Control& c = controls_[box];
        if (c.hwnd == focus || !IsWindowVisible(c.hwnd)) continue;
        screenReaders_.markLive(box, c.hwnd);
        win32::liveRegionChanged(c.hwnd);
    }
}

// Tab and the arrows without Ctrl or Alt move the focus as the form model says; every other
// message goes to the dialog manager. The key is looked at first: under Wine each question about
// the keyboard's state or the focus is a call to the server, which a typed character needs none of.
bool Form::preTranslate(MSG& msg) {
    if (window_ == nullptr || (msg.hwnd != window_ && !IsChild(window_, msg.hwnd))) return false;
    if (msg.message == WM_KEYDOWN) {
        const std::optional<ArrowKey> arrow = win32::arrowOf(msg.wParam);
        if ((msg.wParam == VK_TAB || arrow) && (GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
            (GetKeyState(VK_MENU) & 0x8000) == 0) {
            const std::optional<std::size_t> focus = indexOf(GetFocus());
            if (msg.wParam == VK_TAB) {
                win32::moveTab(model_, windows_, focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
                return true;
            }
            if (focus && win32::moveAmongOptions(model_, windows_, *focus, *arrow)) return true;
        }
    }
    return IsDialogMessageW(window_, &msg) != FALSE;
}

int Form::run() { return run(&win32::nextMessage); }

// A WM_QUIT ends the program as a closed window does, with 0, whatever code it carries: another
// program may post one with any code, and the exit status says only whether the program ran.
int Form::run(const win32::MessageSource& next) {
    quitOnClose_ = true;
    bool quit = false;
    const int status = win32::runMessages(
        [&next, &quit](MSG& msg) {
            const BOOL got = next(msg);
            quit = got == 0;
            return got;
        },
        [this](MSG& msg) {
            if (!preTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        });
    return quit ? 0 : status;
}

void Form::pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!preTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void Form::onClick(std::string_view name, std::function<void()> handler) {
    std::size_t i = 0;
    if (model_.find(name, ControlOperation::OnClick, i) == statusOk) controls_[i].onClick = std::move(handler);
}

void Form::onSelected(std::string_view name, std::function<void()> handler) {
    std::size_t i = 0;
    if (model_.find(name, ControlOperation::OnSelected, i) == statusOk) controls_[i].onSelected = std::move(handler);
}

void Form::showMessage(std::string_view text) {
    MessageBoxW(window_, wide(text).c_str(), title_.c_str(), MB_OK | MB_ICONWARNING);
}

void Form::onTextTooLong(std::function<void(std::string_view box)> handler) { tooLong_ = std::move(handler); }

void Form::textTooLong(std::string_view name) {
    if (tooLong_) {
        const auto handler = tooLong_;
        handler(name);
    }
}

void Form::focusBox(std::string_view name) {
    std::size_t i = 0;
    if (find(name, ControlOperation::Text, i) < 0 || !IsWindowVisible(controls_[i].hwnd)) return;
    SetFocus(controls_[i].hwnd);
    SendMessageW(controls_[i].hwnd, EM_SETSEL, 0, -1);
}

void Form::announce(std::string_view name) {
    std::size_t i = 0;
    if (find(name, ControlOperation::Text, i) < 0 || !IsWindowVisible(controls_[i].hwnd)) return;
    announce(i);
}

Status Form::optionValue(std::string_view name, std::int16_t& value) {
    std::size_t i = 0;
    if (const Status st = find(name, ControlOperation::OptionValue, i); st < 0) return st;
    value = checked(controls_[i].hwnd) ? optionSelected : 0;
    return statusOk;
}

Status Form::text(std::string_view name, std::string& out) {
    std::size_t i = 0;
    if (const Status st = find(name, ControlOperation::Text, i); st < 0) return st;
    HWND box = controls_[i].hwnd;
    std::wstring w(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    w.resize(static_cast<std::size_t>(GetWindowTextW(box, w.data(), static_cast<int>(w.size()))));
    out = utf8(w);
    return statusOk;
}

Status Form::putText(std::string_view name, std::string_view text) {
    std::size_t i = 0;
    if (const Status st = find(name, ControlOperation::PutText, i); st < 0) return st;
    SetWindowTextW(controls_[i].hwnd, wide(text).c_str());
    // Painted now, before the button whose click wrote it repaints itself: under Wine a box
    // painted after a themed button has its text put on the screen in a second flush of the
    // window's pixels, a wake-up of the thread later; painted first, both go in one.
    UpdateWindow(controls_[i].hwnd);
    return statusOk;
}

Status Form::putVisible(std::string_view name, bool visible) {
    std::size_t i = 0;
    if (const Status st = find(name, ControlOperation::PutVisible, i); st < 0) return st;
    ShowWindow(controls_[i].hwnd, visible ? SW_SHOWNA : SW_HIDE);
    if (const std::optional<std::size_t> box = model_.indexOf(controls_[i].record.captionOf)) rename(*box);
    if (controls_[i].record.kind == ControlKind::TextBox) rename(i);
    return statusOk;
}

// Messages that the frames pass on to the window, since their controls report to them.
bool Form::handleShared(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND: {
            result = 0;
            const int id = LOWORD(wParam);
            if (id == IDOK || id == IDCANCEL) return true;  // Enter and Escape press nothing
            const std::optional<std::size_t> index = indexOf(reinterpret_cast<HWND>(lParam));
            const Control* c = index ? &controls_[*index] : nullptr;
            if (c != nullptr && HIWORD(wParam) == EN_MAXTEXT) {  // a key typed into a full box
                textTooLong(c->record.name);
                return true;
            }
            if (c != nullptr && HIWORD(wParam) == BN_CLICKED && isRadio(c->record)) {
                noticeSelection(*index);
                return true;
            }
            if (c == nullptr || HIWORD(wParam) != BN_CLICKED || !c->onClick) return false;
            const std::function<void()> handler = c->onClick;
            handler();
            return true;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        case WM_CTLCOLOREDIT: {
            const Control* c = find(reinterpret_cast<HWND>(lParam));
            if (c == nullptr) return false;
            HDC dc = reinterpret_cast<HDC>(wParam);
            const int back = systemColourIndex(c->record.background, COLOR_WINDOW);
            SetTextColor(dc, GetSysColor(systemColourIndex(c->record.foreground, COLOR_WINDOWTEXT)));
            SetBkColor(dc, GetSysColor(back));
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(back));
            return true;
        }
        default: return false;
    }
}

LRESULT Form::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (handleShared(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_DPICHANGED:
            // Neither the DPI it carries nor its rectangle is read: any program may post or send
            // it with any values. The window asks for its own DPI instead.
            rescale();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND f = GetFocus(); f != nullptr && IsChild(window_, f)) lastFocus_ = f;
            } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
                SetFocus(lastFocus_);
            }
            return 0;
        case WM_SETFOCUS:
            if (lastFocus_ != nullptr && IsWindow(lastFocus_)) SetFocus(lastFocus_);
            return 0;
        case WM_GETOBJECT:
            if (const std::optional<LRESULT> object = answerGetObject(window_, wParam, lParam)) return *object;
            break;
        case WM_DESTROY:
            if (quitOnClose_) PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Form::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE || message == WM_CREATE) {
        // Once the window is made, another program's WM_NCCREATE or WM_CREATE, whose structure is
        // whatever it sent, is answered without being read.
        if (self != nullptr) return message == WM_NCCREATE ? TRUE : 0;
        if (message == WM_NCCREATE) {
            // The form being made is the one of this thread whose window is not made yet.
            auto* made = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            const std::vector<Form*>& forms = liveForms();
            if (std::find(forms.begin(), forms.end(), made) == forms.end() || made->window_ != nullptr) {
                return FALSE;
            }
            made->window_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
            self = made;
        }
    }
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

// Whether the control needs a procedure of its own: a frame passes its children's notifications
// on to the window and paints its inside, a text box keeps its length limit, an option button
// reports its selection, and a control with a name or a description of the window's own answers
// screen readers itself.
bool Form::ownProcedure(const Control& c) const {
    switch (c.record.kind) {
        case ControlKind::Frame:
        case ControlKind::TextBox:
        case ControlKind::OptionButton: return true;
        default: return annotated(c);
    }
}

LRESULT CALLBACK Form::controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    for (Form* form : liveForms()) {
        if (const std::optional<std::size_t> index = form->indexOf(hwnd)) {
            return form->handleControl(*index, message, wParam, lParam);
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A message to a control with a procedure of the window's: what the control's kind needs, then
// the class's own procedure.
LRESULT Form::handleControl(std::size_t index, UINT message, WPARAM wParam, LPARAM lParam) {
    Control& c = controls_[index];
    HWND hwnd = c.hwnd;
    const WNDPROC original = c.original;
    switch (message) {
        case WM_GETOBJECT:
            if (const std::optional<LRESULT> object = answerGetObject(hwnd, wParam, lParam)) return *object;
            break;
        // The control was made before this procedure was put in front of its class's: these come
        // only from another program, whose structure would make the control anew over its state.
        case WM_NCCREATE: return TRUE;
        case WM_CREATE: return 0;
        case WM_NCDESTROY:
            screenReaders_.forget(index, hwnd);
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
            return CallWindowProcW(original, hwnd, message, wParam, lParam);
        default: break;
    }
    switch (c.record.kind) {
        case ControlKind::Frame: {
            LRESULT result = 0;
            if (handleShared(message, wParam, lParam, result)) return result;
            if (message == WM_ERASEBKGND) {
                // A group box draws its border and caption only; the inside is the dialog background.
                RECT rc;
                GetClientRect(hwnd, &rc);
                FillRect(reinterpret_cast<HDC>(wParam), &rc, GetSysColorBrush(COLOR_BTNFACE));
                return 1;
            }
            break;
        }
        case ControlKind::TextBox: {
            LRESULT result = 0;
            bool refused = false;
            if (!win32::limitedEditMessage(hwnd, message, wParam, lParam, result, refused, c.heldHalf)) break;
            if (refused) textTooLong(c.record.name);
            return result;
        }
        case ControlKind::OptionButton:
            if (message == BM_SETCHECK || message == BM_CLICK) {
                const LRESULT result = CallWindowProcW(original, hwnd, message, wParam, lParam);
                noticeSelection(index);
                return result;
            }
            break;
        default: break;
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

// The answer to WM_GETOBJECT for the window or a control that has an object of its own, asked
// for its client object; nullopt for the system's answer.
std::optional<LRESULT> Form::answerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return std::nullopt;
    if (hwnd != window_) {
        const Control* c = find(hwnd);
        if (c == nullptr || !annotated(*c)) return std::nullopt;
    }
    return screenReaders_.answerGetObject(hwnd, wParam);
}

// Whether the control answers screen readers with a name, a description or children of the
// window's own: every box and frame, and a control with a description.
bool Form::annotated(const Control& c) const {
    return c.record.kind == ControlKind::TextBox || c.record.kind == ControlKind::Frame ||
           !c.record.description.empty() || !c.record.accessibleName.empty();
}

// A box and a frame are named as the form model says (a box by the caption shown beside it, by
// nothing while hidden; the banner by its address; a frame without a caption by its record);
// nullopt for the system's name, which for the other controls is their caption.
std::optional<std::wstring> Form::accessibleName(HWND control) const {
    const std::optional<std::size_t> i = indexOf(control);
    if (!i) return std::nullopt;
    const Control& c = controls_[*i];
    if (c.record.kind != ControlKind::TextBox && c.record.kind != ControlKind::Frame) return std::nullopt;
    if (const std::optional<std::string_view> name = model_.spokenName(*i, win32::WindowState(windows_))) return wide(*name);
    return screenReaders_.toldName(*i);
}

// The record's description (a grade's column heading); nullopt for the system's.
std::optional<std::wstring> Form::accessibleDescription(HWND control) const {
    const Control* c = find(control);
    if (c == nullptr || c->record.description.empty()) return std::nullopt;
    return wide(c->record.description);
}

// The child windows of a frame or of the window: those of its controls in the model's reading
// order, then any others in the system's order; nullopt for any other window.
std::optional<std::vector<HWND>> Form::accessibleChildren(HWND container) const {
    std::string_view name;
    if (container != window_) {
        const Control* frame = find(container);
        if (frame == nullptr || frame->record.kind != ControlKind::Frame) return std::nullopt;
        name = frame->record.name;
    }
    std::vector<HWND> list;
    for (const std::size_t i : model_.readingOrder(name)) {
        const HWND w = controls_[i].hwnd;
        if (w != nullptr && GetParent(w) == container) list.push_back(w);
    }
    for (HWND w = GetWindow(container, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (std::find(list.begin(), list.end(), w) == list.end()) list.push_back(w);
    }
    return list;
}

// Tells screen readers of the new name of a box whose caption or visibility changed, once per
// change of its name: a switch that hides one caption before it shows the other renames it once.
void Form::rename(std::size_t box) {
    Control& c = controls_[box];
    const std::optional<std::string_view> name = model_.spokenName(box, win32::WindowState(windows_));
    if (!name || c.hwnd == nullptr) return;
    screenReaders_.rename(box, c.hwnd, wide(*name));
}

// Tells screen readers that the program wrote the box: its value changed, and as a live region
// it is read out without the focus moving to it. The events are raised on every press; the mark,
// once, for a screen reader (ScreenReaderState::markLive).
void Form::announce(std::size_t box) {
    screenReaders_.markLive(box, controls_[box].hwnd);
    win32::announce(controls_[box].hwnd);
}

}  // namespace tirval::win32
