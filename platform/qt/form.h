#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form_layout.h"
#include "platform/form_window.h"

class QLineEdit;
class QWidget;

namespace tirval {

// A top-level Qt window built from control records, whose controls the handlers reach by name.
// Builds, stacks and orders the controls; delivers clicks and selections to the handlers bound
// to them; moves the arrow keys among option buttons by their places; after a click tells a
// screen reader the text the handler put into a box, with the box's caption.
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

    Status optionValue(std::string_view name, std::int16_t& value) override;
    Status text(std::string_view name, std::string& out) override;
    Status putText(std::string_view name, std::string_view text) override;
    Status putVisible(std::string_view name, bool visible) override;

private:
    void create(const ControlRecord& r);
    template <typename W>
    Status find(std::string_view name, W*& out) const;

    std::unique_ptr<QWidget> window_;
    std::map<std::string, QWidget*, std::less<>> controls_;
    std::map<std::string, std::string, std::less<>> captionOf_;  // label → the box it names
    std::vector<const QLineEdit*> written_;  // boxes whose text the running click handler set
    std::function<void(std::string_view box)> tooLong_;
};

}  // namespace tirval
