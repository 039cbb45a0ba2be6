// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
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

// How a text reaches a box: typed (a key, an input method's commit, a screen reader or another
// program writing it) goes in as it is; brought from elsewhere (a paste, a drop) loses its outer
// line breaks first.
enum class Arrival { AsItIs, FromElsewhere };

// Whether a box of `limit` characters, holding `boxLength` of which `selectionLength` are
// selected and replaced, has room for `incoming` more. The one test of the limit.
constexpr bool fitsInBox(std::size_t boxLength, std::size_t selectionLength, std::size_t incoming, std::size_t limit) {
    const std::size_t kept = boxLength - (selectionLength < boxLength ? selectionLength : boxLength);
    return incoming <= limit && kept <= limit - incoming;
}

// Whether the text is whole characters: in UTF-16, every surrogate of a character beyond U+FFFF
// with its other half beside it, so that a box never holds half a character.
template <typename Char>
constexpr bool wholeCharacters(std::basic_string_view<Char> text) {
    if constexpr (sizeof(Char) == 2) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto unit = static_cast<char16_t>(text[i]);
            if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const auto next = i + 1 < text.size() ? static_cast<char16_t>(text[i + 1]) : char16_t{0};
                if (next < 0xDC00 || next > 0xDFFF) return false;
                ++i;
            }
        }
    }
    return true;
}

// What an insertion puts into a box in place of its selection (or at its caret, when nothing is
// selected), or nothing when it is refused whole; a text is never cut to fit, and a refused one
// leaves the box, its caret and its selection as they were. A line break inside the text stays and
// counts: cut at the first one, a pasted "12\n500" would go in as the different number 12, while
// kept whole it is told to be no number when the box is read. Lengths are in the units the box
// counts (UTF-16 code units in both toolkits' boxes), so a character beyond U+FFFF takes two and
// is refused whole where one is left. A text holding half a character is refused too, whatever
// room there is: that refusal is not the box's length, and no person is told of it.
template <typename Char>
constexpr std::optional<std::basic_string_view<Char>> insertion(std::size_t boxLength, std::size_t selectionLength,
                                                                std::size_t limit,
                                                                std::basic_string_view<Char> incoming,
                                                                Arrival arrival) {
    const std::basic_string_view<Char> text =
        arrival == Arrival::FromElsewhere ? withoutOuterLineBreaks(incoming) : incoming;
    if (!wholeCharacters(text) || !fitsInBox(boxLength, selectionLength, text.size(), limit)) return std::nullopt;
    return text;
}

}  // namespace tirval
