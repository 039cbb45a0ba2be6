// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/form_layout.h"
#include "platform/option_grid.h"

namespace tirval {

// What a front end tells of its live controls, by their place in the records, for the rules that
// depend on the window's state.
class ControlState {
public:
    virtual ~ControlState() = default;
    // The control's own visibility, whether or not the window is shown yet.
    [[nodiscard]] virtual bool shown(std::size_t control) const = 0;
    // Option buttons: whether the button is selected.
    [[nodiscard]] virtual bool selected(std::size_t control) const = 0;
};

// What a handler asks of a control; each needs a control of its own kind.
enum class ControlOperation { OptionValue, Text, PutText, PutVisible };

// The rules of a window built from control records, written once for every front end: the
// records by name, the order in which the controls are made, the Tab order and where it enters
// an option group, the option groups of the frames and the arrow keys among them, the caption
// that names a box, and the kind each control operation needs. A front end makes its widgets,
// answers its toolkit's events and asks the model what they mean.
class FormModel {
public:
    explicit FormModel(std::span<const ControlRecord> records);

    [[nodiscard]] std::span<const ControlRecord> records() const { return records_; }
    [[nodiscard]] std::size_t size() const { return records_.size(); }
    [[nodiscard]] const ControlRecord& operator[](std::size_t control) const { return records_[control]; }
    [[nodiscard]] std::optional<std::size_t> indexOf(std::string_view name) const;

    // The order in which the controls are made: those on the window before those in frames, so
    // that every frame exists before its buttons; within each, by ascending stack number, so
    // that making each control below those made before it leaves the smallest number on top.
    [[nodiscard]] const std::vector<std::size_t>& buildOrder() const { return buildOrder_; }

    // The controls that can take the focus (all but labels and frames), by ascending tab index.
    [[nodiscard]] const std::vector<std::size_t>& tabOrder() const { return tabOrder_; }

    // The option buttons of the frame that holds the given button, in record order; empty for a
    // control that is not an option button.
    [[nodiscard]] std::span<const std::size_t> groupOf(std::size_t control) const;

    // Whether Tab stops at the control now: shown, and for an option button the selected one of
    // its group (any of them while none is).
    [[nodiscard]] bool takesTab(std::size_t control, const ControlState& state) const;

    // Where Tab, or Shift+Tab when `backward`, moves the focus from the given control (from
    // outside the order when none): the next control of the Tab order that takes Tab, going round
    // at the ends. A group is entered at its selected button from either side; while none of its
    // buttons is selected, at the first one met. None when no control takes Tab.
    [[nodiscard]] std::optional<std::size_t> tabTarget(std::optional<std::size_t> from, bool backward,
                                                       const ControlState& state) const;

    // The control the focus starts on: the first of the Tab order that takes Tab.
    [[nodiscard]] std::optional<std::size_t> firstFocus(const ControlState& state) const;

    // The button an arrow key moves to from an option button, among those of its frame as they
    // stand on screen (arrowTarget); the button itself at an edge, none from another control.
    [[nodiscard]] std::optional<std::size_t> arrowTarget(std::size_t from, ArrowKey key) const;

    // The name a screen reader gives a box: the caption of the shown label that names it. Empty
    // when no label names it or none of them is shown.
    [[nodiscard]] std::string_view boxName(std::size_t box, const ControlState& state) const;

    // Whether some label names the box.
    [[nodiscard]] bool isNamed(std::size_t box) const;

    // The control the operation may be made on: statusOk with its place, statusNoSuchControl
    // when there is no control of that name, statusWrongKind when it is not of the kind the
    // operation needs (an option button; a text box; a label or a text box).
    [[nodiscard]] Status find(std::string_view name, ControlOperation operation, std::size_t& control) const;

private:
    std::span<const ControlRecord> records_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::vector<std::size_t> buildOrder_;
    std::vector<std::size_t> tabOrder_;
    std::vector<std::vector<std::size_t>> groups_;  // by frame
    std::vector<std::optional<std::size_t>> groupOf_;  // per control, its group in groups_
    std::vector<std::vector<std::size_t>> namers_;  // per control, the labels that name it
};

}  // namespace tirval
