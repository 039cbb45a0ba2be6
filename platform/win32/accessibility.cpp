// SPDX-License-Identifier: MIT
#include "platform/win32/accessibility.h"

#include <oleidl.h>
#include <servprov.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/form/form_window.h"
#include "platform/win32/dpi.h"
#include "platform/win32/length_limit.h"
#include "platform/win32/library.h"
#include "platform/win32/owned.h"

namespace tirval::win32 {
namespace {

// The interface by which oleacc and its clients learn which window, object and child an object
// stands for (IID_IAccIdentity, constant here as oleacc's import library is not linked).
constexpr GUID iidAccIdentity{0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}};

// The dynamic annotation service of oleacc, and the property that makes a control a live region.
constexpr GUID clsidAccPropServices{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID iidAccPropServices{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID liveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG livePolite = 1;
// The event that a live region changed, of Windows 8 and later (EVENT_OBJECT_LIVEREGIONCHANGED,
// which Windows 7's headers lack); Windows 7 passes an event it has no name for on as any other.
constexpr DWORD liveRegionChangedEvent = 0x8019;

}  // namespace

const Ole* ole() {
    static const Ole loaded = [] {
        Ole o;
        const HMODULE ole32 = systemLibrary(L"ole32.dll");
        const HMODULE oleacc = systemLibrary(L"oleacc.dll");
        const HMODULE oleaut32 = systemLibrary(L"oleaut32.dll");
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

bool markLiveRegion(HWND box) {
    ComPtr<IAccPropServices> props;
    if (FAILED(ole()->coCreateInstance(clsidAccPropServices, nullptr, CLSCTX_INPROC_SERVER, iidAccPropServices,
                                       props.put()))) {
        return false;
    }
    VARIANT polite;
    polite.vt = VT_I4;
    polite.lVal = livePolite;
    return SUCCEEDED(props->SetHwndProp(box, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, liveSettingProperty, polite));
}

void clearLiveRegion(HWND box) {
    ComPtr<IAccPropServices> props;
    if (SUCCEEDED(ole()->coCreateInstance(clsidAccPropServices, nullptr, CLSCTX_INPROC_SERVER, iidAccPropServices,
                                          props.put()))) {
        props->ClearHwndProps(box, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &liveSettingProperty, 1);
    }
}

void announce(HWND box) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, box, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(liveRegionChangedEvent, box, OBJID_CLIENT, CHILDID_SELF);
}

void liveRegionChanged(HWND box) { NotifyWinEvent(liveRegionChangedEvent, box, OBJID_CLIENT, CHILDID_SELF); }

void nameChanged(HWND control) { NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace tirval::win32

namespace tirval::win32 {
namespace {

// What VariantInit does, without importing oleaut32 at start-up for it.
void clearVariant(VARIANT* v) { v->vt = VT_EMPTY; }

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The accessible object of a control, or of the window, that the system's own object describes
// all but fully: it answers as that object does, except for the name and the description, which
// come from the window (its form model and records) while it lives, and, for a frame or the
// window, its children, which it lists in the model's reading order where the system's object
// lists them by stacking. The children are the system's objects of their windows.
// As COM asks, it answers QueryInterface from one fixed set of interfaces, all its own, whatever
// the window's state, and hands out the same IUnknown every time: what the system's object offers
// besides (the window it stands for, its identity for the annotations, its services) it offers
// through interfaces of its own that ask the system's object.
class Accessible final : public IAccessible,
                         public IEnumVARIANT,
                         public IOleWindow,
                         public IAccIdentity,
                         public IServiceProvider {
public:
    Accessible(IAccessible* standard, std::weak_ptr<const AccessibleSource*> source, HWND hwnd)
        : standard_(standard), source_(std::move(source)), hwnd_(hwnd) {}
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = interfaceFor(riid);
        if (*out == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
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
        return answer(child, out, &AccessibleSource::accessibleName, &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return answer(child, out, &AccessibleSource::accessibleDescription, &IAccessible::get_accDescription);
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
    // A box's value is its whole text, which it takes only within its limit (measured as the
    // system's object hands it on, up to its first null).
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        if (value != nullptr && !takesWholeText(wcsnlen(value, static_cast<std::size_t>(tirval::maxTextLength) + 1))) {
            return E_INVALIDARG;
        }
        return standard_->put_accValue(child, value);
    }

    // The enumeration of the children, which AccessibleChildren() uses, one after another from a
    // place that Reset, Skip and Next move: of a frame or the window, the objects of the children
    // it lists; of any other control, the system object's children, each as get_accChild gives it
    // (its object, or its number when it has none), as AccessibleChildren() itself would take them.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
        if (out == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
        const std::optional<std::vector<HWND>> list = children();
        const std::size_t n = list ? list->size() : standardChildCount();
        ULONG got = 0;
        for (; got < count && next_ < n; ++got, ++next_) {
            IDispatch* object = nullptr;
            clearVariant(&out[got]);
            if (list) {
                if (FAILED(windowObject((*list)[next_], &object))) break;
            } else {
                VARIANT number;
                number.vt = VT_I4;
                number.lVal = static_cast<LONG>(next_ + 1);
                if (standard_->get_accChild(number, &object) != S_OK || object == nullptr) {
                    out[got] = number;
                    continue;
                }
            }
            out[got].vt = VT_DISPATCH;
            out[got].pdispVal = object;
        }
        if (fetched != nullptr) *fetched = got;
        return got == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const std::optional<std::vector<HWND>> list = children();
        const std::size_t n = list ? list->size() : standardChildCount();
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
        auto* copy = new Accessible(standard_, source_, hwnd_);
        copy->next_ = next_;
        *out = copy;
        return S_OK;
    }

    // The window the object stands for.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
        if (out == nullptr) return E_POINTER;
        *out = hwnd_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL /*enter*/) override { return E_NOTIMPL; }

    // The identity of the system's object, which is that of the window, object and child.
    HRESULT STDMETHODCALLTYPE GetIdentityString(DWORD child, BYTE** out, DWORD* length) override {
        ComPtr<IAccIdentity> identity;
        if (FAILED(standard_->QueryInterface(iidAccIdentity, identity.put()))) {
            if (out != nullptr) *out = nullptr;
            if (length != nullptr) *length = 0;
            return E_NOTIMPL;
        }
        return identity->GetIdentityString(child, out, length);
    }

    // The services of the system's object.
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID riid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        ComPtr<IServiceProvider> provider;
        if (FAILED(standard_->QueryInterface(__uuidof(IServiceProvider), provider.put()))) {
            return E_NOINTERFACE;
        }
        return provider->QueryService(service, riid, out);
    }

private:
    ~Accessible() { standard_->Release(); }

    // This object as the interface asked for, from the fixed set; null for any other.
    void* interfaceFor(REFIID riid) {
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            return static_cast<IAccessible*>(this);
        }
        if (riid == __uuidof(IEnumVARIANT)) return static_cast<IEnumVARIANT*>(this);
        if (riid == __uuidof(IOleWindow)) return static_cast<IOleWindow*>(this);
        if (riid == iidAccIdentity) return static_cast<IAccIdentity*>(this);
        if (riid == __uuidof(IServiceProvider)) return static_cast<IServiceProvider*>(this);
        return nullptr;
    }

    // The child windows of a frame or of the window, as the window lists them; nullopt when this
    // is neither or the window is gone.
    std::optional<std::vector<HWND>> children() const {
        const auto source = source_.lock();
        if (!source || *source == nullptr) return std::nullopt;
        return (*source)->accessibleChildren(hwnd_);
    }

    // How many children the system's object counts.
    std::size_t standardChildCount() const {
        LONG n = 0;
        if (FAILED(standard_->get_accChildCount(&n)) || n < 0) return 0;
        return static_cast<std::size_t>(n);
    }

    // The system's object of a child window, as a client asking the window gets it.
    static HRESULT windowObject(HWND hwnd, IDispatch** out) {
        return ole()->accessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                                 reinterpret_cast<void**>(out));
    }

    // The window's text for the control itself, none (S_FALSE) when that text is empty, or the
    // system object's answer when the window has no text of its own for it or is gone.
    HRESULT answer(VARIANT child, BSTR* out,
                   std::optional<std::wstring> (AccessibleSource::*text)(HWND) const,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*standard)(VARIANT, BSTR*)) {
        if (out == nullptr) return E_POINTER;
        const auto source = source_.lock();
        if (isSelf(child) && source && *source != nullptr) {
            if (const std::optional<std::wstring> s = ((*source)->*text)(hwnd_)) {
                if (s->empty()) {
                    *out = nullptr;
                    return S_FALSE;
                }
                *out = ole()->sysAllocStringLen(s->data(), static_cast<UINT>(s->size()));
                return *out != nullptr ? S_OK : E_OUTOFMEMORY;
            }
        }
        return (standard_->*standard)(child, out);
    }

    LONG refs_ = 1;
    std::size_t next_ = 0;  // the enumeration's place among the children
    IAccessible* standard_;
    std::weak_ptr<const AccessibleSource*> source_;
    HWND hwnd_;
};

}  // namespace

std::optional<LRESULT> answerGetObject(HWND hwnd, WPARAM wParam, std::weak_ptr<const AccessibleSource*> source) {
    IAccessible* standard = nullptr;
    if (FAILED(ole()->createStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&standard)))) {
        return std::nullopt;
    }
    auto* object = new Accessible(standard, std::move(source), hwnd);
    const LRESULT result =
        ole()->lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    object->Release();
    return result;
}

bool screenReaderRunning() {
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) != FALSE && running != FALSE;
}

bool Com::start() {
    const Ole* o = ole();
    if (o != nullptr && !std::exchange(tried_, true)) {
        started_ = SUCCEEDED(o->coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    return o != nullptr;
}

Com::~Com() {
    if (started_) ole()->coUninitialize();
}

}  // namespace tirval::win32
