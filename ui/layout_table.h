// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/form/form_layout.h"

namespace tirval {

inline constexpr std::size_t controlCount = 67;

// The main window and its 67 controls: the window's own controls, then the 39 grade buttons in
// the catalogue's order. Which order a front end makes them in, and the Tab and reading orders, are
// the form model's to decide, not this table's.
const FormRecord& mainForm();
std::span<const ControlRecord> layoutTable();

// The record of the named control; null when there is none.
const ControlRecord* findControl(std::string_view name);

}  // namespace tirval
