// SPDX-License-Identifier: MIT
// Stacking and Tab order come from the records' numbers, not from the order in which the records
// are listed: a small form whose numbers run against its listing.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/form/form_layout.h"
#include "platform/qt/form.h"

namespace tirval {
namespace {

using enum ControlKind;

constexpr FormRecord smallForm{.name = "Small", .title = "Small", .clientWidth = 3000, .clientHeight = 3000};

// Three labels over one square on the window, a frame with two overlapping option buttons, and
// two text boxes; in each container the first listed has the largest stack number and the last
// listed neither the smallest nor the largest.
constexpr ControlRecord overlapping[] = {
    {.name = "Low", .kind = Label, .left = 0, .top = 0, .width = 900, .height = 900, .tabIndex = 0, .stack = 7,
     .caption = "low"},
    {.name = "High", .kind = Label, .left = 150, .top = 150, .width = 300, .height = 300, .tabIndex = 1, .stack = 1,
     .caption = "high"},
    {.name = "Middle", .kind = Label, .left = 300, .top = 300, .width = 900, .height = 900, .tabIndex = 2, .stack = 4,
     .caption = "middle"},
    {.name = "Frame", .kind = Frame, .left = 1500, .top = 0, .width = 1500, .height = 1500, .tabIndex = 3, .stack = 5},
    {.name = "Under", .kind = OptionButton, .container = "Frame", .left = 150, .top = 300, .width = 900,
     .height = 300, .tabIndex = 6, .stack = 3, .caption = "under", .selected = true},
    {.name = "Over", .kind = OptionButton, .container = "Frame", .left = 600, .top = 300, .width = 900,
     .height = 300, .tabIndex = 4, .stack = 2, .caption = "over"},
    {.name = "Second", .kind = TextBox, .left = 0, .top = 1500, .width = 1200, .height = 450, .tabIndex = 8,
     .stack = 6},
    {.name = "First", .kind = TextBox, .left = 0, .top = 2100, .width = 1200, .height = 450, .tabIndex = 5,
     .stack = 8},
};

QPoint px(int leftTwips, int topTwips) { return {leftTwips / twipsPerPixel, topTwips / twipsPerPixel}; }

TEST(FormStacking, SmallerStackNumberLiesAboveWhateverTheListing) {
    qt::Form form(smallForm, overlapping);
    QWidget* window = form.window();
    // Where all three labels overlap, High (stack 1) is on top; where only Low and Middle do,
    // Middle (4) lies over Low (7).
    EXPECT_EQ(window->childAt(px(375, 375)), form.control("High"));
    EXPECT_EQ(window->childAt(px(750, 750)), form.control("Middle"));
    EXPECT_EQ(window->childAt(px(75, 75)), form.control("Low"));
    // In the frame, Over (2) lies over Under (3) although listed after it.
    QWidget* frame = form.control("Frame");
    EXPECT_EQ(frame->childAt(px(800, 450)), form.control("Over"));
    EXPECT_EQ(frame->childAt(px(300, 450)), form.control("Under"));

    std::vector<QObject*> labels;
    for (QObject* o : window->children()) {
        if (o == form.control("Low") || o == form.control("Middle") || o == form.control("High")) labels.push_back(o);
    }
    EXPECT_EQ(labels, (std::vector<QObject*>{form.control("Low"), form.control("Middle"), form.control("High")}));
}

TEST(FormStacking, TabFollowsTheIndexesWhateverTheListing) {
    qt::Form form(smallForm, overlapping);
    // Over (4), First (5), Under (6, the selected one), Second (8).
    std::vector<QWidget*> chain;
    QWidget* start = form.control("Over");
    QWidget* c = start;
    const std::vector<QWidget*> focusable{form.control("Over"), form.control("First"), form.control("Under"),
                                          form.control("Second")};
    do {
        if (std::find(focusable.begin(), focusable.end(), c) != focusable.end()) chain.push_back(c);
        c = c->nextInFocusChain();
    } while (c != start && chain.size() <= focusable.size());
    EXPECT_EQ(chain, focusable);
}

}  // namespace
}  // namespace tirval
