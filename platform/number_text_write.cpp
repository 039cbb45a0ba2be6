// SPDX-License-Identifier: MIT
// Writing a 32-bit number as the shortest decimal text that reads back as it.
#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/number_text_conversions.h"

namespace tirval {
namespace {

using number_text::isDigit;
#if defined(TIRVAL_C_RUNTIME_CONVERSIONS)
using number_text::readDouble;
using number_text::readFloat;
#endif

// Decimal exponents of the leading digit written in plain digits; others take an exponent.
constexpr int plainExponentMin = -5;
constexpr int plainExponentMax = 14;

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

}  // namespace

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
