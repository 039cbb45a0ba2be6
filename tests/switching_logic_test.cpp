/*
 * Presses mode and shape buttons on a fake window through switchCaptions and checks which controls
 * it shows or hides. The expected order of operations is spelled out here as log lines, while the
 * expected visibility comes from switchingSteps for the same button. The second test makes one
 * assignment fail and checks that those before it stay.
 */
#include "ui/switching.h"

#include <gtest/gtest.h>

#include <array>

#include "fake_window.h"

namespace tirval::testing {
namespace {

const std::array<const char*, 9> switched{"L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "T3"};

TEST(SwitchingHandlers, MakeTheirAssignmentsInOrderAndNothingElse) {
    struct Case {
        const char* button;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"O1", {"visible L3", "visible L4", "visible L9", "visible L10"}},
        {"O2", {"visible L3", "visible L4", "visible L9", "visible L10"}},
        {"B1", {"visible L5", "visible L6", "visible L7", "visible L8", "visible T3"}},
        {"B2", {"visible L5", "visible L6", "visible L7", "visible L8", "visible T3"}},
        {"B3", {"visible L5", "visible L6", "visible L7", "visible L8", "visible T3"}},
    };
    for (const Case& c : cases) {
        FakeWindow w;
        // O2 and B2 start with all nine shown, the other buttons with all nine hidden.
        for (const char* name : switched) w.controls[name].visible = (c.button[1] == '2');  // scramble
        auto before = w.controls;
        ASSERT_FALSE(switchCaptions(w, c.button).has_value());
        EXPECT_EQ(w.log, c.log) << c.button;
        // Only the listed steps go into the copy, so a change to another control fails the
        // comparison.
        for (const VisibilityStep& s : switchingSteps(c.button)) before[std::string(s.control)].visible = s.shown;
        EXPECT_EQ(w.controls, before) << c.button;
        // Running it again changes nothing.
        ASSERT_FALSE(switchCaptions(w, c.button).has_value());
        EXPECT_EQ(w.controls, before) << c.button;
    }
    EXPECT_TRUE(switchingSteps("C1").empty());
}

TEST(SwitchingHandlers, StopAtTheFirstFailingAssignment) {
    FakeWindow w;
    w.failing = "visible L7";
    const auto failure = switchCaptions(w, "B2");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->control, "L7");
    EXPECT_FALSE(w.controls["L5"].visible);  // made before the failure, and kept
    EXPECT_TRUE(w.controls["L6"].visible);
    EXPECT_FALSE(w.controls["T3"].visible);  // not reached
    // The failing operation is logged too, and nothing follows it.
    EXPECT_EQ(w.log.back(), "visible L7");
}

}  // namespace
}  // namespace tirval::testing
