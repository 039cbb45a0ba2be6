// SPDX-License-Identifier: MIT
// The captions beside the boxes in each combination of mode and shape, and the selection
// handlers of the mode and shape buttons: run once for every change of selection, whatever made
// it, and never for the button already selected.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "layout_oracle.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

using tirval::testing::PrintTo;

using FrontEndCaptions = DrivenWindow;
using FrontEndArrows = DrivenWindow;

// The two captions that stand beside each box, at the same place.
const std::map<std::string, std::vector<std::string>> captionsBeside = {
    {"T1", {"L3", "L4"}}, {"T2", {"L5", "L6"}}, {"T3", {"L7", "L8"}}, {"T4", {"L9", "L10"}}};
const char* const switched[] = {"L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "T3"};

// What is seen beside the box: the caption shown, "" for none, both joined when both show.
std::string seenBeside(const WindowDriver& window, const std::string& box) {
    std::string seen;
    for (const std::string& label : captionsBeside.at(box)) {
        if (window.shown(label)) seen += (seen.empty() ? "" : " + ") + window.text(label);
    }
    return seen;
}

std::set<std::string> shownOfSwitched(const WindowDriver& window) {
    std::set<std::string> now;
    for (const char* name : switched) {
        if (window.shown(name)) now.insert(name);
    }
    return now;
}

TEST_F(FrontEndCaptions, EachCombinationOfModeAndShapeShowsItsCaptions) {
    struct Case {
        const char* mode;
        const char* shape;
        std::set<std::string> shown;  // of L3 to L10 and T3
        const char *t1, *t2, *t3, *t4;
    };
    const Case cases[] = {
        {"O1", "B1", {"L4", "L5", "L9"}, "ДЛИНА, мм", "ДИАМЕТР, мм", "", "ВЕС, кг"},
        {"O1", "B2", {"L4", "L6", "L7", "L9", "T3"}, "ДЛИНА, мм", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ВЕС, кг"},
        {"O1", "B3", {"L4", "L5", "L8", "L9", "T3"}, "ДЛИНА, мм", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ВЕС, кг"},
        {"O2", "B1", {"L3", "L5", "L10"}, "ВЕС, кг", "ДИАМЕТР, мм", "", "ДЛИНА, мм"},
        {"O2", "B2", {"L3", "L6", "L7", "L10", "T3"}, "ВЕС, кг", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ДЛИНА, мм"},
        {"O2", "B3", {"L3", "L5", "L8", "L10", "T3"}, "ВЕС, кг", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ДЛИНА, мм"},
    };
    // Right after start, before any click: the captions of O1 and B1.
    EXPECT_EQ(shownOfSwitched(*window), cases[0].shown);
    EXPECT_EQ(seenBeside(*window, "T1"), "ДЛИНА, мм");
    EXPECT_EQ(seenBeside(*window, "T3"), "");
    for (const char* order : {"mode first", "shape first"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.mode) + " " + c.shape + ", " + order);
            const bool modeFirst = order[0] == 'm';
            EXPECT_EQ(window->click(modeFirst ? c.mode : c.shape), "");
            EXPECT_EQ(window->click(modeFirst ? c.shape : c.mode), "");
            EXPECT_EQ(shownOfSwitched(*window), c.shown);
            EXPECT_EQ(seenBeside(*window, "T1"), c.t1);
            EXPECT_EQ(seenBeside(*window, "T2"), c.t2);
            EXPECT_EQ(seenBeside(*window, "T3"), c.t3);
            EXPECT_EQ(seenBeside(*window, "T4"), c.t4);
            for (const char* always : {"T1", "T2", "T4", "L0", "L2", "Label1", "Label4", "Text1", "Command1"}) {
                EXPECT_TRUE(window->shown(always)) << always;
            }
        }
    }
}

// Switching reads, clears and recomputes no text: T3 keeps what it holds while hidden, and T4
// the last result under the other mode's caption.
TEST_F(FrontEndCaptions, SwitchingKeepsEveryText) {
    window->click("B2");
    window->type("T1", "1000");
    window->type("T2", "2");
    window->type("T3", "1000");
    ASSERT_EQ(window->press(), "");
    const std::string result = window->text("T4");
    ASSERT_NE(result, "");
    const std::string banner = window->text("Text1");

    window->click("B1");
    EXPECT_FALSE(window->shown("T3"));
    window->click("B3");
    EXPECT_TRUE(window->shown("T3"));
    EXPECT_EQ(window->text("T3"), "1000");
    window->click("O2");
    // A mode change leaves the shape's rows alone.
    EXPECT_EQ(shownOfSwitched(*window), (std::set<std::string>{"L3", "L5", "L8", "L10", "T3"}));
    EXPECT_EQ(seenBeside(*window, "T4"), "ДЛИНА, мм");
    EXPECT_EQ(window->text("T4"), result);
    window->click("O1");
    window->click("C14");
    EXPECT_EQ(shownOfSwitched(*window), (std::set<std::string>{"L4", "L5", "L8", "L9", "T3"}));
    EXPECT_EQ(window->text("T1"), "1000");
    EXPECT_EQ(window->text("T2"), "2");
    EXPECT_EQ(window->text("T3"), "1000");
    EXPECT_EQ(window->text("T4"), result);
    EXPECT_EQ(window->text("Text1"), banner);
}

// What each mode and shape button shows when selected, of L3 to L10 and T3.
const std::map<std::string, std::set<std::string>> shownBy = {
    {"O1", {"L4", "L9"}}, {"O2", {"L3", "L10"}},
    {"B1", {"L5"}}, {"B2", {"L6", "L7", "T3"}}, {"B3", {"L5", "L8", "T3"}}};

struct Way {
    const char* name;
    std::function<void(WindowDriver&, const std::string&)> select;
};

const std::vector<std::string> modes{"O1", "O2"};
const std::vector<std::string> shapes{"B1", "B2", "B3"};

// The arrow that moves from the group's selected button towards the button, or away from the
// group's end when it is selected already; the focus is put on the selected one by a click.
void selectWithArrow(WindowDriver& w, const std::string& button) {
    const std::vector<std::string>& group = button[0] == 'O' ? modes : shapes;
    std::size_t from = 0, to = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (w.selected(group[i])) from = i;
        if (group[i] == button) to = i;
    }
    w.click(group[from]);
    ASSERT_EQ(w.focused(), group[from]);
    const bool right = to > from || (to == from && to + 1 == group.size());
    w.key(right ? Key::Right : Key::Left);
}

const Way ways[] = {
    {"Mouse", [](WindowDriver& w, const std::string& b) { w.click(b); }},
    {"ArrowKey", selectWithArrow},
    {"SpaceOnTheFocusedButton",
     [](WindowDriver& w, const std::string& b) {
         w.focus(b);
         w.key(Key::Space);
     }},
    {"AccessibilityAction", [](WindowDriver& w, const std::string& b) { w.selectByAccessibilityAction(b); }},
    {"Code", [](WindowDriver& w, const std::string& b) { w.selectByCode(b); }},
};

using FrontEndSelectionBy = DrivenWindowWithRow<Way>;

// The steps go on from one another in one window: the runs are counted since its start.
TEST_P(FrontEndSelectionBy, EveryWayRunsTheHandlerOncePerChangeAndNotForTheSelectedButton) {
    struct Step {
        const char* button;
        std::map<std::string, int, std::less<>> runs;  // every run since the start
    };
    const Step steps[] = {
        {"O1", {}},  // selected at start
        {"B1", {}},  // selected at start
        {"O2", {{"O2", 1}}},
        {"O2", {{"O2", 1}}},
        {"O1", {{"O1", 1}, {"O2", 1}}},
        {"B2", {{"O1", 1}, {"O2", 1}, {"B2", 1}}},
        {"B3", {{"O1", 1}, {"O2", 1}, {"B2", 1}, {"B3", 1}}},
        {"B3", {{"O1", 1}, {"O2", 1}, {"B2", 1}, {"B3", 1}}},
    };
    const Way& way = GetParam();
    std::string mode = "O1", shape = "B1";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        way.select(*window, step.button);
        (step.button[0] == 'O' ? mode : shape) = step.button;
        EXPECT_TRUE(window->selected(step.button));
        EXPECT_EQ(window->allHandlerRuns(), step.runs);
        // The captions follow the selection.
        std::set<std::string> expected = shownBy.at(mode);
        expected.insert(shownBy.at(shape).begin(), shownBy.at(shape).end());
        EXPECT_EQ(shownOfSwitched(*window), expected);
    }
    EXPECT_TRUE(window->selected("O1") && !window->selected("O2"));
    EXPECT_TRUE(window->selected("B3") && !window->selected("B1") && !window->selected("B2"));
}

INSTANTIATE_TEST_SUITE_P(FrontEndSelection, FrontEndSelectionBy, ::testing::ValuesIn(ways), RowName());

// Each frame is one exclusive group, the grade frame's three columns together: a click clears the
// button selected before in its frame and leaves the other frames alone.
struct GroupRow {
    const char* name;
    std::vector<std::string> clicks;
    std::set<std::string> selected;
};
const GroupRow groupRows[] = {
    {"AtStart", {}, {"O1", "B1", "C1"}},
    {"AfterC27", {"C27"}, {"O1", "B1", "C27"}},
    {"AfterC39AndC13", {"C39", "C13"}, {"O1", "B1", "C13"}},
    {"AfterC20AndC15", {"C20", "C15"}, {"O1", "B1", "C15"}},
    {"AfterO2", {"O2"}, {"O2", "B1", "C1"}},
    {"AfterB3", {"B3"}, {"O1", "B3", "C1"}},
    {"AfterB2O2C14AndO1", {"B2", "O2", "C14", "O1"}, {"O1", "B2", "C14"}},
};

using FrontEndGroupsAfterClicks = DrivenWindowWithRow<GroupRow>;

TEST_P(FrontEndGroupsAfterClicks, EachFrameKeepsOneSelection) {
    const GroupRow& c = GetParam();
    for (const std::string& name : c.clicks) EXPECT_EQ(window->click(name), "");
    std::set<std::string> now;
    for (const ExpectedControl& e : expectedLayout) {
        if (e.kind == ExpectedKind::OptionButton && window->selected(e.name)) now.insert(e.name);
    }
    EXPECT_EQ(now, c.selected);
}

INSTANTIATE_TEST_SUITE_P(FrontEndGroups, FrontEndGroupsAfterClicks, ::testing::ValuesIn(groupRows), RowName());

// The arrows move among the buttons of a frame as they stand on screen: Up and Down within a
// column, Left and Right to the nearest row of the neighbouring column, and at an edge nowhere.
// The selection moves with the focus.
struct ArrowRow {
    const char* name;
    const char* start;
    Key key;
    const char* reached;
};
const ArrowRow arrowRows[] = {
    {"O1_Right", "O1", Key::Right, "O2"},
    {"O2_Right", "O2", Key::Right, "O2"},
    {"O2_Left", "O2", Key::Left, "O1"},
    {"O1_Left", "O1", Key::Left, "O1"},
    {"O1_Down", "O1", Key::Down, "O2"},
    {"O2_Up", "O2", Key::Up, "O1"},
    {"O1_Up", "O1", Key::Up, "O1"},
    {"B1_Right", "B1", Key::Right, "B2"},
    {"B2_Right", "B2", Key::Right, "B3"},
    {"B3_Right", "B3", Key::Right, "B3"},
    {"B3_Left", "B3", Key::Left, "B2"},
    {"B1_Left", "B1", Key::Left, "B1"},
    {"C1_Up", "C1", Key::Up, "C1"},
    {"C1_Down", "C1", Key::Down, "C2"},
    {"C1_Left", "C1", Key::Left, "C1"},
    {"C1_Right", "C1", Key::Right, "C14"},
    {"C6_Right", "C6", Key::Right, "C19"},  // БрОЦС5-5-5, БрОЦ4-3 to АМг6, 1561, which lies over its end
    {"C13_Down", "C13", Key::Down, "C13"},  // Л68, at the bottom of its column
    {"C13_Right", "C13", Key::Right, "C26"},
    {"C14_Left", "C14", Key::Left, "C1"},
    {"C14_Right", "C14", Key::Right, "C27"},
    {"C14_Up", "C14", Key::Up, "C14"},
    {"C14_Down", "C14", Key::Down, "C15"},
    {"C15_Up", "C15", Key::Up, "C14"},
    {"C19_Left", "C19", Key::Left, "C6"},
    {"C20_Up", "C20", Key::Up, "C19"},
    {"C20_Down", "C20", Key::Down, "C21"},
    {"C20_Right", "C20", Key::Right, "C33"},
    {"C26_Down", "C26", Key::Down, "C26"},
    {"C26_Right", "C26", Key::Right, "C39"},
    {"C27_Right", "C27", Key::Right, "C27"},  // ВТ1-0, in the right-hand column
    {"C27_Up", "C27", Key::Up, "C27"},
    {"C27_Left", "C27", Key::Left, "C14"},
    {"C36_Left", "C36", Key::Left, "C23"},  // ВТ9 to Д16, on row 10
    {"C39_Down", "C39", Key::Down, "C39"},
    {"C39_Left", "C39", Key::Left, "C26"},
};

using FrontEndArrowsFrom = DrivenWindowWithRow<ArrowRow>;

TEST_P(FrontEndArrowsFrom, MoveAsTheButtonsStandAndStopAtTheEdges) {
    const ArrowRow& c = GetParam();
    window->click(c.start);
    ASSERT_EQ(window->focused(), c.start);
    window->key(c.key);
    EXPECT_EQ(window->focused(), c.reached);
    EXPECT_TRUE(window->selected(c.reached));
    if (std::string_view(c.start) != c.reached) {
        EXPECT_FALSE(window->selected(c.start));
    }
}

INSTANTIATE_TEST_SUITE_P(FrontEndArrows, FrontEndArrowsFrom, ::testing::ValuesIn(arrowRows), RowName());

// Whether an arrow key selects the button it moves to is each toolkit's own convention, as its
// users know it (FormModel::arrowTarget): Qt selects it only when the button left was selected,
// Windows whenever it is not selected yet. The two differ only with the focus on a button that is
// not its group's selected one, which code can bring about; each front end's side is pinned here.
TEST_F(FrontEndArrows, FromAButtonNotSelectedEachToolkitKeepsItsConvention) {
    struct Row {
        const char* name;
        std::string_view toolkit;
        bool selects;  // whether the button reached is selected
    };
    const Row rows[] = {
        {"Qt moves the focus only", "Qt", false},
        {"Windows selects the button reached", "Win32", true},
    };
    int checked = 0;
    for (const Row& r : rows) {
        if (r.toolkit != WindowDriver::toolkit()) continue;
        SCOPED_TRACE(r.name);
        ++checked;
        ASSERT_TRUE(window->selected("B1"));
        window->focus("B2");
        ASSERT_EQ(window->focused(), "B2");
        ASSERT_FALSE(window->selected("B2"));
        window->key(Key::Right);
        EXPECT_EQ(window->focused(), "B3");
        EXPECT_EQ(window->selected("B3"), r.selects);
        EXPECT_EQ(window->selected("B1"), !r.selects);
    }
    EXPECT_EQ(checked, 1) << "a row for the toolkit " << WindowDriver::toolkit();
}

}  // namespace
}  // namespace tirval::testing
