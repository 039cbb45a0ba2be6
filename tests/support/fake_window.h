// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/form/controls.h"
#include "ui/layout_table.h"

namespace tirval::testing {

// A window without a display: the controls of the layout table in their start state, with a log
// of every operation made on them and a way to make one of them fail.
class FakeWindow : public Controls {
public:
    struct Control {
        ControlKind kind;
        bool selected = false;
        std::string text;
        bool visible = true;
        bool operator==(const Control&) const = default;
    };

    FakeWindow() {
        for (const ControlRecord& r : layoutTable()) {
            controls[std::string(r.name)] =
                Control{r.kind, r.selected,
                        r.kind == ControlKind::TextBox ? std::string(r.caption) : std::string(),
                        r.visible};
        }
    }

    // Selects one option button and clears the others of its frame, as the toolkit does.
    void select(const std::string& name) {
        const ControlRecord* rec = findControl(name);
        for (const ControlRecord& r : layoutTable()) {
            if (r.kind == ControlKind::OptionButton && r.container == rec->container) {
                controls[std::string(r.name)].selected = false;
            }
        }
        controls[name].selected = true;
    }
    void type(const std::string& box, const std::string& text) { controls[box].text = text; }
    // Selects a mode and a shape and types the three input boxes, as a person sets up a press.
    void setUp(const std::string& mode, const std::string& shape, const std::string& t1, const std::string& t2,
               const std::string& t3) {
        select(mode);
        select(shape);
        type("T1", t1);
        type("T2", t2);
        type("T3", t3);
    }
    const std::string& textOf(const std::string& box) { return controls[box].text; }

    Status optionValue(std::string_view name, std::int16_t& value) override {
        Control* c = nullptr;
        if (const Status st = lookup("value ", name, c); st < 0) return st;
        if (c->kind != ControlKind::OptionButton) return statusWrongKind;
        value = c->selected ? optionSelected : 0;
        return statusOk;
    }
    Status text(std::string_view name, std::string& out) override {
        Control* c = nullptr;
        if (const Status st = lookup("text ", name, c); st < 0) return st;
        if (c->kind != ControlKind::TextBox) return statusWrongKind;
        out = c->text;
        return statusOk;
    }
    Status putText(std::string_view name, std::string_view text) override {
        Control* c = nullptr;
        if (const Status st = lookup("put ", name, c); st < 0) return st;
        if (c->kind != ControlKind::TextBox) return statusWrongKind;
        c->text = std::string(text);
        return statusOk;
    }
    Status putVisible(std::string_view name, bool visible) override {
        Control* c = nullptr;
        if (const Status st = lookup("visible ", name, c); st < 0) return st;
        if (c->kind != ControlKind::TextBox && c->kind != ControlKind::Label) return statusWrongKind;
        c->visible = visible;
        return statusOk;
    }

    std::map<std::string, Control, std::less<>> controls;
    std::vector<std::string> log;
    std::optional<std::string> failing;  // operation, as logged, that returns failingStatus
    Status failingStatus = -2147467259;
    std::optional<std::string> exhausting;  // operation, as logged, during which memory runs out

private:
    Status lookup(const char* op, std::string_view name, Control*& c) {
        log.push_back(op + std::string(name));
        if (failing && *failing == log.back()) return failingStatus;
        if (exhausting && *exhausting == log.back()) throw std::bad_alloc();
        const auto it = controls.find(name);
        if (it == controls.end()) return statusNoSuchControl;
        c = &it->second;
        return statusOk;
    }
};

}  // namespace tirval::testing
