// What a screen reader learns from the window through the system's accessibility interface
// (MSAA): the names of the boxes, the descriptions of the grade buttons, the name of the mode
// frame, and the events after a press.
#include <oleacc.h>

#include <vector>

#include "window_fixture.h"

namespace tirval::testing {
namespace {

using Win32Accessibility = WindowTest;

// The control's accessible object as a client gets it from the window.
struct Accessible {
    explicit Accessible(HWND hwnd) {
        EXPECT_EQ(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
    }
    Accessible(IAccessible* o, VARIANT c) : object(o), child(c) {}
    ~Accessible() {
        if (object != nullptr) object->Release();
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
    std::string text(Getter get) const {
        if (object == nullptr) return "(no object)";
        BSTR s = nullptr;
        if ((object->*get)(child, &s) != S_OK || s == nullptr) return "";
        const std::string out = utf8(std::wstring_view(s, SysStringLen(s)));
        SysFreeString(s);
        return out;
    }
    std::string name() const { return text(&IAccessible::get_accName); }
    std::string description() const { return text(&IAccessible::get_accDescription); }
    std::string value() const { return text(&IAccessible::get_accValue); }
    long role() const {
        VARIANT v;
        VariantInit(&v);
        if (object == nullptr || object->get_accRole(child, &v) != S_OK || v.vt != VT_I4) return -1;
        return v.lVal;
    }

    IAccessible* object = nullptr;
    VARIANT child = self();

    static VARIANT self() {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = CHILDID_SELF;
        return v;
    }
};

// Each text box is named by the caption shown beside it, in each of the six combinations.
TEST_F(Win32Accessibility, BoxesAreNamedByTheCaptionBesideThem) {
    struct Case {
        const char* mode;
        const char* shape;
        const char *t1, *t2, *t3, *t4;  // t3 null: hidden
    };
    const Case cases[] = {
        {"O1", "B1", "ДЛИНА, мм", "ДИАМЕТР, мм", nullptr, "ВЕС, кг"},
        {"O1", "B2", "ДЛИНА, мм", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ВЕС, кг"},
        {"O1", "B3", "ДЛИНА, мм", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ВЕС, кг"},
        {"O2", "B1", "ВЕС, кг", "ДИАМЕТР, мм", nullptr, "ДЛИНА, мм"},
        {"O2", "B2", "ВЕС, кг", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ДЛИНА, мм"},
        {"O2", "B3", "ВЕС, кг", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ДЛИНА, мм"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.shape);
        click(c.mode);
        click(c.shape);
        EXPECT_EQ(Accessible(h("T1")).name(), c.t1);
        EXPECT_EQ(Accessible(h("T2")).name(), c.t2);
        EXPECT_EQ(shown("T3"), c.t3 != nullptr);
        if (c.t3 != nullptr) {
            EXPECT_EQ(Accessible(h("T3")).name(), c.t3);
        }
        EXPECT_EQ(Accessible(h("T4")).name(), c.t4);
    }
    // The rest is the system's own answer for an edit box: its role and its text as the value.
    type("T1", "1000");
    const Accessible t1(h("T1"));
    EXPECT_EQ(t1.role(), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(t1.value(), "1000");
}

// A grade button is named by its caption and described by the heading of its column; the mode
// frame, which has no caption, has a name.
TEST_F(Win32Accessibility, GradesCarryTheirColumnAndTheModeFrameItsName) {
    struct Case {
        const char* control;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {"C1", "М1, М2, М3", "МЕДЬ, БРОНЗА, ЛАТУНЬ"},
        {"C13", "Л68", "МЕДЬ, БРОНЗА, ЛАТУНЬ"},
        {"C14", "А5, АД0, АД31", "АЛЮМИНИЙ"},
        {"C23", "Д16", "АЛЮМИНИЙ"},
        {"C26", "1105", "АЛЮМИНИЙ"},
        {"C27", "ВТ1-0", "ТИТАН"},
        {"C39", "ВТ22", "ТИТАН"},
        {"F1", "ВИД РАСЧЕТА", ""},
        {"O1", "РАСЧЕТ ВЕСА", ""},
        {"B3", "ТРУБА", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Accessible a(h(c.control));
        EXPECT_EQ(a.name(), c.name);
        EXPECT_EQ(a.description(), c.description);
    }
}

// Accessibility events on the read-out, and what a screen reader fetching the object of each
// event would read: the name and the value.
struct Heard {
    DWORD event;
    std::string name, value;
};

std::vector<Heard>& heard() {
    static std::vector<Heard> list;
    return list;
}

HWND& listenedTo() {
    static HWND h;
    return h;
}

void CALLBACK listen(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (hwnd != listenedTo()) return;
    IAccessible* a = nullptr;
    VARIANT v;
    VariantInit(&v);
    if (AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &a, &v) != S_OK) {
        heard().push_back({event, "(no object)", ""});
        return;
    }
    const Accessible got(a, v);
    heard().push_back({event, got.name(), got.value()});
}

// After a successful press the read-out raises a value change and a live region change, and a
// screen reader reads the caption with the result; a failed press and a switch of captions
// raise nothing on it.
TEST_F(Win32Accessibility, APressIsAnnouncedOnTheReadOut) {
    heard().clear();
    listenedTo() = h("T4");
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                               &listen, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    auto events = [] {
        std::vector<std::string> out;
        for (const Heard& e : heard()) {
            out.push_back(std::string(e.event == EVENT_OBJECT_VALUECHANGE ? "value" : e.event == EVENT_OBJECT_LIVEREGIONCHANGED ? "live" : "other") +
                          ": " + e.name + " " + e.value);
        }
        heard().clear();
        return out;
    };

    type("T1", "1000");
    type("T2", "10");
    ASSERT_EQ(press(), "");
    form->pump();
    EXPECT_EQ(events(), (std::vector<std::string>{"value: ВЕС, кг 0,7005679", "live: ВЕС, кг 0,7005679"}));

    click("O2");
    type("T2", "0");
    EXPECT_NE(press(), "");
    form->pump();
    EXPECT_EQ(events(), std::vector<std::string>{});

    type("T1", "1000");
    type("T2", "10");
    ASSERT_EQ(press(), "");
    form->pump();
    EXPECT_EQ(events(), (std::vector<std::string>{"value: ДЛИНА, мм 1427413,4", "live: ДЛИНА, мм 1427413,4"}));
    UnhookWinEvent(hook);
}

}  // namespace
}  // namespace tirval::testing
