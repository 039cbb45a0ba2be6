// SPDX-License-Identifier: MIT
// Reading a decimal number as a Russian user types or pastes it.
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/number_text_conversions.h"

namespace tirval {
namespace {

using number_text::isDigit;
#if defined(TIRVAL_C_RUNTIME_CONVERSIONS)
using number_text::readDouble;
#endif

// U+2212, the minus sign of typeset text, taken as the hyphen-minus is.
constexpr std::string_view minusSign = "\xE2\x88\x92";

// The length in bytes of the white space character that s starts with, 0 if it starts with
// none. White space is the Unicode White_Space set, in UTF-8: tab, line feed, vertical tab, form
// feed, carriage return, space, U+0085 next line, U+00A0 no-break space, U+1680 ogham space mark,
// U+2000 to U+200A (the typographic spaces, thin space U+2009 among them), U+2028 line separator,
// U+2029 paragraph separator, U+202F narrow no-break space, U+205F medium mathematical space and
// U+3000 ideographic space.
std::size_t whiteSpaceAt(std::string_view s) {
    if (s.empty()) return 0;
    const auto b = [&s](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0U; };
    const unsigned c = b(0);
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return 1;
    if (c == 0xC2) return (b(1) == 0x85 || b(1) == 0xA0) ? 2 : 0;
    if (c == 0xE1) return (b(1) == 0x9A && b(2) == 0x80) ? 3 : 0;
    if (c == 0xE2 && b(1) == 0x80) {
        const unsigned t = b(2);
        return ((t >= 0x80 && t <= 0x8A) || t == 0xA8 || t == 0xA9 || t == 0xAF) ? 3 : 0;
    }
    if (c == 0xE2) return (b(1) == 0x81 && b(2) == 0x9F) ? 3 : 0;
    if (c == 0xE3) return (b(1) == 0x80 && b(2) == 0x80) ? 3 : 0;
    return 0;
}

// The length in bytes of the white space character that s ends with, 0 if it ends with none.
std::size_t whiteSpaceBefore(std::string_view s) {
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        if (s.size() >= n && whiteSpaceAt(s.substr(s.size() - n)) == n) return n;
    }
    return 0;
}

// The length in bytes of the digit-group separator that s starts with, 0 if it starts with none:
// a space, U+00A0 no-break space, U+202F narrow no-break space or U+2009 thin space.
std::size_t groupSeparatorAt(std::string_view s) {
    if (s.starts_with(' ')) return 1;
    if (s.starts_with("\xC2\xA0")) return 2;
    if (s.starts_with("\xE2\x80\xAF") || s.starts_with("\xE2\x80\x89")) return 3;
    return 0;
}

// The length of the digit group that s starts with, after the first: a separator and three
// digits; 0 when s does not start with one. A digit after them is left unread, so the text is
// refused.
std::size_t digitGroupAt(std::string_view s) {
    const std::size_t n = groupSeparatorAt(s);
    if (n == 0 || s.size() < n + 3) return 0;
    for (std::size_t k = n; k < n + 3; ++k) {
        if (!isDigit(s[k])) return 0;
    }
    return n + 3;
}

std::string_view trimSpaces(std::string_view s) {
    for (std::size_t n; (n = whiteSpaceAt(s)) != 0;) s.remove_prefix(n);
    for (std::size_t n; (n = whiteSpaceBefore(s)) != 0;) s.remove_suffix(n);
    return s;
}

// Whether the white space character that s starts with, n bytes long, breaks a line or is a tab:
// U+0009 to U+000D, U+0085 next line, U+2028 line separator, U+2029 paragraph separator.
bool isBreak(std::string_view s, std::size_t n) {
    if (n == 1) return s[0] != ' ';
    if (n == 2) return s[1] == '\x85';
    return s.starts_with("\xE2\x80\xA8") || s.starts_with("\xE2\x80\xA9");
}

// Why a text that textToNumber's grammar refuses is not a number: BreakInside when it holds a
// line break or a tab, as several lines or cells pasted at once do; SpaceInside when it holds
// white space and, with that taken out, reads as a number, so that the spaces are the only
// trouble; Malformed otherwise. A number is ASCII but for its minus signs, so any other byte left
// makes it Malformed; that also keeps the halves of a character that white space parted from
// being read as one.
TextNumber refused(std::string_view text) {
    const std::string_view s = trimSpaces(text);
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = whiteSpaceAt(s.substr(i));
        if (n != 0 && isBreak(s.substr(i), n)) return {0.0, TextError::BreakInside};
        i += n != 0 ? n : 1;
    }
    std::string without;
    without.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (const std::size_t n = whiteSpaceAt(s.substr(i)); n != 0) {
            i += n;
        } else if (s.substr(i).starts_with(minusSign)) {
            without += minusSign;
            i += minusSign.size();
        } else if (static_cast<unsigned char>(s[i]) >= 0x80) {
            return {0.0, TextError::Malformed};
        } else {
            without.push_back(s[i++]);
        }
    }
    if (without.size() != s.size() && textToNumber(without).error != TextError::Malformed) {
        return {0.0, TextError::SpaceInside};
    }
    return {0.0, TextError::Malformed};
}

// Takes the sign off the front of s, which is not empty: '+', '-' or U+2212. Returns whether it
// is a minus.
bool takeSign(std::string_view& s) {
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (s.starts_with(minusSign)) {
        negative = true;
        s.remove_prefix(minusSign.size());
    }
    return negative;
}

// A number as the grammar reads it: the text after its sign, where its parts stand in that text,
// and what its digits tell of its size. Where the first non-zero digit stands relative to the
// separator tells an overflow from an underflow when the value is out of range.
struct NumberReading {
    bool negative = false;
    std::string_view s;        // the text after the sign
    std::size_t wholeEnd = 0;  // the end of the whole-number part, its digit groups included
    std::size_t separator = std::string_view::npos;
    std::size_t mantissaEnd = 0;                    // the end of the digits before the exponent
    std::size_t expMinus = std::string_view::npos;  // where the exponent's sign is a U+2212
    bool grouped = false;
    std::size_t digits = 0;
    bool seenNonZero = false;
    std::int64_t magnitude = 0;  // decimal exponent of the leading non-zero digit, plus one
    std::int64_t exponent = 0;   // as written, its magnitude capped at 10^9

    void wholeDigit(char c) {
        if (seenNonZero || c != '0') {
            seenNonZero = true;
            ++magnitude;
        }
        ++digits;
    }
    void fractionDigit(char c) {
        if (!seenNonZero) {
            if (c != '0') {
                seenNonZero = true;
            } else {
                --magnitude;
            }
        }
        ++digits;
    }
};

// Reads the whole-number part from s[i] on: digits, or a first group of one to three digits
// followed by groups of three.
void readWholePart(NumberReading& r, std::size_t& i) {
    const std::string_view s = r.s;
    while (i < s.size() && isDigit(s[i])) r.wholeDigit(s[i++]);
    if (r.digits >= 1 && r.digits <= 3) {
        for (std::size_t n; (n = digitGroupAt(s.substr(i))) != 0; i += n) {
            for (std::size_t k = n - 3; k < n; ++k) r.wholeDigit(s[i + k]);
            r.grouped = true;
        }
    }
    r.wholeEnd = i;
}

// Reads a decimal separator, a comma or a point, and the digits after it, if s[i] is one.
void readFraction(NumberReading& r, std::size_t& i) {
    const std::string_view s = r.s;
    if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
        r.separator = i++;
        while (i < s.size() && isDigit(s[i])) r.fractionDigit(s[i++]);
    }
}

// Reads an exponent, if s[i] starts one: 'e' or 'E', a sign ('+', '-' or U+2212) and digits.
// Returns false when the letter has no digits after it.
bool readExponent(NumberReading& r, std::size_t& i) {
    const std::string_view s = r.s;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        } else if (s.substr(i).starts_with(minusSign)) {
            expNegative = true;
            r.expMinus = i;
            i += minusSign.size();
        }
        const std::size_t expStart = i;
        while (i < s.size() && isDigit(s[i])) {
            r.exponent = std::min<std::int64_t>(r.exponent * 10 + (s[i] - '0'), 1'000'000'000);
            ++i;
        }
        if (i == expStart) {
            return false;
        }
        if (expNegative) {
            r.exponent = -r.exponent;
        }
    }
    return true;
}

// Reads the whole grammar into r, so that the conversion only ever sees a plain decimal and
// nothing of the text is left unread: false when s, without white space around, is not a number
// of it.
bool readNumber(std::string_view s, NumberReading& r) {
    r.negative = takeSign(s);
    r.s = s;
    std::size_t i = 0;
    readWholePart(r, i);
    readFraction(r, i);
    if (r.digits == 0) {
        return false;
    }
    r.mantissaEnd = i;
    if (!readExponent(r, i)) {
        return false;
    }
    return i == s.size();
}

#if defined(TIRVAL_C_RUNTIME_CONVERSIONS)
// The number's significant digits with a point after the first and the exponent of that digit,
// for strtod: the C run time caps the exponent it reads (at 19999), which for a text with a great
// many zeros before its digits would move the point.
std::string canonicalText(const NumberReading& r) {
    std::string canonical;
    canonical.reserve(r.mantissaEnd + 24);
    for (std::size_t k = 0; k < r.mantissaEnd; ++k) {
        if (!isDigit(r.s[k]) || (canonical.empty() && r.s[k] == '0')) continue;
        canonical.push_back(r.s[k]);
        if (canonical.size() == 1) canonical.push_back('.');
    }
    canonical.push_back('e');
    canonical += std::to_string(r.magnitude + r.exponent - 1);
    return canonical;
}

// The number's value, read by the C run time.
TextNumber valueOf(const NumberReading& r) {
    if (!r.seenNonZero) {
        return {r.negative ? -0.0 : 0.0, TextError::None};
    }
    const std::string canonical = canonicalText(r);
    char* end = nullptr;
    const double value = readDouble(canonical.c_str(), &end);
    if (end != canonical.c_str() + canonical.size()) {
        return {0.0, TextError::Malformed};
    }
    // An overflow reads as infinity; below the smallest subnormal the text reads as zero.
    if (std::isinf(value)) {
        return {0.0, TextError::OutOfRange};
    }
    return {r.negative ? -value : value, TextError::None};
}
#else
// The number's text as from_chars reads it, which takes only a point, no digit groups and no
// U+2212: the text itself, or a copy in plain with the comma and the minus sign swapped and the
// groups' separators taken out.
std::string_view plainText(const NumberReading& r, std::string& plain) {
    const std::string_view s = r.s;
    if (!r.grouped && r.expMinus == std::string_view::npos &&
        (r.separator == std::string_view::npos || s[r.separator] != ',')) {
        return s;
    }
    plain.reserve(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (k < r.wholeEnd && !isDigit(s[k])) continue;
        if (k == r.expMinus) {
            plain.push_back('-');
            k += minusSign.size() - 1;
            continue;
        }
        plain.push_back(k == r.separator ? '.' : s[k]);
    }
    return plain;
}

// The number's value, read by the standard library.
TextNumber valueOf(const NumberReading& r) {
    std::string plain;
    const std::string_view s = plainText(r, plain);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (r.magnitude + r.exponent > 0) {
            return {0.0, TextError::OutOfRange};
        }
        value = 0.0;  // below the smallest subnormal: rounds to zero
    } else if (ec != std::errc{} || end != s.data() + s.size()) {
        return {0.0, TextError::Malformed};
    }
    return {r.negative ? -value : value, TextError::None};
}
#endif

}  // namespace

TextNumber textToNumber(std::string_view text) {
    const std::string_view s = trimSpaces(text);
    if (s.empty()) {
        return {0.0, TextError::Empty};
    }
    NumberReading number;
    if (!readNumber(s, number)) {
        return refused(text);
    }
    return valueOf(number);
}

}  // namespace tirval
