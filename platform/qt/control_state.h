// SPDX-License-Identifier: MIT
#pragma once

#include <QRadioButton>
#include <QWidget>

#include <span>

#include "platform/form/form_model.h"

namespace tirval::qt {

// The live widgets of a form, one per record, as the form model asks about them.
class WidgetState : public ControlState {
public:
    explicit WidgetState(std::span<QWidget* const> widgets) : widgets_(widgets) {}
    [[nodiscard]] bool shown(std::size_t control) const override { return !widgets_[control]->isHidden(); }
    [[nodiscard]] bool selected(std::size_t control) const override {
        const auto* button = qobject_cast<const QRadioButton*>(widgets_[control]);
        return button != nullptr && button->isChecked();
    }

private:
    std::span<QWidget* const> widgets_;
};

}  // namespace tirval::qt
