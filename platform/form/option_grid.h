// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>

#include "platform/form/form_layout.h"

namespace tirval {

enum class ArrowKey { Left, Right, Up, Down };

// Where an arrow key moves the selection among the option buttons of one frame, as they stand on
// screen: buttons sharing a left edge form a column, ordered top to bottom. Up and Down move
// within the column; Left and Right move to the neighbouring column, to the button whose middle
// is nearest in height. At an edge the selection stays. In a frame of
// one row Up and Down act as Left and Right, in a frame of one column Left and Right act as Up
// and Down. Returns the index into `buttons` of the target, `from` itself when it stays.
std::size_t arrowTarget(std::span<const ControlRecord* const> buttons, std::size_t from,
                        ArrowKey key);

}  // namespace tirval
