// SPDX-License-Identifier: MIT
// What a screen reader learns from the window through the system's accessibility interface
// (MSAA): the names of the boxes, the descriptions of the grade buttons, the name of the mode
// frame, the events after a press and after a switch.
#include <oleacc.h>
#include <ocidl.h>
#include <oleidl.h>
#include <servprov.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/layout_table.h"
#include "window_driver.h"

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
        window->click(c.mode);
        window->click(c.shape);
        EXPECT_EQ(Accessible(window->control("T1")).name(), c.t1);
        EXPECT_EQ(Accessible(window->control("T2")).name(), c.t2);
        EXPECT_EQ(window->shown("T3"), c.t3 != nullptr);
        if (c.t3 != nullptr) {
            EXPECT_EQ(Accessible(window->control("T3")).name(), c.t3);
        }
        EXPECT_EQ(Accessible(window->control("T4")).name(), c.t4);
    }
    // The rest is the system's own answer for an edit box: its role and its text as the value.
    window->type("T1", "1000");
    const Accessible t1(window->control("T1"));
    EXPECT_EQ(t1.role(), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(t1.value(), "1000");
}

// A grade button is named by its caption and described by the heading of its column, the
// read-out by what it holds; the mode frame, which has no caption, has a name.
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
        {"T4", "ВЕС, кг", "результат последнего вычисления"},
        {"T1", "ДЛИНА, мм", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Accessible a(window->control(c.control));
        EXPECT_EQ(a.name(), c.name);
        EXPECT_EQ(a.description(), c.description);
    }
}

// The children of the grade frame as a screen reader reads them: the three headings, then the
// grades column by column, top to bottom, as they stand on screen, whatever their stacking.
TEST_F(Win32Accessibility, GradeFrameListsItsChildrenInScreenOrder) {
    const std::vector<std::string> expected = {
        "МЕДЬ, БРОНЗА, ЛАТУНЬ", "АЛЮМИНИЙ", "ТИТАН",
        "М1, М2, М3", "БрАЖ9-4, БрАМц9-2", "БрАЖМц10-3-1,5", "БрАЖН10-4-4", "БрКМц3-1",
        "БрОЦС5-5-5, БрОЦ4-3", "БрОФ7-0,2", "БрОФ6,5-0,15", "БрБ2", "Л63", "ЛС59-1, ЛО62",
        "ЛЖМц59-1-1", "Л68",
        "А5, АД0, АД31", "АВ, АД33", "АМг2", "АМг3", "АМг5", "АМг6, 1561", "АМц, АМцС", "АК4",
        "АК4-1", "Д16", "В95", "Д1, АК6", "1105",
        "ВТ1-0", "ОТ4", "ОТ4-0", "ОТ4-1", "ВТ5", "ВТ5-1", "ВТ6", "ВТ3-1", "ВТ8", "ВТ9", "ВТ14",
        "ВТ20", "ВТ22",
    };
    // The name of a child as the parent hands it over, an object or a number of the parent's.
    // The object of a child window has no name of its own under Wine: then the name is that of
    // the window's client object, where a screen reader goes next.
    auto nameOf = [](IAccessible* parent, VARIANT v) -> std::string {
        if (v.vt == VT_I4) {
            parent->AddRef();  // for the reader, which releases it
            return Accessible(parent, v).name();
        }
        if (v.vt != VT_DISPATCH || v.pdispVal == nullptr) return "(vt " + std::to_string(v.vt) + ")";
        IAccessible* a = nullptr;
        const HRESULT hr = v.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&a));
        v.pdispVal->Release();
        if (FAILED(hr)) return "(no IAccessible)";
        HWND window = nullptr;
        WindowFromAccessibleObject(a, &window);
        const Accessible child(a, Accessible::self());
        if (std::string name = child.name(); !name.empty() || window == nullptr) return name;
        return Accessible(window).name();
    };
    const Accessible f3(window->control("F3"));
    ASSERT_NE(f3.object, nullptr);

    LONG count = 0;
    EXPECT_EQ(f3.object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 42);

    // As AccessibleChildren() hands them over, all at once and from the middle on.
    std::vector<VARIANT> got(50);
    LONG n = 0;
    ASSERT_EQ(AccessibleChildren(f3.object, 0, static_cast<LONG>(got.size()), got.data(), &n), S_FALSE);
    std::vector<std::string> names;
    for (LONG i = 0; i < n; ++i) names.push_back(nameOf(f3.object, got[static_cast<std::size_t>(i)]));
    EXPECT_EQ(names, expected);
    ASSERT_EQ(AccessibleChildren(f3.object, 16, 2, got.data(), &n), S_OK);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(nameOf(f3.object, got[0]), "А5, АД0, АД31");
    EXPECT_EQ(nameOf(f3.object, got[1]), "АВ, АД33");

    // By number, and moving from the frame to its ends and from a child to its neighbours.
    struct Move {
        LONG direction, from;  // from: the child's number, or CHILDID_SELF for the frame
        HRESULT result;
        const char* name;  // null: none
    };
    const Move moves[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, "МЕДЬ, БРОНЗА, ЛАТУНЬ"},
        {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, "ВТ22"},
        {NAVDIR_NEXT, 3, S_OK, "М1, М2, М3"},          // from the last heading to C1
        {NAVDIR_NEXT, 17, S_OK, "АВ, АД33"},           // C14 to C15
        {NAVDIR_PREVIOUS, 23, S_OK, "АМг6, 1561"},     // C20 to C19
        {NAVDIR_NEXT, 22, S_OK, "АМц, АМцС"},          // C19 to C20
        {NAVDIR_PREVIOUS, 1, S_FALSE, nullptr},
        {NAVDIR_NEXT, 42, S_FALSE, nullptr},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE("direction " + std::to_string(m.direction) + " from " + std::to_string(m.from));
        VARIANT start = Accessible::self();
        start.lVal = m.from;
        VARIANT to;
        VariantInit(&to);
        EXPECT_EQ(f3.object->accNavigate(m.direction, start, &to), m.result);
        if (m.name != nullptr) {
            EXPECT_EQ(nameOf(f3.object, to), m.name);
        } else {
            EXPECT_EQ(to.vt, VT_EMPTY);
        }
    }
    VARIANT c20 = Accessible::self();
    c20.lVal = 23;
    IDispatch* child = nullptr;
    ASSERT_EQ(f3.object->get_accChild(c20, &child), S_OK);
    VARIANT asObject;
    asObject.vt = VT_DISPATCH;
    asObject.pdispVal = child;
    EXPECT_EQ(nameOf(f3.object, asObject), "АМц, АМцС");

    // The stacking stays as it was: C19 lies above C6, which it overlaps.
    std::vector<HWND> stacked;
    for (HWND w = GetWindow(window->control("F3"), GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) stacked.push_back(w);
    const auto at = [&stacked](HWND w) { return std::find(stacked.begin(), stacked.end(), w) - stacked.begin(); };
    EXPECT_LT(at(window->control("C19")), at(window->control("C6")));
}

// The accessible objects keep COM's rules: QueryInterface answers from one fixed set, the same
// for a box, a frame and the window, whatever their state; every interface of the set gives back
// the same IUnknown; an interface outside it is refused with E_NOINTERFACE and a null pointer.
// The object stands for its own window, and enumerates its children as it counts them.
TEST_F(Win32Accessibility, TheObjectsKeepComsRules) {
    // IAccIdentity, which oleacc's import library defines and the headers give no __uuidof.
    constexpr GUID iidAccIdentity{0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}};
    struct Offered {
        const char* name;
        GUID iid;
    };
    const Offered offered[] = {
        {"IUnknown", __uuidof(IUnknown)},       {"IDispatch", __uuidof(IDispatch)},
        {"IAccessible", __uuidof(IAccessible)}, {"IEnumVARIANT", __uuidof(IEnumVARIANT)},
        {"IOleWindow", __uuidof(IOleWindow)},   {"IAccIdentity", iidAccIdentity},
        {"IServiceProvider", __uuidof(IServiceProvider)},
    };
    const Offered refused[] = {
        {"IPersist", __uuidof(IPersist)},
        {"IConnectionPointContainer", __uuidof(IConnectionPointContainer)},
        {"IMarshal", __uuidof(IMarshal)},
    };
    const auto identity = [](IUnknown* from) {
        IUnknown* unknown = nullptr;
        EXPECT_EQ(from->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&unknown)), S_OK);
        if (unknown != nullptr) unknown->Release();
        return unknown;
    };
    // Before and after a switch that hides T3 and shows it, and a press: the set is the same.
    for (const char* step : {"", "B2", "B1"}) {
        if (*step != '\0') window->click(step);
        for (const char* control : {"T1", "T4", "F3", "F1"}) {
            SCOPED_TRACE(std::string(control) + " after " + step);
            const Accessible a(window->control(control));
            ASSERT_NE(a.object, nullptr);
            IUnknown* const self = identity(a.object);
            for (const Offered& o : offered) {
                SCOPED_TRACE(o.name);
                IUnknown* got = nullptr;
                ASSERT_EQ(a.object->QueryInterface(o.iid, reinterpret_cast<void**>(&got)), S_OK);
                ASSERT_NE(got, nullptr);
                EXPECT_EQ(identity(got), self);
                got->Release();
            }
            for (const Offered& o : refused) {
                SCOPED_TRACE(o.name);
                void* got = &got;
                EXPECT_EQ(a.object->QueryInterface(o.iid, &got), E_NOINTERFACE);
                EXPECT_EQ(got, nullptr);
            }
            HWND stands = nullptr;
            EXPECT_EQ(WindowFromAccessibleObject(a.object, &stands), S_OK);
            EXPECT_EQ(stands, window->control(control));
            LONG count = -1;
            ASSERT_EQ(a.object->get_accChildCount(&count), S_OK);
            std::vector<VARIANT> children(static_cast<std::size_t>(count) + 1);
            LONG got = -1;
            EXPECT_TRUE(SUCCEEDED(AccessibleChildren(a.object, 0, count + 1, children.data(), &got)));
            EXPECT_EQ(got, count);
            for (LONG i = 0; i < got; ++i) VariantClear(&children[static_cast<std::size_t>(i)]);
        }
    }
    const Accessible f3(window->control("F3"));
    LONG count = 0;
    EXPECT_EQ(f3.object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 42);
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
// screen reader reads the caption with the result; a failed press raises nothing on it, a switch
// that renames it its live region change alone.
// A screen reader or an automation tool that sets a box's value to more than it holds is
// refused with E_INVALIDARG, the box as it was and no message; a press computes with what it kept.
TEST_F(Win32Accessibility, AValueOverTheLimitIsRefused) {
    window->type("T1", "1000");
    window->type("T2", "10");
    Accessible box(window->control("T1"));
    ASSERT_NE(box.object, nullptr);
    const std::wstring over = std::wstring(32'766, L' ') + L"12";
    BSTR value = SysAllocStringLen(over.data(), static_cast<UINT>(over.size()));
    EXPECT_EQ(window->messagesAfter([&] { EXPECT_EQ(box.object->put_accValue(box.child, value), E_INVALIDARG); }), "");
    SysFreeString(value);
    EXPECT_EQ(window->text("T1"), "1000");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->text("T4"), "0,7005679");
}

TEST_F(Win32Accessibility, APressIsAnnouncedOnTheReadOut) {
    // EVENT_OBJECT_LIVEREGIONCHANGED of Windows 8, which Windows 7's headers do not name.
    constexpr DWORD EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;
    heard().clear();
    listenedTo() = window->control("T4");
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

    window->type("T1", "1000");
    window->type("T2", "10");
    ASSERT_EQ(window->press(), "");
    window->form().pump();
    EXPECT_EQ(events(), (std::vector<std::string>{"value: ВЕС, кг 0,7005679", "live: ВЕС, кг 0,7005679"}));

    // The switch tells the read-out's new name as a live region (the focus is on the button), its
    // value as it was; a failed press tells nothing.
    window->click("O2");
    window->form().pump();
    EXPECT_EQ(events(), std::vector<std::string>{"live: ДЛИНА, мм 0,7005679"});
    window->type("T2", "0");
    EXPECT_NE(window->press(), "");
    window->form().pump();
    EXPECT_EQ(events(), std::vector<std::string>{});

    window->type("T1", "1000");
    window->type("T2", "10");
    ASSERT_EQ(window->press(), "");
    window->form().pump();
    EXPECT_EQ(events(), (std::vector<std::string>{"value: ДЛИНА, мм 1427413,4", "live: ДЛИНА, мм 1427413,4"}));
    UnhookWinEvent(hook);
}

// Whether COM is started on this thread, the window's: CoInitializeEx answers S_FALSE then. The
// call is undone either way.
bool comStartedHere() {
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(started)) CoUninitialize();
    return started == S_FALSE;
}

// The read-out's live-region mark is made for a screen reader: a press in a window that no reader
// reads starts nothing of COM (its libraries would cost the first press milliseconds); the first
// one made while Windows says that a reader runs starts it for the mark.
TEST_F(Win32Accessibility, TheLiveRegionMarkWaitsForAScreenReader) {
    BOOL readerBefore = FALSE;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENREADER, 0, &readerBefore, 0));
    ASSERT_FALSE(readerBefore) << "a screen reader is said to run already";
    window->type("T1", "1000");
    window->type("T2", "10");
    ASSERT_EQ(window->press(), "");
    EXPECT_FALSE(comStartedHere()) << "a press with no screen reader started COM";

    ASSERT_TRUE(SystemParametersInfoW(SPI_SETSCREENREADER, TRUE, nullptr, 0));
    const std::string message = window->press();
    const bool started = comStartedHere();
    SystemParametersInfoW(SPI_SETSCREENREADER, FALSE, nullptr, 0);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(started) << "a press while a screen reader runs did not start COM for the mark";
    EXPECT_EQ(window->text("T4"), "0,7005679");
}

// The name changes screen readers are told, as "box: the name an object fetched for the event
// gives", for the controls of the form under test.
std::vector<std::string>& toldNames() {
    static std::vector<std::string> list;
    return list;
}

win32::Form*& formTold() {
    static win32::Form* f;
    return f;
}

// Writes down an event of the form under test as "box: name", the name read from the event's
// object as a screen reader would.
void writeDown(std::vector<std::string>& list, HWND hwnd, LONG object, LONG child) {
    if (formTold() == nullptr) return;
    std::string control;
    for (const ControlRecord& r : layoutTable()) {
        if (formTold()->control(r.name) == hwnd) control = r.name;
    }
    if (control.empty()) return;
    IAccessible* a = nullptr;
    VARIANT v;
    VariantInit(&v);
    if (AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &a, &v) != S_OK) {
        list.push_back(control + ": (no object)");
        return;
    }
    const Accessible got(a, v);
    list.push_back(control + ": " + got.name());
}

void CALLBACK listenToNames(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (event == EVENT_OBJECT_NAMECHANGE) writeDown(toldNames(), hwnd, object, child);
}

// The live-region changes screen readers are told, as "box: name", for the boxes of the form
// under test.
std::vector<std::string>& toldLive() {
    static std::vector<std::string> list;
    return list;
}

void CALLBACK listenToLiveRegions(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    constexpr DWORD EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED) writeDown(toldLive(), hwnd, object, child);
}

// Wherever the focus is, a switch has each box it renamed read out once: the box with the focus
// by its name change (above), every other that is shown as a live region once the switch is over,
// in reading order; a switch to the state there already, or one that renames only a hidden box,
// has nothing read out.
TEST_F(Win32Accessibility, ASwitchHasTheRenamedBoxesReadOutOnce) {
    constexpr DWORD EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;
    formTold() = &window->form();
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                               &listenToLiveRegions, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    struct Step {
        const char* button;
        bool byCode;  // selected by code (BM_SETCHECK), the focus left in T2; else clicked
        std::vector<std::string> told;
    };
    const Step steps[] = {
        {"B2", false, {"T2: ТОЛЩИНА, мм", "T3: ШИРИНА, мм"}},  // the focus on the button
        {"B2", false, {}},
        {"O2", false, {"T1: ВЕС, кг", "T4: ДЛИНА, мм"}},
        {"B1", false, {"T2: ДИАМЕТР, мм"}},  // T3 hidden
        {"B3", true, {"T3: ТОЛЩИНА СТЕНКИ, мм"}},  // the focus in T2, whose name stays
        {"B2", true, {"T3: ШИРИНА, мм"}},  // T2 is told by its name change
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        if (step.byCode) {
            window->focus("T2");
            window->form().pump();
            toldLive().clear();
            window->selectByCode(step.button);
        } else {
            toldLive().clear();
            window->click(step.button);
        }
        window->form().pump();
        EXPECT_EQ(toldLive(), step.told);
    }
    UnhookWinEvent(hook);
    formTold() = nullptr;
}

// Each switch tells screen readers the new name of each box it renames, once (a switch hides
// one caption before it shows the other), and a box that is hidden is named by nothing.
TEST_F(Win32Accessibility, EachSwitchTellsTheNewNameOfEachBoxItRenames) {
    formTold() = &window->form();
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                               &listenToNames, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    struct Step {
        const char* click;
        std::vector<std::string> told;
    };
    const Step steps[] = {
        {"O2", {"T1: ВЕС, кг", "T4: ДЛИНА, мм"}},
        {"B2", {"T2: ТОЛЩИНА, мм", "T3: ШИРИНА, мм"}},
        {"B3", {"T2: ДИАМЕТР, мм", "T3: ТОЛЩИНА СТЕНКИ, мм"}},
        {"O1", {"T1: ДЛИНА, мм", "T4: ВЕС, кг"}},
        {"B1", {"T3: "}},
        {"B3", {"T3: ТОЛЩИНА СТЕНКИ, мм"}},
        {"B3", {}},   // selected already: nothing changes
        {"C14", {}},  // a grade renames nothing
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.click);
        toldNames().clear();
        window->click(step.click);
        window->form().pump();
        EXPECT_EQ(toldNames(), step.told);
    }
    UnhookWinEvent(hook);
    formTold() = nullptr;
}

}  // namespace
}  // namespace tirval::testing
