// SPDX-License-Identifier: MIT
#include "platform/qt/option_keys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>
#include <optional>

#include "platform/qt/control_state.h"

namespace tirval::qt {
namespace {

// Decides where Tab and the arrow keys take the focus, leaving the choice of target to the form
// model and working in indexes that the model and the widget span share. Tab is handled by a
// direct call; arrows go through one event filter, installed on the widgets that belong to a
// group, which swallows a key press once the model has named a target for it.
std::optional<ArrowKey> arrowOf(int key) {
    switch (key) {
        case Qt::Key_Left: return ArrowKey::Left;
        case Qt::Key_Right: return ArrowKey::Right;
        case Qt::Key_Up: return ArrowKey::Up;
        case Qt::Key_Down: return ArrowKey::Down;
        default: return std::nullopt;
    }
}

std::optional<std::size_t> placeOf(std::span<QWidget* const> widgets, const QObject* widget) {
    const auto it = std::find(widgets.begin(), widgets.end(), widget);
    if (it == widgets.end()) return std::nullopt;
    return static_cast<std::size_t>(it - widgets.begin());
}

class ArrowSteering : public QObject {
public:
    ArrowSteering(QObject* parent, const FormModel& model, std::span<QWidget* const> widgets)
        : QObject(parent), model_(model), widgets_(widgets) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const std::optional<ArrowKey> arrow = arrowOf(key->key());
        // Arrows on the numeric keypad carry KeypadModifier, so that bit is masked out; with
        // Shift, Ctrl or Alt held the key goes on to Qt.
        if (!arrow || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const std::optional<std::size_t> from = placeOf(widgets_, watched);
        if (!from) return false;
        const std::optional<std::size_t> to = model_.arrowTarget(*from, *arrow);
        if (!to) return false;
        // A target equal to the start moves nothing, yet the key is still consumed, or Qt's own
        // search would run.
        if (*to != *from) {
            auto* target = static_cast<QRadioButton*>(widgets_[*to]);
            const bool back = *arrow == ArrowKey::Left || *arrow == ArrowKey::Up;
            target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            // click() rather than setChecked(), so that the target also emits clicked as for a
            // user's press.
            if (static_cast<QRadioButton*>(widgets_[*from])->isChecked()) target->click();
        }
        return true;
    }

private:
    const FormModel& model_;
    std::span<QWidget* const> widgets_;
};

}  // namespace

bool moveTab(const FormModel& model, std::span<QWidget* const> widgets, bool backward) {
    if (widgets.size() != model.size()) return false;  // the widgets are not made yet, or are gone
    const WidgetState state(widgets);
    const std::optional<std::size_t> to = model.tabTarget(placeOf(widgets, QApplication::focusWidget()), backward, state);
    if (!to) return false;
    widgets[*to]->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void steerArrowKeys(const FormModel& model, std::span<QWidget* const> widgets) {
    if (widgets.empty()) return;
    // Owned by the top-level window, which deletes the filter with itself.
    auto* steering = new ArrowSteering(widgets.front()->window(), model, widgets);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!model.groupOf(i).empty()) widgets[i]->installEventFilter(steering);
    }
}

}  // namespace tirval::qt
