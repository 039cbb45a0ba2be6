#include "platform/win32/form.h"

#include "platform/win32/length_limit.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tirval {
namespace {

constexpr int firstControlId = 100;  // clear of IDOK and IDCANCEL, which the window ignores
constexpr UINT_PTR controlSubclass = 2;  // the frames' own subclass is 1

// The dynamic annotation service of oleacc, and the property that makes a control a live region.
constexpr GUID clsidAccPropServices{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID iidAccPropServices{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID liveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG livePolite = 1;
constexpr wchar_t windowClass[] = L"TirvalForm";
constexpr int twipsPerInch = 1440;

std::wstring wide(std::string_view s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::string utf8(std::wstring_view s) {
    if (s.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

// The per-monitor DPI functions of Windows 10, looked up at run time so that the program still
// starts, at the system DPI, where they are missing.
template <typename Fn>
Fn libraryFunction(HMODULE library, const char* name) {
    const FARPROC p = library != nullptr ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(p));
}

template <typename Fn>
Fn user32Function(const char* name) {
    return libraryFunction<Fn>(GetModuleHandleW(L"user32.dll"), name);
}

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
const Ole* ole() {
    static const Ole loaded = [] {
        Ole o;
        const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        o.coInitializeEx = libraryFunction<decltype(o.coInitializeEx)>(ole32, "CoInitializeEx");
        o.coUninitialize = libraryFunction<decltype(o.coUninitialize)>(ole32, "CoUninitialize");
        o.coCreateInstance = libraryFunction<decltype(o.coCreateInstance)>(ole32, "CoCreateInstance");
        o.createStdAccessibleObject =
            libraryFunction<decltype(o.createStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
        o.lresultFromObject = libraryFunction<decltype(o.lresultFromObject)>(oleacc, "LresultFromObject");
        o.accessibleObjectFromWindow =
            libraryFunction<decltype(o.accessibleObjectFromWindow)>(oleacc, "AccessibleObjectFromWindow");
        o.sysAllocStringLen = libraryFunction<decltype(o.sysAllocStringLen)>(oleaut32, "SysAllocStringLen");
        return o;
    }();
    return loaded.complete() ? &loaded : nullptr;
}

UINT dpiOfWindow(HWND hwnd) {
    static const auto getDpiForWindow = user32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (getDpiForWindow != nullptr && hwnd != nullptr) {
        if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

RECT windowRectFor(int clientWidth, int clientHeight, DWORD style, UINT dpi) {
    static const auto adjustForDpi =
        user32Function<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT rc{0, 0, clientWidth, clientHeight};
    if (adjustForDpi != nullptr) {
        adjustForDpi(&rc, style, FALSE, 0, dpi);
    } else {
        AdjustWindowRectEx(&rc, style, FALSE, 0);
    }
    return rc;
}

int pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), twipsPerInch); }

// A control's place in its container at the given DPI; the edges are scaled, so controls that
// touch keep touching.
RECT placeOf(const ControlRecord& r, UINT dpi) {
    return {pixels(r.left, dpi), pixels(r.top, dpi), pixels(r.left + r.width, dpi), pixels(r.top + r.height, dpi)};
}

int systemColourIndex(SystemColour c, int standard) {
    switch (c) {
        case SystemColour::ButtonFace: return COLOR_BTNFACE;
        case SystemColour::ActiveCaption: return COLOR_ACTIVECAPTION;
        case SystemColour::Standard: break;
    }
    return standard;
}

bool isRadio(const ControlRecord& r) { return r.kind == ControlKind::OptionButton; }

bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// What VariantInit does, without importing oleaut32 at start-up for it.
void clearVariant(VARIANT* v) { v->vt = VT_EMPTY; }

// The arrow a virtual key stands for, if any.
std::optional<ArrowKey> arrowOf(WPARAM key) {
    switch (key) {
        case VK_LEFT: return ArrowKey::Left;
        case VK_RIGHT: return ArrowKey::Right;
        case VK_UP: return ArrowKey::Up;
        case VK_DOWN: return ArrowKey::Down;
        default: return std::nullopt;
    }
}

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

}  // namespace

// The accessible object of a control that the system's own object describes all but fully: it
// answers as that object does, except for the name and the description, which come from the
// window's records while the window lives, and, for a frame, its children, which it lists in the
// order of the records (the order on screen) where the system's object lists them by stacking.
// The children are the system's objects of their windows.
class Form::Accessible final : public IAccessible, public IEnumVARIANT {
public:
    Accessible(IAccessible* standard, std::weak_ptr<const Form*> form, HWND hwnd)
        : standard_(standard), form_(std::move(form)), hwnd_(hwnd) {}
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    // The answer to WM_GETOBJECT for a control that has an object of its own: an annotated
    // control or a frame, asked for its client object; nullopt for the system's answer.
    static std::optional<LRESULT> answerGetObject(Form& form, HWND hwnd, WPARAM wParam, LPARAM lParam) {
        if (static_cast<LONG>(lParam) != OBJID_CLIENT) return std::nullopt;
        const Control* c = form.find(hwnd);
        if (c == nullptr || (!form.annotated(*c) && c->record.kind != ControlKind::Frame)) return std::nullopt;
        if (!form.startCom()) return std::nullopt;
        IAccessible* standard = nullptr;
        if (FAILED(ole()->createStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(&standard)))) {
            return std::nullopt;
        }
        auto* object = new Accessible(standard, form.alive_, hwnd);
        const LRESULT result =
            ole()->lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
        object->Release();
        return result;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        if (riid == __uuidof(IEnumVARIANT) && children()) {
            *out = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        return standard_->QueryInterface(riid, out);  // the window, and the children of other controls
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG n = InterlockedDecrement(&refs_);
        if (n == 0) delete this;
        return static_cast<ULONG>(n);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return standard_->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override {
        return standard_->GetTypeInfo(i, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT n, LCID lcid, DISPID* ids) override {
        return standard_->GetIDsOfNames(riid, names, n, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* error, UINT* argError) override {
        return standard_->Invoke(id, riid, lcid, flags, params, result, error, argError);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return answer(child, out, [](const Form& f, const Control& c) { return f.accessibleName(c); },
                      &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return answer(child, out, [](const Form&, const Control& c) { return wide(c.record.description); },
                      &IAccessible::get_accDescription);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override { return standard_->get_accParent(out); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
        const std::optional<std::vector<HWND>> list = children();
        if (!list) return standard_->get_accChildCount(out);
        if (out == nullptr) return E_POINTER;
        *out = static_cast<LONG>(list->size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        const std::optional<std::vector<HWND>> list = children();
        if (!list || child.vt != VT_I4 || child.lVal == CHILDID_SELF) return standard_->get_accChild(child, out);
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > list->size()) return E_INVALIDARG;
        return windowObject((*list)[static_cast<std::size_t>(child.lVal) - 1], out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override { return standard_->get_accValue(child, out); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override { return standard_->get_accRole(child, out); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override { return standard_->get_accState(child, out); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override { return standard_->get_accHelp(child, out); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return standard_->get_accKeyboardShortcut(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override { return standard_->get_accFocus(out); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override { return standard_->get_accSelection(out); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return standard_->get_accDefaultAction(child, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT child) override {
        return standard_->accLocation(x, y, w, h, child);
    }
    // First and last child from the frame itself, next and previous from a child given by its
    // number; the rest, and every move of a control that is not a frame, as the system's object.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* out) override {
        const std::optional<std::vector<HWND>> list = children();
        if (!list || start.vt != VT_I4) return standard_->accNavigate(dir, start, out);
        const auto n = static_cast<LONG>(list->size());
        LONG to = 0;  // the child's number, from 1; 0 for none
        if (start.lVal == CHILDID_SELF && dir == NAVDIR_FIRSTCHILD) {
            to = n > 0 ? 1 : 0;
        } else if (start.lVal == CHILDID_SELF && dir == NAVDIR_LASTCHILD) {
            to = n;
        } else if (start.lVal >= 1 && start.lVal <= n && dir == NAVDIR_NEXT) {
            to = start.lVal < n ? start.lVal + 1 : 0;
        } else if (start.lVal >= 1 && start.lVal <= n && dir == NAVDIR_PREVIOUS) {
            to = start.lVal - 1;
        } else {
            return standard_->accNavigate(dir, start, out);
        }
        if (out == nullptr) return E_POINTER;
        clearVariant(out);
        if (to == 0) return S_FALSE;
        IDispatch* object = nullptr;
        if (const HRESULT hr = windowObject((*list)[static_cast<std::size_t>(to) - 1], &object); FAILED(hr)) return hr;
        out->vt = VT_DISPATCH;
        out->pdispVal = object;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override { return standard_->accHitTest(x, y, out); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

    // The enumeration of a frame's children, which AccessibleChildren() uses: the children's
    // objects, one after another from a place that Reset, Skip and Next move.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
        if (out == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
        const std::vector<HWND> list = children().value_or(std::vector<HWND>{});
        ULONG got = 0;
        for (; got < count && next_ < list.size(); ++got, ++next_) {
            IDispatch* object = nullptr;
            if (FAILED(windowObject(list[next_], &object))) break;
            clearVariant(&out[got]);
            out[got].vt = VT_DISPATCH;
            out[got].pdispVal = object;
        }
        if (fetched != nullptr) *fetched = got;
        return got == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const std::size_t n = children().value_or(std::vector<HWND>{}).size();
        next_ += count;
        if (next_ <= n) return S_OK;
        next_ = n;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (out == nullptr) return E_POINTER;
        standard_->AddRef();
        auto* copy = new Accessible(standard_, form_, hwnd_);
        copy->next_ = next_;
        *out = copy;
        return S_OK;
    }

private:
    ~Accessible() { standard_->Release(); }

    // A frame's child windows: those of the records in the records' order, then any others in
    // the system's order; nullopt when the control is no frame or the window is gone.
    std::optional<std::vector<HWND>> children() const {
        const auto form = form_.lock();
        if (!form || *form == nullptr) return std::nullopt;
        const Form& f = **form;
        const Control* frame = f.find(hwnd_);
        if (frame == nullptr || frame->record.kind != ControlKind::Frame) return std::nullopt;
        std::vector<HWND> list;
        for (const Control& c : f.controls_) {
            if (c.hwnd != nullptr && c.record.container == frame->record.name && GetParent(c.hwnd) == hwnd_) {
                list.push_back(c.hwnd);
            }
        }
        for (HWND w = GetWindow(hwnd_, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
            if (std::find(list.begin(), list.end(), w) == list.end()) list.push_back(w);
        }
        return list;
    }

    // The system's object of a child window, as a client asking the window gets it.
    static HRESULT windowObject(HWND hwnd, IDispatch** out) {
        return ole()->accessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                                 reinterpret_cast<void**>(out));
    }

    // The window's text for the control itself, or the system object's answer when the window
    // has none or is gone.
    template <typename Text>
    HRESULT answer(VARIANT child, BSTR* out, Text text, HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, BSTR*)) {
        if (out == nullptr) return E_POINTER;
        const auto form = form_.lock();
        if (isSelf(child) && form && *form != nullptr) {
            if (const Control* c = (*form)->find(hwnd_); c != nullptr) {
                if (const std::wstring s = text(**form, *c); !s.empty()) {
                    *out = ole()->sysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
                    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
                }
            }
        }
        return (standard_->*standard)(child, out);
    }

    LONG refs_ = 1;
    std::size_t next_ = 0;  // the enumeration's place among the children
    IAccessible* standard_;
    std::weak_ptr<const Form*> form_;
    HWND hwnd_;
};

Form::Form(const FormRecord& form, std::span<const ControlRecord> controls)
    : title_(wide(form.title)), clientWidth_(form.clientWidth), clientHeight_(form.clientHeight) {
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
    controls_.reserve(controls.size());
    for (const ControlRecord& r : controls) {
        byName_.emplace(std::string(r.name), controls_.size());
        controls_.push_back(Control{r, nullptr, {}, {}, false, false});
    }

    // Sized at the system DPI first; once the window exists it takes its monitor's.
    dpi_ = dpiOfWindow(nullptr);
    const RECT rc = windowRectFor(pixels(clientWidth_, dpi_), pixels(clientHeight_, dpi_), windowStyle, dpi_);
    window_ = CreateWindowExW(0, windowClass, title_.c_str(), windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) return;
    SetWindowTextW(window_, title_.c_str());

    // Containers first, so that every control finds its parent; within a container in stack
    // order, each below the one before, so that the smaller stack number lies above.
    std::vector<std::size_t> order(controls_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const ControlRecord& ra = controls_[a].record;
        const ControlRecord& rb = controls_[b].record;
        if (ra.container.empty() != rb.container.empty()) return ra.container.empty();
        return ra.stack < rb.stack;
    });
    // Each control is made at its place, in its font, for the window's DPI, and a new child
    // window goes below its siblings: under Wine every later move or restack is another call to
    // the server, per control.
    dpi_ = dpiOfWindow(window_);
    std::map<std::string_view, bool> grouped;  // per container, whether its option group has begun
    for (const std::size_t i : order) {
        Control& c = controls_[i];
        // The first option button of a frame begins its exclusive group.
        const bool groupStart = isRadio(c.record) && !std::exchange(grouped[c.record.container], true);
        create(c, firstControlId + static_cast<int>(i), groupStart);
        if (c.hwnd == nullptr) continue;
        // Option buttons are watched for changes of their selection; controls with a name or a
        // description of their own answer screen readers themselves.
        if (isRadio(c.record) || annotated(c)) {
            c.wasChecked = isRadio(c.record) && checked(c.hwnd);
            SetWindowSubclass(c.hwnd, &Form::controlProc, controlSubclass, reinterpret_cast<DWORD_PTR>(this));
        }
    }

    // Tab order: ascending tab index over the controls that take focus.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlKind k = controls_[i].record.kind;
        if (k != ControlKind::Label && k != ControlKind::Frame) tabOrder_.push_back(i);
    }
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(), [this](std::size_t a, std::size_t b) {
        return controls_[a].record.tabIndex < controls_[b].record.tabIndex;
    });

    for (const std::size_t i : tabOrder_) {
        if (takesTab(controls_[i])) {
            lastFocus_ = controls_[i].hwnd;
            break;
        }
    }
}

Form::~Form() {
    *alive_ = nullptr;
    if (window_ != nullptr && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    for (const auto& [key, font] : fonts_) DeleteObject(font);
    if (com_) ole()->coUninitialize();
}

void Form::create(Control& c, int id, bool groupStart) {
    const ControlRecord& r = c.record;
    HWND parent = window_;
    if (!r.container.empty()) {
        const Control* frame = find(r.container);
        if (frame == nullptr || frame->hwnd == nullptr) return;
        parent = frame->hwnd;
    }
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
    if (groupStart) style |= WS_GROUP;
    if (r.visible) style |= WS_VISIBLE;
    const std::wstring caption = wide(r.caption);
    const RECT place = placeOf(r, dpi_);
    c.hwnd = CreateWindowExW(exStyle, cls, caption.c_str(), style, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (c.hwnd == nullptr) return;
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(r)), FALSE);  // not shown yet
    switch (r.kind) {
        case ControlKind::TextBox:
            limitLength(c.hwnd, [this, name = std::string(r.name)] { textTooLong(name); });
            break;
        case ControlKind::Frame: SetWindowSubclass(c.hwnd, &Form::frameProc, 1, reinterpret_cast<DWORD_PTR>(this)); break;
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
    std::map<long, HFONT> old;
    std::swap(old, fonts_);
    for (Control& c : controls_) {
        if (c.hwnd == nullptr) continue;
        const RECT place = placeOf(c.record, dpi);
        SetWindowPos(c.hwnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(c.record)), TRUE);
    }
    for (const auto& [key, font] : old) DeleteObject(font);
}

HFONT Form::fontFor(const ControlRecord& r) {
    const long hundredths = static_cast<long>(r.points * 100.0 + 0.5);
    const long key = r.bold ? -hundredths : hundredths;
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(static_cast<int>(hundredths), static_cast<int>(dpi_), 7200);
    lf.lfWeight = r.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = RUSSIAN_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    fonts_.emplace(key, font);
    return font;
}

void Form::setIcons(HICON large, HICON small) {
    if (large != nullptr) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    if (small != nullptr) SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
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
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &controls_[it->second];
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

// Whether Tab stops at the control: shown and enabled, an option button only when it is the
// selected one of its group.
bool Form::takesTab(const Control& c) const {
    if (c.hwnd == nullptr) return false;
    // The control's own visibility, so that the order holds before the window is shown.
    const bool shown = (GetWindowLongPtrW(c.hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (!shown || !IsWindowEnabled(c.hwnd)) return false;
    switch (c.record.kind) {
        case ControlKind::TextBox: return true;
        case ControlKind::OptionButton: return checked(c.hwnd);
        case ControlKind::PushButton: return true;
        default: return false;
    }
}

void Form::focusControl(HWND hwnd) {
    SetFocus(hwnd);
    const Control* c = find(hwnd);
    if (c != nullptr && c->record.kind == ControlKind::TextBox) SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

void Form::moveTab(bool backward) {
    const Control* current = find(GetFocus());
    const std::size_t n = tabOrder_.size();
    if (n == 0) return;
    std::size_t at = backward ? 0 : n - 1;  // from outside the order, start at its first control
    for (std::size_t k = 0; k < n; ++k) {
        if (current != nullptr && &controls_[tabOrder_[k]] == current) at = k;
    }
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t k = backward ? (at + n - step) % n : (at + step) % n;
        const Control& c = controls_[tabOrder_[k]];
        if (takesTab(c)) {
            focusControl(c.hwnd);
            return;
        }
    }
}

// An arrow key moves the focus among the option buttons of the focused one's frame as they stand
// on screen, and the selection with it; at the frame's edges it stays where it is.
bool Form::moveInGroup(HWND from, ArrowKey key) {
    const Control* current = find(from);
    if (current == nullptr || !isRadio(current->record)) return false;
    std::vector<const Control*> group;
    std::vector<const ControlRecord*> records;
    std::size_t at = 0;
    for (const Control& c : controls_) {
        if (!isRadio(c.record) || c.record.container != current->record.container) continue;
        if (&c == current) at = group.size();
        group.push_back(&c);
        records.push_back(&c.record);
    }
    const Control* target = group[arrowTarget(records, at, key)];
    if (target != current) {
        SetFocus(target->hwnd);
        if (!checked(target->hwnd)) SendMessageW(target->hwnd, BM_CLICK, 0, 0);
    }
    return true;
}

// Runs the handler of an option button whose selection is new: whatever checked it, a click, a
// key, an accessibility action or a message from code, the button handled a message to do it.
void Form::noticeSelection(std::size_t index) {
    Control& c = controls_[index];
    const bool now = checked(c.hwnd);
    if (now == c.wasChecked) return;
    c.wasChecked = now;
    if (now && c.onSelected) {
        const std::function<void()> handler = c.onSelected;
        handler();
    }
}

// Whether the control answers screen readers with a name or a description of the window's own.
bool Form::annotated(const Control& c) const {
    if (!c.record.description.empty() || !c.record.accessibleName.empty()) return true;
    if (c.record.kind != ControlKind::TextBox) return false;
    return std::any_of(controls_.begin(), controls_.end(),
                       [&c](const Control& label) { return label.record.captionOf == c.record.name; });
}

// A text box is named by the caption shown beside it, a frame without a caption by its record;
// empty when the window has no name of its own for the control.
std::wstring Form::accessibleName(const Control& c) const {
    if (c.record.kind == ControlKind::TextBox) {
        for (const Control& label : controls_) {
            if (label.record.captionOf != c.record.name || label.hwnd == nullptr) continue;
            if ((GetWindowLongPtrW(label.hwnd, GWL_STYLE) & WS_VISIBLE) != 0) return wide(label.record.caption);
        }
        return {};
    }
    if (c.record.caption.empty()) return wide(c.record.accessibleName);
    return {};
}

// Starts COM on the window's thread the first time it is needed, for the accessible objects that
// the controls hand to screen readers and for marking live regions; false without its libraries.
// A thread whose COM was started otherwise keeps it as it is.
bool Form::startCom() {
    const Ole* o = ole();
    if (o != nullptr && !std::exchange(comTried_, true)) {
        com_ = SUCCEEDED(o->coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    return o != nullptr;
}

// Tells screen readers that the program wrote the box: its value changed, and as a live region
// (marked so the first time) it is read out without the focus moving to it.
void Form::announce(Control& c) {
    if (!c.live && startCom()) {
        IAccPropServices* props = nullptr;
        if (SUCCEEDED(ole()->coCreateInstance(clsidAccPropServices, nullptr, CLSCTX_INPROC_SERVER, iidAccPropServices,
                                       reinterpret_cast<void**>(&props)))) {
            VARIANT polite;
            polite.vt = VT_I4;
            polite.lVal = livePolite;
            c.live = SUCCEEDED(props->SetHwndProp(c.hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                  liveSettingProperty, polite));
            props->Release();
        }
    }
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, c.hwnd, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, c.hwnd, OBJID_CLIENT, CHILDID_SELF);
}

bool Form::preTranslate(MSG& msg) {
    if (window_ == nullptr || (msg.hwnd != window_ && !IsChild(window_, msg.hwnd))) return false;
    if (msg.message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
        (GetKeyState(VK_MENU) & 0x8000) == 0) {
        if (msg.wParam == VK_TAB) {
            moveTab((GetKeyState(VK_SHIFT) & 0x8000) != 0);
            return true;
        }
        if (const std::optional<ArrowKey> arrow = arrowOf(msg.wParam); arrow && moveInGroup(GetFocus(), *arrow)) {
            return true;
        }
    }
    return IsDialogMessageW(window_, &msg) != FALSE;
}

int Form::run() {
    quitOnClose_ = true;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!preTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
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
    const auto it = byName_.find(name);
    if (it == byName_.end()) return;
    Control& c = controls_[it->second];
    if (c.record.kind == ControlKind::PushButton) c.onClick = std::move(handler);
}

void Form::onSelected(std::string_view name, std::function<void()> handler) {
    const auto it = byName_.find(name);
    if (it == byName_.end()) return;
    Control& c = controls_[it->second];
    if (c.record.kind == ControlKind::OptionButton) c.onSelected = std::move(handler);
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
    const Control* c = find(name);
    if (c == nullptr || c->record.kind != ControlKind::TextBox || !IsWindowVisible(c->hwnd)) return;
    SetFocus(c->hwnd);
    SendMessageW(c->hwnd, EM_SETSEL, 0, -1);
}

Status Form::optionValue(std::string_view name, std::int16_t& value) {
    const Control* c = find(name);
    if (c == nullptr) return statusNoSuchControl;
    if (c->record.kind != ControlKind::OptionButton) return statusWrongKind;
    value = checked(c->hwnd) ? optionSelected : 0;
    return statusOk;
}

Status Form::text(std::string_view name, std::string& out) {
    const Control* c = find(name);
    if (c == nullptr) return statusNoSuchControl;
    if (c->record.kind != ControlKind::TextBox) return statusWrongKind;
    std::wstring w(static_cast<std::size_t>(GetWindowTextLengthW(c->hwnd)) + 1, L'\0');
    w.resize(static_cast<std::size_t>(GetWindowTextW(c->hwnd, w.data(), static_cast<int>(w.size()))));
    out = utf8(w);
    return statusOk;
}

Status Form::putText(std::string_view name, std::string_view text) {
    const auto it = byName_.find(name);
    if (it == byName_.end()) return statusNoSuchControl;
    Control& c = controls_[it->second];
    if (c.record.kind != ControlKind::TextBox) return statusWrongKind;
    SetWindowTextW(c.hwnd, wide(text).c_str());
    announce(c);
    return statusOk;
}

Status Form::putVisible(std::string_view name, bool visible) {
    const Control* c = find(name);
    if (c == nullptr) return statusNoSuchControl;
    if (c->record.kind != ControlKind::Label && c->record.kind != ControlKind::TextBox) {
        return statusWrongKind;
    }
    ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
    return statusOk;
}

// Messages that the frames pass on to the window, since their controls report to them.
bool Form::handleShared(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND: {
            result = 0;
            const int id = LOWORD(wParam);
            if (id == IDOK || id == IDCANCEL) return true;  // Enter and Escape press nothing
            const Control* c = find(reinterpret_cast<HWND>(lParam));
            if (c != nullptr && HIWORD(wParam) == EN_MAXTEXT) {  // a key typed into a full box
                textTooLong(c->record.name);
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
        case WM_DPICHANGED: {
            applyDpi(HIWORD(wParam));
            const RECT* r = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        }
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
        case WM_DESTROY:
            if (quitOnClose_) PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Form::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT CALLBACK Form::frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR selfData) {
    auto* self = reinterpret_cast<Form*>(selfData);
    LRESULT result = 0;
    if (self->handleShared(message, wParam, lParam, result)) return result;
    if (message == WM_GETOBJECT) {
        if (const std::optional<LRESULT> object = Accessible::answerGetObject(*self, hwnd, wParam, lParam)) return *object;
    }
    if (message == WM_ERASEBKGND) {
        // A group box draws its border and caption only; the inside is the dialog background.
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &Form::frameProc, 1);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Form::controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR selfData) {
    auto* self = reinterpret_cast<Form*>(selfData);
    const std::optional<std::size_t> index = self->indexOf(hwnd);
    switch (message) {
        case WM_GETOBJECT:
            if (const std::optional<LRESULT> object = Accessible::answerGetObject(*self, hwnd, wParam, lParam)) {
                return *object;
            }
            break;
        case WM_NCDESTROY:
            if (index && self->controls_[*index].live) {
                IAccPropServices* props = nullptr;
                if (SUCCEEDED(ole()->coCreateInstance(clsidAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                                      iidAccPropServices, reinterpret_cast<void**>(&props)))) {
                    props->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &liveSettingProperty, 1);
                    props->Release();
                }
            }
            RemoveWindowSubclass(hwnd, &Form::controlProc, controlSubclass);
            return DefSubclassProc(hwnd, message, wParam, lParam);
        default: break;
    }
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    // Any message but a question about the mark may have changed it.
    if (index && isRadio(self->controls_[*index].record) && message != BM_GETCHECK && message != BM_GETSTATE &&
        message != WM_DESTROY) {
        self->noticeSelection(*index);
    }
    return result;
}

}  // namespace tirval
