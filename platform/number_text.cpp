// SPDX-License-Identifier: MIT
#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

// The Windows program converts between floating-point numbers and their decimals with the C run
// time's functions: MinGW-w64's (gdtoa), which, like std::to_chars and std::from_chars, round
// correctly both ways, nearest and ties to even, so they give the same digits and the same bits;
// the standard library's own conversions would bring some 200 KB of tables and code into the
// static program. Defining TIRVAL_C_RUNTIME_CONVERSIONS makes another build use them too, and
// TIRVAL_STANDARD_CONVERSIONS a Windows build use the standard library's, to compare the two.
#if defined(_WIN32) && !defined(TIRVAL_C_RUNTIME_CONVERSIONS) && !defined(TIRVAL_STANDARD_CONVERSIONS)
#define TIRVAL_C_RUNTIME_CONVERSIONS 1
#endif

namespace tirval {
namespace {

#if defined(TIRVAL_C_RUNTIME_CONVERSIONS)
#if defined(_WIN32)
double readDouble(const char* text, char** end) { return __mingw_strtod(text, end); }
float readFloat(const char* text, char** end) { return __mingw_strtof(text, end); }
#define TIRVAL_SNPRINTF __mingw_snprintf
#else
double readDouble(const char* text, char** end) { return std::strtod(text, end); }
float readFloat(const char* text, char** end) { return std::strtof(text, end); }
#define TIRVAL_SNPRINTF std::snprintf
#endif
#endif

// Decimal exponents of the leading digit written in plain digits; others take an exponent.
constexpr int plainExponentMin = -5;
constexpr int plainExponentMax = 14;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

// A decimal: the significant digits as an integer, their count and the decimal exponent of the
// first, so that 7,038531E-26 is {7038531, 7, -26}.
struct Decimal {
    bool negative = false;
    std::uint64_t mantissa = 0;
    int digitCount = 0;
    int exp10 = 0;
};

int digitsOf(std::uint64_t m) {
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

// Reads the significant digits and the exponent of to_chars' scientific form, "-7.038531e-26".
Decimal fromScientific(const char* p, const char* end) {
    Decimal d;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p) {
        if (isDigit(*p)) {
            d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            ++d.digitCount;
        }
    }
    if (p != end) ++p;  // 'e'
    if (p != end && *p == '+') ++p;
    std::from_chars(p, end, d.exp10);
    return d;
}

// The decimal one unit of d's last digit away from d in magnitude (up or down; the sign stays),
// its exponent changed where a carry or a borrow changes the number of digits; nullopt at zero.
std::optional<Decimal> neighbour(const Decimal& d, bool up) {
    if (!up && d.mantissa <= 1) return std::nullopt;
    Decimal r = d;
    r.mantissa = up ? d.mantissa + 1 : d.mantissa - 1;
    r.digitCount = digitsOf(r.mantissa);
    r.exp10 = d.exp10 + r.digitCount - digitsOf(d.mantissa);
    return r;
}

// The text of d's magnitude, "7038531e-32", with its terminating zero; returns its end.
char* writeDecimal(const Decimal& d, std::array<char, 48>& text) {
    char* end = text.data() + text.size();
    char* p = std::to_chars(text.data(), end - 9, d.mantissa).ptr;  // 9 left for "e-99999" and the zero
    *p++ = 'e';
    p = std::to_chars(p, end - 1, d.exp10 - digitsOf(d.mantissa) + 1).ptr;
    *p = '\0';
    return p;
}

#if defined(TIRVAL_C_RUNTIME_CONVERSIONS)
// The value with n significant digits, rounded to nearest.
Decimal roundedDecimal(float value, int n) {
    std::array<char, 48> buf{};
    const int length = TIRVAL_SNPRINTF(buf.data(), buf.size(), "%.*e", n - 1, static_cast<double>(value));
    return fromScientific(buf.data(), buf.data() + std::clamp<int>(length, 0, static_cast<int>(buf.size()) - 1));
}

// Whether d, read as a 32-bit number in one rounding, is the value.
bool roundsStraightTo(const Decimal& d, float value) {
    std::array<char, 48> text{};
    writeDecimal(d, text);
    const float back = readFloat(text.data(), nullptr);
    return (d.negative ? -back : back) == value;
}

// The shortest decimal that rounds straight to the value, the nearest of those as short: of the
// n-digit decimals the one rounded to nearest, or, where the value's neighbours are not equally
// far (at a power of two), the one next to it on the value's other side.
Decimal shortestDecimal(float value) {
    for (int n = 1;; ++n) {
        const Decimal d = roundedDecimal(value, n);
        if (n == 9 || roundsStraightTo(d, value)) return d;
        for (const bool up : {false, true}) {
            const std::optional<Decimal> other = neighbour(d, up);
            if (other && other->digitCount == n && roundsStraightTo(*other, value)) return *other;
        }
    }
}

// What the text of d reads as: a 64-bit number.
double asDouble(const Decimal& d) {
    std::array<char, 48> text{};
    writeDecimal(d, text);
    const double back = readDouble(text.data(), nullptr);
    return d.negative ? -back : back;
}
#else
// The value with n significant digits, rounded to nearest.
Decimal roundedDecimal(float value, int n) {
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, n - 1);
    return fromScientific(buf.data(), res.ptr);
}

// The shortest decimal that rounds straight to the value.
Decimal shortestDecimal(float value) {
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific);
    return fromScientific(buf.data(), res.ptr);
}

// What the text of d reads as: a 64-bit number.
double asDouble(const Decimal& d) {
    std::array<char, 48> text{};
    const char* end = writeDecimal(d, text);
    double back = 0.0;
    std::from_chars(text.data(), end, back);
    return d.negative ? -back : back;
}
#endif

bool readsBackAs(const Decimal& d, float value) { return static_cast<float>(asDouble(d)) == value; }

// Whether d, a decimal that does not round straight to the value, may still read back as it: only
// when it lies within a hair of the midpoint between the value and the neighbour on its side,
// where the rounding to 64 bits can move it onto that midpoint or over it. A cheap estimate in
// 64 bits decides, so that the exact reading is made only for those few.
bool nearMidpoint(const Decimal& d, float value) {
    const double approx = static_cast<double>(d.mantissa) *
                          std::pow(10.0, d.exp10 - d.digitCount + 1) * (d.negative ? -1.0 : 1.0);
    const auto v = static_cast<double>(value);
    const float toward = std::nextafter(value, approx > v ? std::numeric_limits<float>::infinity()
                                                          : -std::numeric_limits<float>::infinity());
    const double midpoint = (v + static_cast<double>(toward)) / 2;
    return std::abs(approx - midpoint) <= std::abs(v - midpoint) * 1e-6;
}

// The decimal with the fewest significant digits that reads back as exactly this value, the text
// read as a 64-bit number and then rounded to 32 bits. Mostly that is the shortest decimal that
// rounds straight to the value, but the second rounding gets in the way twice over: for one value
// and its negative (0x15AE43FD) that decimal, 7,038531E-26, lands on the neighbour 0x15AE43FE and
// no other of seven digits reads back, so eight are needed; and a few values read back from a
// decimal one digit shorter (7,038531E-26 for 0x15AE43FE). Never two digits shorter, and of the
// n-digit decimals the nearest is always one that reads back if any does (both checked over every
// finite value). Nine digits always succeed.
Decimal shortestSurvivingDecimal(float value) {
    const Decimal shortest = shortestDecimal(value);
    if (shortest.digitCount > 1) {
        // The two decimals one digit shorter on either side of it.
        Decimal below = shortest;
        below.mantissa /= 10;
        below.digitCount -= 1;
        for (const std::optional<Decimal>& d : {std::optional<Decimal>(below), neighbour(below, true)}) {
            if (d && nearMidpoint(*d, value) && readsBackAs(*d, value)) return *d;
        }
    }
    if (readsBackAs(shortest, value)) return shortest;
    for (int n = shortest.digitCount + 1; n < 9; ++n) {
        if (const Decimal d = roundedDecimal(value, n); readsBackAs(d, value)) return d;
    }
    return roundedDecimal(value, 9);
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

}  // namespace

TextNumber textToNumber(std::string_view text) {
    std::string_view s = trimSpaces(text);
    if (s.empty()) {
        return {0.0, TextError::Empty};
    }

    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (s.starts_with(minusSign)) {
        negative = true;
        s.remove_prefix(minusSign.size());
    }

    // Check the whole grammar first, so that from_chars only ever sees a plain decimal and
    // nothing of the text is left unread. Track where the first non-zero digit stands relative
    // to the separator: it tells an overflow from an underflow when the value is out of range.
    std::size_t i = 0;
    std::size_t digits = 0;
    bool seenNonZero = false;
    std::int64_t magnitude = 0;  // decimal exponent of the leading non-zero digit, plus one
    const auto wholeDigit = [&](char c) {
        if (seenNonZero || c != '0') {
            seenNonZero = true;
            ++magnitude;
        }
        ++digits;
    };
    while (i < s.size() && isDigit(s[i])) wholeDigit(s[i++]);
    // Groups of three after a first one of one to three digits.
    bool grouped = false;
    if (digits >= 1 && digits <= 3) {
        for (std::size_t n; (n = digitGroupAt(s.substr(i))) != 0; i += n) {
            for (std::size_t k = n - 3; k < n; ++k) wholeDigit(s[i + k]);
            grouped = true;
        }
    }
    const std::size_t wholeEnd = i;
    std::size_t separator = std::string_view::npos;
    if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
        separator = i++;
        while (i < s.size() && isDigit(s[i])) {
            if (!seenNonZero) {
                if (s[i] != '0') {
                    seenNonZero = true;
                } else {
                    --magnitude;
                }
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return refused(text);
    }
    const std::size_t mantissaEnd = i;
    std::int64_t exponent = 0;
    std::size_t expMinus = std::string_view::npos;  // where the exponent's sign is a U+2212
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        } else if (s.substr(i).starts_with(minusSign)) {
            expNegative = true;
            expMinus = i;
            i += minusSign.size();
        }
        const std::size_t expStart = i;
        while (i < s.size() && isDigit(s[i])) {
            exponent = std::min<std::int64_t>(exponent * 10 + (s[i] - '0'), 1'000'000'000);
            ++i;
        }
        if (i == expStart) {
            return refused(text);
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    if (i != s.size()) {
        return refused(text);
    }

#if defined(TIRVAL_C_RUNTIME_CONVERSIONS)
    (void)separator;
    (void)grouped;
    (void)wholeEnd;
    (void)expMinus;
    if (!seenNonZero) {
        return {negative ? -0.0 : 0.0, TextError::None};
    }
    // strtod is given the significant digits with a point after the first and the exponent of
    // that digit: the C run time caps the exponent it reads (at 19999), which for a text with a
    // great many zeros before its digits would move the point.
    std::string canonical;
    canonical.reserve(mantissaEnd + 24);
    for (std::size_t k = 0; k < mantissaEnd; ++k) {
        if (!isDigit(s[k]) || (canonical.empty() && s[k] == '0')) continue;
        canonical.push_back(s[k]);
        if (canonical.size() == 1) canonical.push_back('.');
    }
    canonical.push_back('e');
    canonical += std::to_string(magnitude + exponent - 1);
    char* end = nullptr;
    const double value = readDouble(canonical.c_str(), &end);
    if (end != canonical.c_str() + canonical.size()) {
        return {0.0, TextError::Malformed};
    }
    // An overflow reads as infinity; below the smallest subnormal the text reads as zero.
    if (std::isinf(value)) {
        return {0.0, TextError::OutOfRange};
    }
#else
    (void)mantissaEnd;
    // from_chars reads only a point, no digit groups and no U+2212: a copy has the comma and the
    // minus sign swapped and the groups' separators taken out.
    std::string plain;
    if (grouped || expMinus != std::string_view::npos ||
        (separator != std::string_view::npos && s[separator] == ',')) {
        plain.reserve(s.size());
        for (std::size_t k = 0; k < s.size(); ++k) {
            if (k < wholeEnd && !isDigit(s[k])) continue;
            if (k == expMinus) {
                plain.push_back('-');
                k += minusSign.size() - 1;
                continue;
            }
            plain.push_back(k == separator ? '.' : s[k]);
        }
        s = plain;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (magnitude + exponent > 0) {
            return {0.0, TextError::OutOfRange};
        }
        value = 0.0;  // below the smallest subnormal: rounds to zero
    } else if (ec != std::errc{} || end != s.data() + s.size()) {
        return {0.0, TextError::Malformed};
    }
#endif
    return {negative ? -value : value, TextError::None};
}

std::string numberToText(float value) {
    if (std::isnan(value)) {
        return "не число";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-бесконечность" : "бесконечность";
    }
    if (value == 0.0F) {
        return std::signbit(value) ? "-0" : "0";
    }

    const Decimal d = shortestSurvivingDecimal(value);
    std::string out = d.negative ? "-" : "";
    std::string digits = std::to_string(d.mantissa);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exp10 = d.exp10;
    const auto n = static_cast<int>(digits.size());
    if (exp10 >= plainExponentMin && exp10 <= plainExponentMax) {
        if (exp10 >= 0) {
            const int intDigits = exp10 + 1;
            if (n <= intDigits) {
                out += digits;
                out.append(static_cast<std::size_t>(intDigits - n), '0');
            } else {
                out.append(digits, 0, static_cast<std::size_t>(intDigits));
                out.push_back(',');
                out.append(digits, static_cast<std::size_t>(intDigits));
            }
        } else {
            out += "0,";
            out.append(static_cast<std::size_t>(-exp10 - 1), '0');
            out += digits;
        }
        return out;
    }
    out.push_back(digits.front());
    if (n > 1) {
        out.push_back(',');
        out.append(digits, 1);
    }
    out.push_back('E');
    out.push_back(exp10 < 0 ? '-' : '+');
    out += std::to_string(exp10 < 0 ? -exp10 : exp10);
    return out;
}

}  // namespace tirval
