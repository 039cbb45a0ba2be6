// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tirval {

// Why a text is not a number.
enum class TextError {
    None,
    Empty,       // nothing but white space
    Malformed,   // letters, a second separator, "inf", hexadecimal and other non-numbers
    OutOfRange,  // a magnitude beyond the largest 64-bit value
    SpaceInside, // a number but for white space inside it that does not part digit groups ("1 00")
    BreakInside, // a line break or a tab inside: several lines or table cells ("12\n500", "20\t3000")
};

struct TextNumber {
    double value = 0.0;
    TextError error = TextError::None;
    [[nodiscard]] bool ok() const { return error == TextError::None; }
};

// Reads a decimal number as a Russian user types or pastes it: white space around (any character
// of the Unicode White_Space set, UTF-8 encoded: spaces, no-break and thin spaces, tabs, line
// breaks; "12,5\r\n" from a spreadsheet cell), an optional sign (a minus written as a hyphen-minus
// or as the minus sign U+2212, in the exponent too), a comma or a point as the decimal separator,
// an optional exponent ("1,5e3"). The whole-number part may be written in
// groups of three digits parted by one space, no-break space (U+00A0), narrow no-break space
// (U+202F) or thin space (U+2009), the first group of one to three digits: "1 000", "12 345,5",
// "−1 000". A text with a line break or a tab inside it (U+0009 to U+000D, U+0085, U+2028,
// U+2029) is refused as BreakInside, whatever else it holds: lines or table cells pasted
// together. Other white space inside the number is refused as SpaceInside when the text is a
// number without it ("1 00", "1  000", "10 0000", "12, 5", "- 5"), as Malformed otherwise.
// The value is the nearest 64-bit number; a value too small to represent becomes zero of its
// sign. Linear in the length.
TextNumber textToNumber(std::string_view text);

// The longest text numberToText writes ("-1,17549435E-38" and the like), which the read-out box
// shows whole.
inline constexpr std::size_t maxNumberTextLength = 16;

// The shortest text that reads back as exactly this 32-bit value, with a decimal comma.
// A decimal from 0,00001 up to but excluding 1E+15 is written in plain digits, others as mantissa
// and exponent ("1,5E+20"): the form goes by the decimal written, so the value nearest 1E-5,
// which lies below it, is "0,00001". Zero is "0" and negative zero "-0".
std::string numberToText(float value);

}  // namespace tirval
