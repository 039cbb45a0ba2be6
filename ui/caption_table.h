// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <optional>
#include <string_view>

#include "ui/modes.h"

namespace tirval {

// Some values of the mode, or some values of the shape.
struct Choices {
    enum class Of { Mode, Shape };
    Of of;
    unsigned bits;  // one per CalcMode or ProfileShape value
};

template <class Value>
constexpr unsigned bitOf(Value value) {
    return 1U << static_cast<unsigned>(value);
}

template <std::same_as<CalcMode>... More>
constexpr Choices choices(CalcMode mode, More... more) {
    return {Choices::Of::Mode, (bitOf(mode) | ... | bitOf(more))};
}
template <std::same_as<ProfileShape>... More>
constexpr Choices choices(ProfileShape shape, More... more) {
    return {Choices::Of::Shape, (bitOf(shape) | ... | bitOf(more))};
}

// A control that the mode or the shape buttons show and hide: a caption label beside the box it
// names, or the third input box, which names nothing.
struct SwitchedControl {
    std::string_view control;
    std::string_view names;  // the box the label stands beside; empty for T3 itself
    Choices shownIn;         // the mode, or the shapes, in which it is shown
};

// Which label names which box, and when. The rows follow the window from top to bottom; the
// handler of a mode button sets the mode rows in this order, that of a shape button the shape rows.
inline constexpr SwitchedControl switchedControls[] = {
    {.control = "L3", .names = "T1", .shownIn = choices(CalcMode::Length)},
    {.control = "L4", .names = "T1", .shownIn = choices(CalcMode::Weight)},
    {.control = "L5", .names = "T2", .shownIn = choices(ProfileShape::Bar, ProfileShape::Tube)},
    {.control = "L6", .names = "T2", .shownIn = choices(ProfileShape::Sheet)},
    {.control = "L7", .names = "T3", .shownIn = choices(ProfileShape::Sheet)},
    {.control = "L8", .names = "T3", .shownIn = choices(ProfileShape::Tube)},
    {.control = "T3", .names = {}, .shownIn = choices(ProfileShape::Sheet, ProfileShape::Tube)},
    {.control = "L9", .names = "T4", .shownIn = choices(CalcMode::Weight)},
    {.control = "L10", .names = "T4", .shownIn = choices(CalcMode::Length)},
};

// A mode or shape button and the choice it stands for.
struct SwitchingButton {
    std::string_view name;
    Choices standsFor;
};

inline constexpr SwitchingButton switchingButtons[] = {
    {.name = "O1", .standsFor = choices(CalcMode::Weight)},
    {.name = "O2", .standsFor = choices(CalcMode::Length)},
    {.name = "B1", .standsFor = choices(ProfileShape::Bar)},
    {.name = "B2", .standsFor = choices(ProfileShape::Sheet)},
    {.name = "B3", .standsFor = choices(ProfileShape::Tube)},
};

// Whether the buttons of this choice show and hide the control: the mode buttons switch the
// mode rows only, the shape buttons the shape rows only.
constexpr bool switchedBy(const SwitchedControl& control, Choices choice) {
    return control.shownIn.of == choice.of;
}

// Whether the control is shown once the button of this choice has been selected.
constexpr bool shownFor(const SwitchedControl& control, Choices choice) {
    return switchedBy(control, choice) && (control.shownIn.bits & choice.bits) != 0;
}

// The row of a switched control; null for any other control.
constexpr const SwitchedControl* findSwitched(std::string_view control) {
    for (const SwitchedControl& c : switchedControls) {
        if (c.control == control) return &c;
    }
    return nullptr;
}

// The choice a mode or shape button stands for; none for any other control.
constexpr std::optional<Choices> choiceOf(std::string_view button) {
    for (const SwitchingButton& b : switchingButtons) {
        if (b.name == button) return b.standsFor;
    }
    return std::nullopt;
}

}  // namespace tirval
