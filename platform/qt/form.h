// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form/form_layout.h"
#include "platform/form/form_model.h"
#include "platform/form/form_window.h"

class QLineEdit;
class QWidget;

namespace tirval::qt {

// A top-level Qt window built from control records, whose controls the handlers reach by name.
// Makes the widgets in the model's order, each below those before it; delivers clicks and
// selections to the handlers bound to them; moves Tab and the arrow keys where the model says;
// tells a screen reader a box's text with its caption when asked.
class Form : public FormWindow {
public:
    Form(const FormRecord& form, std::span<const ControlRecord> controls);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    [[nodiscard]] QWidget* window() const { return window_.get(); }
    [[nodiscard]] QWidget* control(std::string_view name) const;

    void onClick(std::string_view name, std::function<void()> handler) override;
    void onSelected(std::string_view name, std::function<void()> handler) override;
    void showMessage(std::string_view text) override;
    void focusBox(std::string_view name) override;
    void onTextTooLong(std::function<void(std::string_view box)> handler) override;
    void announce(std::string_view box) override;

    Status optionValue(std::string_view name, std::int16_t& value) override;
    Status text(std::string_view name, std::string& out) override;
    Status putText(std::string_view name, std::string_view text) override;
    Status putVisible(std::string_view name, bool visible) override;

private:
    void create(std::size_t control);
    template <typename W>
    Status find(std::string_view name, ControlOperation operation, W*& out) const;
    void nameBox(std::size_t box);
    void runSelectionHandler(const std::function<void()>& handler);

    FormModel model_;
    std::unique_ptr<QWidget> window_;
    std::vector<QWidget*> widgets_;  // by the model's place of their record
    std::function<void(std::string_view box)> tooLong_;
    // While a selection handler runs: the boxes it renamed, told to screen readers once it ends.
    std::optional<std::vector<std::size_t>> renamed_;
};

}  // namespace tirval::qt
