// SPDX-License-Identifier: MIT
// Tab and Shift+Tab through the whole window: ascending tab index over the controls that take the
// focus, each group of option buttons entered at its selected button from either side, however
// that button was selected; T3 only while it is shown.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "window_driver.h"

namespace tirval::testing {
namespace {

using tirval::testing::PrintTo;

using FrontEndTab = DrivenWindow;
using Names = std::vector<std::string>;

// The controls reached by pressing the key again and again.
Names walk(WindowDriver& window, Key key, std::size_t steps) {
    Names seen;
    for (std::size_t i = 0; i < steps; ++i) {
        window.key(key);
        seen.push_back(window.focused());
    }
    return seen;
}

TEST_F(FrontEndTab, StartsOnTheFirstModeButtonAndGoesRoundBothWays) {
    ASSERT_EQ(window->focused(), "O1");
    EXPECT_EQ(walk(*window, Key::Tab, 8), (Names{"B1", "C1", "T1", "T2", "T4", "Command1", "Text1", "O1"}));
    EXPECT_EQ(walk(*window, Key::ShiftTab, 8), (Names{"Text1", "Command1", "T4", "T2", "T1", "C1", "B1", "O1"}));
}

struct Selection {
    const char* name;  // how the buttons were selected
    std::function<void(WindowDriver&)> change;
    Names selected;  // the mode, shape and grade selected afterwards
    Names forward;   // from T1, with Tab, round to T1
    Names backward;  // from T1, with Shift+Tab, round to T1
};

const Selection selections[] = {
    {"NoneSinceTheStart", [](WindowDriver&) {}, {"O1", "B1", "C1"},
     {"T2", "T4", "Command1", "Text1", "O1", "B1", "C1", "T1"},
     {"C1", "B1", "O1", "Text1", "Command1", "T4", "T2", "T1"}},
    {"Mouse",
     [](WindowDriver& w) {
         w.click("O2");
         w.click("B3");
         w.click("C20");
     },
     {"O2", "B3", "C20"},
     {"T2", "T3", "T4", "Command1", "Text1", "O2", "B3", "C20", "T1"},
     {"C20", "B3", "O2", "Text1", "Command1", "T4", "T3", "T2", "T1"}},
    {"ArrowKeys",
     [](WindowDriver& w) {
         // From O1, where the focus starts: Right to O2; Tab to B1, Right to B2; Tab to C1, Down
         // twice to C3.
         w.key(Key::Right);
         w.key(Key::Tab);
         w.key(Key::Right);
         w.key(Key::Tab);
         w.key(Key::Down);
         w.key(Key::Down);
     },
     {"O2", "B2", "C3"},
     {"T2", "T3", "T4", "Command1", "Text1", "O2", "B2", "C3", "T1"},
     {"C3", "B2", "O2", "Text1", "Command1", "T4", "T3", "T2", "T1"}},
    {"AccessibilityAction",
     [](WindowDriver& w) {
         w.selectByAccessibilityAction("O2");
         w.selectByAccessibilityAction("B3");
         w.selectByAccessibilityAction("C39");
     },
     {"O2", "B3", "C39"},
     {"T2", "T3", "T4", "Command1", "Text1", "O2", "B3", "C39", "T1"},
     {"C39", "B3", "O2", "Text1", "Command1", "T4", "T3", "T2", "T1"}},
    {"Code",
     [](WindowDriver& w) {
         w.selectByCode("O2");
         w.selectByCode("B2");
         w.selectByCode("C27");
     },
     {"O2", "B2", "C27"},
     {"T2", "T3", "T4", "Command1", "Text1", "O2", "B2", "C27", "T1"},
     {"C27", "B2", "O2", "Text1", "Command1", "T4", "T3", "T2", "T1"}},
};

// From the first box, each way round first, on a window whose selection was changed: every group
// is entered at its selected button, also before any of its buttons has had the focus.
struct Direction {
    const char* name;
    bool backwardFirst;
};
const Direction directions[] = {{"ShiftTabFirst", true}, {"TabFirst", false}};

using FrontEndTabAfterSelection = DrivenWindowWithRow<std::tuple<Selection, Direction>>;

TEST_P(FrontEndTabAfterSelection, EntersEachGroupAtItsSelectionFromBothSides) {
    const auto& [s, d] = GetParam();
    s.change(*window);
    for (const std::string& b : s.selected) EXPECT_TRUE(window->selected(b)) << b;
    window->click("T1");
    ASSERT_EQ(window->focused(), "T1");
    if (d.backwardFirst) {
        EXPECT_EQ(walk(*window, Key::ShiftTab, s.backward.size()), s.backward);
        EXPECT_EQ(walk(*window, Key::Tab, s.forward.size()), s.forward);
    } else {
        EXPECT_EQ(walk(*window, Key::Tab, s.forward.size()), s.forward);
        EXPECT_EQ(walk(*window, Key::ShiftTab, s.backward.size()), s.backward);
    }
}

INSTANTIATE_TEST_SUITE_P(FrontEndTab, FrontEndTabAfterSelection,
                         ::testing::Combine(::testing::ValuesIn(selections), ::testing::ValuesIn(directions)),
                         RowName());

// Reached with Tab, a box selects what it holds, so that typing replaces it.
TEST_F(FrontEndTab, SelectsTheTextOfTheBoxItReaches) {
    window->type("T1", "1000");
    window->type("T2", "десять");
    window->click("C1");
    window->key(Key::Tab);
    ASSERT_EQ(window->focused(), "T1");
    EXPECT_EQ(window->selectedText("T1"), "1000");
    window->key(Key::Tab);
    ASSERT_EQ(window->focused(), "T2");
    EXPECT_EQ(window->selectedText("T2"), "десять");
    window->key(Key::ShiftTab);
    EXPECT_EQ(window->selectedText("T1"), "1000");
}

// Enter and Escape press nothing and close nothing, wherever the focus is; Space presses the
// focused «ВЫЧИСЛИТЬ».
struct FocusRow {
    const char* name;  // the control with the focus
};
const FocusRow focusRows[] = {{"T1"}, {"T2"}, {"Command1"}, {"O1"}, {"C1"}};

using FrontEndKeysOn = DrivenWindowWithRow<FocusRow>;

TEST_P(FrontEndKeysOn, EnterAndEscapePressNothing) {
    const char* where = GetParam().name;
    window->type("T1", "1000");
    window->type("T2", "10");
    window->focus(where);
    EXPECT_EQ(window->key(Key::Enter), "");
    EXPECT_EQ(window->key(Key::Escape), "");
    EXPECT_EQ(window->text("T4"), "");
    EXPECT_EQ(window->focused(), where);
    EXPECT_TRUE(window->shown("T1"));
    window->focus("Command1");
    EXPECT_EQ(window->key(Key::Space), "");
    EXPECT_EQ(window->text("T4"), "0,7005679");
}

INSTANTIATE_TEST_SUITE_P(FrontEndKeys, FrontEndKeysOn, ::testing::ValuesIn(focusRows), RowName());

}  // namespace
}  // namespace tirval::testing
