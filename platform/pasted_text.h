// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tirval {

// What a paste puts into a box of a text brought from elsewhere: the text without the line breaks
// before and after it, so that a spreadsheet cell pastes as its number whichever side its line
// break is on. Line breaks inside the text stay; the box's own rules apply to them.
template <typename Char>
constexpr std::basic_string_view<Char> withoutOuterLineBreaks(std::basic_string_view<Char> text) {
    const auto isBreak = [](Char c) { return c == Char('\r') || c == Char('\n'); };
    while (!text.empty() && isBreak(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBreak(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace tirval
