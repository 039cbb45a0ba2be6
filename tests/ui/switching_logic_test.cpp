// SPDX-License-Identifier: MIT
#include "ui/switching.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_window.h"

namespace tirval::testing {
namespace {

// Checks switchCaptions against a table that gives, for each button, the ordered visibility
// assignments it must make. The parameterized tests run once per row and derive both the expected
// log and the expected control state from it; the plain tests pin down names without a handler and
// calls that fail partway. Each run gets a new FakeWindow, so no state passes from one to the
// next.
struct Assignment {
    const char* control;
    bool shown;
};

struct Handler {
    const char* button;
    std::vector<Assignment> steps;  // in the order they are made
};

// The five click handlers, each a fixed list of visibility assignments.
const Handler handlers[] = {
    {"O1", {{"L3", false}, {"L4", true}, {"L9", true}, {"L10", false}}},
    {"O2", {{"L3", true}, {"L4", false}, {"L9", false}, {"L10", true}}},
    {"B1", {{"L5", true}, {"L6", false}, {"L7", false}, {"L8", false}, {"T3", false}}},
    {"B2", {{"L5", false}, {"L6", true}, {"L7", true}, {"L8", false}, {"T3", true}}},
    {"B3", {{"L5", true}, {"L6", false}, {"L7", false}, {"L8", true}, {"T3", true}}},
};

// Every control named in the table above. One that is added there belongs here too, or the test
// that presets all controls would leave it at its default.
const char* const switchable[] = {"L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "T3"};

// The log holds names but no values: {"L3", false} becomes "visible L3". Comparing logs therefore
// proves order and count, and the values need the separate comparison of controls.
std::vector<std::string> logOf(const std::vector<Assignment>& steps) {
    std::vector<std::string> log;
    for (const Assignment& a : steps) log.push_back(std::string("visible ") + a.control);
    return log;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Handler's namespace; a
// failing case then prints its button.
void PrintTo(const Handler& h, std::ostream* os) { *os << h.button; }

class SwitchingHandler : public ::testing::TestWithParam<Handler> {};

TEST_P(SwitchingHandler, MakesItsAssignmentsInOrderAndNothingElse) {
    const Handler& h = GetParam();
    FakeWindow w;
    // Every control the handler sets starts the other way, so that each assignment shows.
    for (const Assignment& a : h.steps) w.controls[a.control].visible = !a.shown;
    // Copied after the presets, so comparing the whole map also catches a write to a control
    // outside the row.
    auto expected = w.controls;
    for (const Assignment& a : h.steps) expected[a.control].visible = a.shown;

    ASSERT_FALSE(switchCaptions(w, h.button).has_value());
    EXPECT_EQ(w.log, logOf(h.steps));
    EXPECT_EQ(w.controls, expected) << "only the listed controls change";

    // Running it again makes the same assignments and changes nothing.
    w.log.clear();
    ASSERT_FALSE(switchCaptions(w, h.button).has_value());
    EXPECT_EQ(w.log, logOf(h.steps));
    EXPECT_EQ(w.controls, expected);
}

TEST_P(SwitchingHandler, WritesAbsoluteValuesWhateverTheControlsShow) {
    const Handler& h = GetParam();
    // Two starts tell setting from toggling: flipping L3 for O1 would look right from all shown,
    // but wrong from all hidden.
    for (const bool start : {false, true}) {
        SCOPED_TRACE(start ? "from all shown" : "from all hidden");
        FakeWindow w;
        for (const char* name : switchable) w.controls[name].visible = start;
        EXPECT_FALSE(switchCaptions(w, h.button).has_value());
        for (const Assignment& a : h.steps) EXPECT_EQ(w.controls[a.control].visible, a.shown) << a.control;
    }
}

TEST(SwitchingHandlers, OtherControlsHaveNoHandler) {
    for (const char* name : {"C1", "C39", "Command1", "T1", "F1"}) {
        FakeWindow w;
        const auto before = w.controls;
        // An unknown name gives the same empty result as success, so the log and the controls must
        // show that nothing was done.
        EXPECT_FALSE(switchCaptions(w, name).has_value()) << name;
        EXPECT_TRUE(w.log.empty()) << name;
        EXPECT_EQ(w.controls, before) << name;
    }
}

TEST(SwitchingHandlers, StopAtAnyNegativeStatus) {
    for (const Status status : {statusNoSuchControl, statusWrongKind, Status{-2147467259}}) {
        FakeWindow w;
        w.failing = "visible L4";
        w.failingStatus = status;
        const auto failure = switchCaptions(w, "O2");
        ASSERT_TRUE(failure.has_value()) << status;
        EXPECT_EQ(failure->status, status);
        // L4 is second of O2's four steps: the refused attempt is logged, while L9 and L10 are
        // never tried.
        EXPECT_EQ(w.log, (std::vector<std::string>{"visible L3", "visible L4"})) << status;
    }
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
    EXPECT_EQ(w.log.back(), "visible L7");
}

TEST(SwitchingHandlers, RunningOutOfMemoryStopsTheSwitchAndIsReported) {
    FakeWindow w;
    w.exhausting = "visible L7";
    const auto failure = switchCaptions(w, "B2");
    ASSERT_TRUE(failure.has_value());
    // The kind tells exhaustion apart from a control's refusal, which is reported as
    // Kind::Control.
    EXPECT_EQ(failure->kind, HandlerFailure::Kind::OutOfMemory);
    EXPECT_EQ(w.log.back(), "visible L7");
    EXPECT_TRUE(w.controls["L6"].visible);  // not reached
}

TEST_P(SwitchingHandler, KeepsTheStepsBeforeAFailingOneAndSkipsTheRest) {
    const Handler& h = GetParam();
    for (std::size_t k = 0; k < h.steps.size(); ++k) {
        SCOPED_TRACE(std::string("failing at ") + h.steps[k].control);
        FakeWindow w;
        for (const Assignment& a : h.steps) w.controls[a.control].visible = !a.shown;
        auto expected = w.controls;
        // Only the k steps before the failure reach their targets. For B1 with k = 2, L5 and L6
        // are switched, while L7, L8 and T3 keep their presets.
        for (std::size_t i = 0; i < k; ++i) expected[h.steps[i].control].visible = h.steps[i].shown;
        w.failing = std::string("visible ") + h.steps[k].control;

        const auto failure = switchCaptions(w, h.button);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, HandlerFailure::Kind::Control);
        EXPECT_EQ(failure->control, h.steps[k].control);
        EXPECT_EQ(failure->status, w.failingStatus);
        // One entry more than the controls changed, because the failing attempt is logged too.
        const std::vector<Assignment> made(h.steps.begin(), h.steps.begin() + static_cast<long>(k) + 1);
        EXPECT_EQ(w.log, logOf(made));
        EXPECT_EQ(w.controls, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(SwitchingHandlers, SwitchingHandler, ::testing::ValuesIn(handlers),
                         [](const ::testing::TestParamInfo<Handler>& info) {
                             // GoogleTest needs unique, alphanumeric suffixes, so two rows must
                             // not share a button.
                             return std::string(info.param.button);
                         });

}  // namespace
}  // namespace tirval::testing
