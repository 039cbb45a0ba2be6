// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form/controls.h"
#include "platform/form/form_layout.h"
#include "platform/form/option_grid.h"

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

// What a handler asks of a control, and the two handlers it binds to one; each needs a control
// of its own kind.
enum class ControlOperation { OptionValue, Text, PutText, PutVisible, OnClick, OnSelected };

// The rules of a window built from control records, written once for every front end: the
// records by name, the order in which the controls are made, the Tab order and where it enters
// an option group, the option groups of the frames and the arrow keys among them, the caption
// that names a box, what a screen reader calls each control and the order it reads them in,
// and the kind each control operation needs. A front end makes its widgets,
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

    // Whether the control is the option button that begins its group where the controls are made
    // one after another: the first of its frame's buttons in the build order. A toolkit that
    // groups buttons by the order they were made in (the dialog manager of Windows) marks it.
    [[nodiscard]] bool startsGroup(std::size_t control) const;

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
    // Whether the move also selects the button is left to each toolkit's own convention, as its
    // users know it, and pinned for each front end by a conformance row: Qt selects it only when
    // the button left was selected (its exclusive buttons); Windows whenever it is not selected
    // yet (the dialog manager's automatic radio buttons). The two differ only where the focus is
    // on a button that is not the selected one of its group, which only code can bring about.
    [[nodiscard]] std::optional<std::size_t> arrowTarget(std::size_t from, ArrowKey key) const;

    // The name a screen reader gives a box: the caption of the shown label that names it. Empty
    // when no label names it or none of them is shown.
    [[nodiscard]] std::string_view boxName(std::size_t box, const ControlState& state) const;

    // Whether some label names the box.
    [[nodiscard]] bool isNamed(std::size_t box) const;

    // The name a screen reader gives the control: a box that labels name, by the caption of the
    // shown one, and by nothing while the box is hidden; a box no label names (the banner), by
    // the text its record starts it with, without the spaces around, whatever it holds now; a
    // frame by its caption or, without one, by the name its record gives; any other control by
    // its caption. Nullopt for a shown box none of whose labels is shown, which a switch passes
    // through between hiding one caption and showing the other: it keeps the name it had, so a
    // screen reader is told one change.
    [[nodiscard]] std::optional<std::string_view> spokenName(std::size_t control, const ControlState& state) const;

    // What a screen reader is told once a switch has renamed the given boxes, wherever the focus
    // is: the new names of those of them that are shown, in reading order, one sentence each
    // ("ТОЛЩИНА, мм. ШИРИНА, мм"); empty when none is shown, as when the only box renamed was
    // hidden, so that nothing is said.
    [[nodiscard]] std::string renamedAnnouncement(std::span<const std::size_t> renamed, const ControlState& state) const;

    // The controls of a container (empty: the window itself) in the order a screen reader walks
    // them, the order in which the window's instruction has the work done: first what stands
    // wholly above the first control a person works with (the banner, the titles, the
    // instruction; in a frame its headings), top to bottom and left to right; then by Tab index
    // (the frames by their own), the read-out after all the rest; each caption just before the
    // box it names; an option group as one item at its first button's Tab index, its buttons in
    // the order of their records (the grade frame's column by column, as the arrows go).
    [[nodiscard]] const std::vector<std::size_t>& readingOrder(std::string_view container) const;

    // The control's place in its container's reading order.
    [[nodiscard]] std::size_t readingPlace(std::size_t control) const { return readingPlace_[control]; }

    // The control the operation may be made on: statusOk with its place, statusNoSuchControl
    // when there is no control of that name, statusWrongKind when it is not of the kind the
    // operation needs (an option button; a text box; a label or a text box; for the handler of
    // a click a push button, of a selection an option button).
    [[nodiscard]] Status find(std::string_view name, ControlOperation operation, std::size_t& control) const;

private:
    void makeReadingOrders();

    std::span<const ControlRecord> records_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::vector<std::size_t> buildOrder_;
    std::vector<std::size_t> tabOrder_;
    std::vector<std::vector<std::size_t>> groups_;  // by frame
    std::vector<std::optional<std::size_t>> groupOf_;  // per control, its group in groups_
    std::vector<bool> startsGroup_;  // per control, whether it begins its group in the build order
    std::vector<std::vector<std::size_t>> namers_;  // per control, the labels that name it
    std::map<std::string, std::vector<std::size_t>, std::less<>> readingOrders_;  // by container
    std::vector<std::size_t> readingPlace_;  // per control, its place in its container's order
};

}  // namespace tirval
