// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form/form_model.h"
#include "ui/layout_table.h"

namespace tirval {
namespace {

// The window's state as the model sees it: the records' start state, changed by the test.
class State : public ControlState {
public:
    explicit State(const FormModel& model) : model_(model) {
        for (std::size_t i = 0; i < model.size(); ++i) {
            if (!model[i].visible) hidden_.insert(i);
            if (model[i].selected) selected_.insert(i);
        }
    }
    bool shown(std::size_t c) const override { return hidden_.count(c) == 0; }
    bool selected(std::size_t c) const override { return selected_.count(c) != 0; }

    // Selects the button and clears the others of its frame.
    void select(std::string_view name) {
        const std::size_t b = at(name);
        for (const std::size_t other : model_.groupOf(b)) selected_.erase(other);
        selected_.insert(b);
    }
    void clearGroupOf(std::string_view name) {
        for (const std::size_t other : model_.groupOf(at(name))) selected_.erase(other);
    }
    void show(std::string_view name, bool on) {
        if (on) {
            hidden_.erase(at(name));
        } else {
            hidden_.insert(at(name));
        }
    }

private:
    std::size_t at(std::string_view name) const { return model_.indexOf(name).value(); }
    const FormModel& model_;
    std::set<std::size_t> hidden_;
    std::set<std::size_t> selected_;
};

std::vector<std::string> namesOf(const FormModel& m, const std::vector<std::size_t>& order) {
    std::vector<std::string> out;
    for (const std::size_t i : order) out.emplace_back(m[i].name);
    return out;
}

// The names of the first `steps` controls Tab (or Shift+Tab) reaches from `from`.
std::vector<std::string> walk(const FormModel& m, const State& s, std::optional<std::string_view> from, bool backward,
                              int steps) {
    std::vector<std::string> out;
    std::optional<std::size_t> at = from ? m.indexOf(*from) : std::nullopt;
    for (int k = 0; k < steps; ++k) {
        at = m.tabTarget(at, backward, s);
        out.emplace_back(at ? m[*at].name : "(none)");
    }
    return out;
}

using Names = std::vector<std::string>;

TEST(FormModel, MakesTheWindowsControlsFirstThenTheFramesButtonsEachByStack) {
    const FormModel m(layoutTable());
    const Names order = namesOf(m, m.buildOrder());
    ASSERT_EQ(order.size(), 67U);
    const Names onWindow(order.begin(), order.begin() + 20);
    EXPECT_EQ(onWindow, (Names{"Text1", "Command1", "T4", "T3", "T2", "T1", "F3", "F2", "F1", "Label4", "L10",
                               "L9", "L8", "L7", "L6", "L5", "L4", "L3", "L0", "L2"}));
    const Names firstInFrames(order.begin() + 20, order.begin() + 36);
    EXPECT_EQ(firstInFrames, (Names{"C39", "C38", "C37", "C36", "C35", "C34", "C33", "C32", "C31", "C30", "C29",
                                    "C28", "C27", "C20", "C15", "C26"}));
    const Names lastInFrames(order.end() - 8, order.end());
    EXPECT_EQ(lastInFrames, (Names{"Label3", "Label2", "Label1", "B3", "B2", "B1", "O2", "O1"}));
}

TEST(FormModel, TabOrderIsByTabIndexOverTheControlsThatTakeTheFocus) {
    const FormModel m(layoutTable());
    EXPECT_EQ(namesOf(m, m.tabOrder()),
              (Names{"O1",  "O2",  "B1",  "B2",  "B3",  "C1",  "C2",  "C3",  "C4",  "C5",       "C6",
                     "C7",  "C8",  "C9",  "C10", "C11", "C12", "C13", "C14", "C16", "C17",      "C18",
                     "C19", "C21", "C22", "C23", "C24", "C25", "C26", "C15", "C20", "C27",      "C28",
                     "C29", "C30", "C31", "C32", "C33", "C34", "C35", "C36", "C37", "C38",      "C39",
                     "T1",  "T2",  "T3",  "T4",  "Command1", "Text1"}));
}

TEST(FormModel, OptionGroupsAreTheFrames) {
    const FormModel m(layoutTable());
    const auto group = [&m](std::string_view b) {
        std::vector<std::size_t> g;
        for (const std::size_t i : m.groupOf(m.indexOf(b).value())) g.push_back(i);
        return namesOf(m, g);
    };
    EXPECT_EQ(group("O2"), (Names{"O1", "O2"}));
    EXPECT_EQ(group("B1"), (Names{"B1", "B2", "B3"}));
    const Names grades = group("C27");
    ASSERT_EQ(grades.size(), 39U);
    EXPECT_EQ(grades.front(), "C1");
    EXPECT_EQ(grades[13], "C14");
    EXPECT_EQ(grades.back(), "C39");
    EXPECT_TRUE(m.groupOf(m.indexOf("T1").value()).empty());
    EXPECT_TRUE(m.groupOf(m.indexOf("F3").value()).empty());
}

// Where the controls are made one after another, each group begins at the first of its frame's
// buttons made (the build order above): O2, B3 and C39, and nowhere else.
TEST(FormModel, EachGroupStartsAtTheFirstOfItsButtonsMade) {
    const FormModel m(layoutTable());
    Names starts;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m.startsGroup(i)) starts.emplace_back(m[i].name);
    }
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (Names{"B3", "C39", "O2"}));
    EXPECT_FALSE(m.startsGroup(m.size())) << "a place past the records";
}

struct TabCase {
    const char* name;
    std::vector<std::string_view> select;  // buttons selected before the walk
    std::vector<std::string_view> clear;   // groups left with no selection
    bool showT3;
    std::optional<std::string_view> from;
    bool backward;
    Names expected;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class TabWalk : public testing::TestWithParam<TabCase> {};

TEST_P(TabWalk, EntersEachGroupAtItsSelectedButton) {
    const TabCase& c = GetParam();
    const FormModel m(layoutTable());
    State s(m);
    for (const std::string_view b : c.select) s.select(b);
    for (const std::string_view b : c.clear) s.clearGroupOf(b);
    s.show("T3", c.showT3);
    EXPECT_EQ(walk(m, s, c.from, c.backward, static_cast<int>(c.expected.size())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FormModel, TabWalk,
    testing::Values(
        TabCase{"StartForward", {}, {}, false, "O1", false,
                {"B1", "C1", "T1", "T2", "T4", "Command1", "Text1", "O1", "B1"}},
        TabCase{"StartBackwardFromTheFirstBox", {}, {}, false, "T1", true,
                {"C1", "B1", "O1", "Text1", "Command1", "T4", "T2", "T1", "C1"}},
        TabCase{"OtherSelectionForward", {"C20", "B3", "O2"}, {}, true, "T4", false,
                {"Command1", "Text1", "O2", "B3", "C20", "T1", "T2", "T3", "T4"}},
        TabCase{"OtherSelectionBackward", {"C20", "B3", "O2"}, {}, true, "O2", true,
                {"Text1", "Command1", "T4", "T3", "T2", "T1", "C20", "B3", "O2"}},
        TabCase{"FromOutsideTheOrderForward", {}, {}, false, std::nullopt, false, {"O1", "B1"}},
        TabCase{"FromOutsideTheOrderBackward", {}, {}, false, std::nullopt, true, {"Text1", "Command1"}},
        TabCase{"FromALabelForward", {}, {}, false, "L5", false, {"O1"}},
        TabCase{"GroupWithoutSelectionForward", {}, {"C1"}, false, "B1", false, {"C1", "T1"}},
        TabCase{"GroupWithoutSelectionBackward", {}, {"C1"}, false, "T1", true, {"C39", "B1"}},
        TabCase{"FromAnUnselectedButtonTheGroupIsLeft", {"C5"}, {}, false, "C2", false, {"T1"}},
        TabCase{"FromAnUnselectedButtonBackTheGroupIsLeft", {"C5"}, {}, false, "C2", true, {"B1"}}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST(FormModel, FocusStartsOnTheFirstControlThatTakesTab) {
    const FormModel m(layoutTable());
    State s(m);
    EXPECT_EQ(m[m.firstFocus(s).value()].name, "O1");
    s.select("O2");
    EXPECT_EQ(m[m.firstFocus(s).value()].name, "O2");
}

TEST(FormModel, ArrowsMoveWithinTheButtonsFrameOnly) {
    const FormModel m(layoutTable());
    const auto target = [&m](std::string_view from, ArrowKey k) -> std::string {
        const std::optional<std::size_t> t = m.arrowTarget(m.indexOf(from).value(), k);
        return t ? std::string(m[*t].name) : "(none)";
    };
    EXPECT_EQ(target("C1", ArrowKey::Down), "C2");
    EXPECT_EQ(target("C13", ArrowKey::Right), "C26");
    EXPECT_EQ(target("C39", ArrowKey::Down), "C39");
    EXPECT_EQ(target("O1", ArrowKey::Down), "O2");
    EXPECT_EQ(target("B3", ArrowKey::Right), "B3");
    EXPECT_EQ(target("T1", ArrowKey::Down), "(none)");
}

TEST(FormModel, ABoxIsNamedByTheShownLabelThatNamesIt) {
    const FormModel m(layoutTable());
    State s(m);
    const auto name = [&](std::string_view box) { return std::string(m.boxName(m.indexOf(box).value(), s)); };
    EXPECT_EQ(name("T1"), "ДЛИНА, мм");
    EXPECT_EQ(name("T2"), "ДИАМЕТР, мм");
    EXPECT_EQ(name("T3"), "");
    EXPECT_EQ(name("T4"), "ВЕС, кг");
    s.show("L4", false);
    s.show("L3", true);
    s.show("L5", false);
    s.show("L6", true);
    s.show("L8", true);
    s.show("L9", false);
    s.show("L10", true);
    EXPECT_EQ(name("T1"), "ВЕС, кг");
    EXPECT_EQ(name("T2"), "ТОЛЩИНА, мм");
    EXPECT_EQ(name("T3"), "ТОЛЩИНА СТЕНКИ, мм");
    EXPECT_EQ(name("T4"), "ДЛИНА, мм");
    EXPECT_EQ(name("Text1"), "");
    EXPECT_TRUE(m.isNamed(m.indexOf("T3").value()));
    EXPECT_FALSE(m.isNamed(m.indexOf("Text1").value()));
    EXPECT_FALSE(m.isNamed(m.indexOf("L3").value()));
}

// What a screen reader calls each control: a box the caption beside it, nothing while it is
// hidden, and no change halfway through a switch; the banner its starting text; the mode frame,
// which has no caption, the name of its record.
TEST(FormModel, SpokenNames) {
    const FormModel m(layoutTable());
    State s(m);
    const auto name = [&](std::string_view control) {
        const std::optional<std::string_view> n = m.spokenName(m.indexOf(control).value(), s);
        return n ? std::string(*n) : std::string("(unchanged)");
    };
    EXPECT_EQ(name("T1"), "ДЛИНА, мм");
    EXPECT_EQ(name("T3"), "");  // hidden
    EXPECT_EQ(name("T4"), "ВЕС, кг");
    EXPECT_EQ(name("Text1"), "www.tirval.example");
    EXPECT_EQ(name("F1"), "ВИД РАСЧЕТА");
    EXPECT_EQ(name("F2"), "ФОРМА");
    EXPECT_EQ(name("F3"), "МАРКА МЕТАЛЛА");
    EXPECT_EQ(name("O2"), "РАСЧЕТ ДЛИНЫ");
    EXPECT_EQ(name("Command1"), "ВЫЧИСЛИТЬ");
    EXPECT_EQ(name("Label2"), "АЛЮМИНИЙ");
    // A switch to «ЛИСТ (ЛЕНТА)», step by step: L5 hidden leaves T2 no caption for a moment.
    s.show("L5", false);
    EXPECT_EQ(name("T2"), "(unchanged)");
    s.show("L6", true);
    EXPECT_EQ(name("T2"), "ТОЛЩИНА, мм");
    s.show("L7", true);
    EXPECT_EQ(name("T3"), "");  // still hidden
    s.show("T3", true);
    EXPECT_EQ(name("T3"), "ШИРИНА, мм");
    // Back to the bar: the caption goes first, then the box, whose name goes with it.
    s.show("L7", false);
    EXPECT_EQ(name("T3"), "(unchanged)");
    s.show("T3", false);
    EXPECT_EQ(name("T3"), "");
    // The banner keeps its name whatever it shows.
    EXPECT_EQ(name("Text1"), "www.tirval.example");
}

// What a switch that renamed boxes has told: their new names in reading order, one sentence
// each, a hidden box's none; nothing when no box that is shown was renamed.
TEST(FormModel, RenamedAnnouncement) {
    const FormModel m(layoutTable());
    State s(m);
    const auto told = [&](std::initializer_list<const char*> boxes) {
        std::vector<std::size_t> renamed;
        for (const char* b : boxes) renamed.push_back(m.indexOf(b).value());
        return m.renamedAnnouncement(renamed, s);
    };
    // The sheet: the thickness and the width.
    s.show("L5", false);
    s.show("L6", true);
    s.show("L7", true);
    s.show("T3", true);
    EXPECT_EQ(told({"T3", "T2"}), "ТОЛЩИНА, мм. ШИРИНА, мм");
    EXPECT_EQ(told({"T2", "T2"}), "ТОЛЩИНА, мм");
    // The length mode: the mass, then the read-out's length.
    s.show("L4", false);
    s.show("L3", true);
    s.show("L9", false);
    s.show("L10", true);
    EXPECT_EQ(told({"T4", "T1"}), "ВЕС, кг. ДЛИНА, мм");
    // Back to the bar: the third box hidden, named by nothing, and not told.
    s.show("L7", false);
    s.show("T3", false);
    s.show("L6", false);
    s.show("L5", true);
    EXPECT_EQ(told({"T2", "T3"}), "ДИАМЕТР, мм");
    EXPECT_EQ(told({"T3"}), "");
    EXPECT_EQ(told({}), "");
}

std::vector<std::string> readingOrderOf(const FormModel& m, std::string_view container) {
    std::vector<std::string> out;
    const std::vector<std::size_t>& order = m.readingOrder(container);
    for (std::size_t k = 0; k < order.size(); ++k) {
        out.emplace_back(m[order[k]].name);
        EXPECT_EQ(m.readingPlace(order[k]), k) << m[order[k]].name;
    }
    return out;
}

// The order a screen reader walks the window: the banner, the titles and the instruction, then
// by Tab index with the read-out last, each caption just before its box; the grade frame's
// headings, then its buttons column by column.
TEST(FormModel, ReadingOrder) {
    const FormModel m(layoutTable());
    EXPECT_EQ(readingOrderOf(m, ""),
              (std::vector<std::string>{"Text1", "L2", "Label4", "L0", "F1", "F2", "F3", "L4", "L3", "T1", "L5",
                                        "L6", "T2", "L7", "L8", "T3", "Command1", "L9", "L10", "T4"}));
    EXPECT_EQ(readingOrderOf(m, "F1"), (std::vector<std::string>{"O1", "O2"}));
    EXPECT_EQ(readingOrderOf(m, "F2"), (std::vector<std::string>{"B1", "B2", "B3"}));
    std::vector<std::string> grades{"Label1", "Label2", "Label3"};
    for (int n = 1; n <= 39; ++n) grades.push_back(std::string("C").append(std::to_string(n)));
    EXPECT_EQ(readingOrderOf(m, "F3"), grades);
    EXPECT_EQ(readingOrderOf(m, "T1"), std::vector<std::string>{});
}

// The rule on records of its own: above the first control worked with (the frame, of the
// smallest Tab index), the heading row left to right, whatever its Tab indexes; a frame standing
// higher than that control but reaching below it is not a heading; then by Tab index, a caption
// standing right of its box still read before it, the read-out after the button with the greater
// Tab index; in the frame, its heading, then the group at the smallest Tab index of its buttons.
TEST(FormModel, ReadingOrderOfOtherRecords) {
    const ControlRecord records[] = {
        {.name = "Box", .kind = ControlKind::TextBox, .left = 300, .top = 600, .height = 50, .tabIndex = 4},
        {.name = "Caption", .kind = ControlKind::Label, .left = 600, .top = 600, .height = 50, .tabIndex = 1,
         .captionOf = "Box"},
        {.name = "Out", .kind = ControlKind::TextBox, .left = 0, .top = 400, .height = 50, .tabIndex = 3,
         .readOut = true},
        {.name = "Button", .kind = ControlKind::PushButton, .left = 0, .top = 900, .height = 50, .tabIndex = 7},
        {.name = "Right", .kind = ControlKind::Label, .left = 500, .top = 0, .height = 100, .tabIndex = 0},
        {.name = "Left", .kind = ControlKind::TextBox, .left = 0, .top = 0, .height = 100, .tabIndex = 9},
        {.name = "Tall", .kind = ControlKind::Frame, .left = 900, .top = 50, .height = 1000, .tabIndex = 6},
        {.name = "Frame", .kind = ControlKind::Frame, .left = 0, .top = 200, .height = 100, .tabIndex = 2},
        {.name = "B", .kind = ControlKind::OptionButton, .container = "Frame", .left = 0, .top = 300, .tabIndex = 5},
        {.name = "A", .kind = ControlKind::OptionButton, .container = "Frame", .left = 0, .top = 100, .tabIndex = 3},
        {.name = "Heading", .kind = ControlKind::Label, .container = "Frame", .left = 200, .top = 0, .height = 50,
         .tabIndex = 8},
    };
    const FormModel m(records);
    EXPECT_EQ(readingOrderOf(m, ""),
              (std::vector<std::string>{"Left", "Right", "Frame", "Caption", "Box", "Tall", "Button", "Out"}));
    EXPECT_EQ(readingOrderOf(m, "Frame"), (std::vector<std::string>{"Heading", "B", "A"}));
}

struct KindCase {
    const char* name;
    std::string_view control;
    ControlOperation operation;
    Status expected;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class KindCheck : public testing::TestWithParam<KindCase> {};

TEST_P(KindCheck, ReturnsTheStatusOfTheOperation) {
    const KindCase& c = GetParam();
    const FormModel m(layoutTable());
    std::size_t at = 999;
    EXPECT_EQ(m.find(c.control, c.operation, at), c.expected);
    if (c.expected == statusOk) {
        EXPECT_EQ(m[at].name, c.control);
    } else {
        EXPECT_EQ(at, 999U) << "the place is left alone on a failure";
    }
}

using enum ControlOperation;
INSTANTIATE_TEST_SUITE_P(
    FormModel, KindCheck,
    testing::Values(KindCase{"ValueOfAnOptionButton", "C39", OptionValue, statusOk},
                    KindCase{"ValueOfABox", "T1", OptionValue, statusWrongKind},
                    KindCase{"ValueOfThePushButton", "Command1", OptionValue, statusWrongKind},
                    KindCase{"TextOfABox", "T3", Text, statusOk},
                    KindCase{"TextOfALabel", "L3", Text, statusWrongKind},
                    KindCase{"TextOfAnOptionButton", "O1", Text, statusWrongKind},
                    KindCase{"PutTextIntoTheReadOut", "T4", PutText, statusOk},
                    KindCase{"PutTextIntoTheButton", "Command1", PutText, statusWrongKind},
                    KindCase{"ShowALabel", "L10", PutVisible, statusOk},
                    KindCase{"ShowABox", "T3", PutVisible, statusOk},
                    KindCase{"ShowAFrame", "F2", PutVisible, statusWrongKind},
                    KindCase{"ShowAnOptionButton", "B3", PutVisible, statusWrongKind},
                    KindCase{"ClickHandlerOnThePushButton", "Command1", OnClick, statusOk},
                    KindCase{"ClickHandlerOnAnOptionButton", "O1", OnClick, statusWrongKind},
                    KindCase{"ClickHandlerOnABox", "T1", OnClick, statusWrongKind},
                    KindCase{"SelectionHandlerOnAnOptionButton", "B2", OnSelected, statusOk},
                    KindCase{"SelectionHandlerOnThePushButton", "Command1", OnSelected, statusWrongKind},
                    KindCase{"SelectionHandlerOnAFrame", "F1", OnSelected, statusWrongKind},
                    KindCase{"NoSuchControl", "T5", Text, statusNoSuchControl},
                    KindCase{"NameIsCaseSensitive", "t1", Text, statusNoSuchControl},
                    KindCase{"EmptyName", "", PutVisible, statusNoSuchControl}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tirval
