// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form/option_grid.h"
#include "ui/layout_table.h"

namespace tirval {
namespace {

// The named frame's option buttons, in table order.
std::vector<const ControlRecord*> buttonsOf(std::string_view frame) {
    // The vector holds addresses, not copies, so the records must outlive it.
    std::vector<const ControlRecord*> out;
    for (const ControlRecord& r : layoutTable()) {
        if (r.kind == ControlKind::OptionButton && r.container == frame) out.push_back(&r);
    }
    return out;
}

// One key press and where it should lead. Equal from and to mean that the arrow stops at an edge,
// as Down does on C13.
struct ArrowCase {
    std::string_view frame;
    std::string_view from;
    ArrowKey key;
    std::string_view to;
};

class ArrowTarget : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowTarget, MovesAsTheButtonsStandOnScreen) {
    const ArrowCase& c = GetParam();
    const auto buttons = buttonsOf(c.frame);
    // One past the last index stands for "not found". A misspelt button, or a frame without option
    // buttons (0 < 0), then fails the assertion below before arrowTarget gets a bad index.
    std::size_t from = buttons.size();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->name == c.from) from = i;
    }
    ASSERT_LT(from, buttons.size());
    const std::size_t to = arrowTarget(buttons, from, c.key);
    // ASSERT, not EXPECT: it leaves the test before buttons[to] could read past the end.
    ASSERT_LT(to, buttons.size());
    EXPECT_EQ(buttons[to]->name, c.to);
}

std::string_view keyName(ArrowKey key) {
    // Indexed by the enumerator's value, so the order here must follow ArrowKey's, and a fifth key
    // would need its own entry.
    static constexpr std::string_view names[] = {"Left", "Right", "Up", "Down"};
    return names[static_cast<int>(key)];
}

// A case's name as the test report shows it, such as C27RightToC27.
std::string caseName(const testing::TestParamInfo<ArrowCase>& info) {
    const ArrowCase& c = info.param;
    // GoogleTest needs unique names without spaces or punctuation. The frame is left out, so two
    // frames sharing button names could clash; here C, O and B keep them apart.
    return std::string(c.from) + std::string(keyName(c.key)) + "To" + std::string(c.to);
}

// Found by argument-dependent lookup, so it must stay in ArrowCase's namespace. A case prints as
// "F3: C1 Right -> C14".
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.frame << ": " << c.from << ' ' << keyName(c.key) << " -> " << c.to;
}

using enum ArrowKey;
// In the grade grid a sideways step changes the number by 13: C36 Left gives C23, since 36 - 13 =
// 23.
INSTANTIATE_TEST_SUITE_P(
    Frames, ArrowTarget,
    testing::Values(
        // The grade grid: columns of 13, rows matched by height, edges stop.
        ArrowCase{"F3", "C1", Down, "C2"}, ArrowCase{"F3", "C2", Up, "C1"},
        ArrowCase{"F3", "C1", Up, "C1"}, ArrowCase{"F3", "C13", Down, "C13"},
        ArrowCase{"F3", "C1", Left, "C1"}, ArrowCase{"F3", "C1", Right, "C14"},
        ArrowCase{"F3", "C14", Right, "C27"}, ArrowCase{"F3", "C27", Right, "C27"},
        ArrowCase{"F3", "C27", Left, "C14"}, ArrowCase{"F3", "C14", Left, "C1"},
        ArrowCase{"F3", "C13", Right, "C26"}, ArrowCase{"F3", "C26", Left, "C13"},
        ArrowCase{"F3", "C36", Left, "C23"}, ArrowCase{"F3", "C23", Right, "C36"},
        ArrowCase{"F3", "C14", Down, "C15"}, ArrowCase{"F3", "C26", Down, "C26"},
        ArrowCase{"F3", "C39", Down, "C39"}, ArrowCase{"F3", "C7", Right, "C20"},
        // The one-row frames: every arrow moves along the row, edges stop.
        ArrowCase{"F1", "O1", Right, "O2"}, ArrowCase{"F1", "O1", Down, "O2"},
        ArrowCase{"F1", "O2", Left, "O1"}, ArrowCase{"F1", "O2", Up, "O1"},
        ArrowCase{"F1", "O2", Right, "O2"}, ArrowCase{"F1", "O1", Up, "O1"},
        ArrowCase{"F2", "B1", Right, "B2"}, ArrowCase{"F2", "B2", Down, "B3"},
        ArrowCase{"F2", "B3", Right, "B3"}, ArrowCase{"F2", "B3", Left, "B2"},
        ArrowCase{"F2", "B1", Up, "B1"}),
    caseName);

}  // namespace
}  // namespace tirval
