#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace tirval {
namespace {

constexpr std::string_view nbsp = "\xC2\xA0";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimSpaces(std::string_view s) {
    for (;;) {
        if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
            s.remove_prefix(1);
        } else if (s.starts_with(nbsp)) {
            s.remove_prefix(nbsp.size());
        } else {
            break;
        }
    }
    for (;;) {
        if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
            s.remove_suffix(1);
        } else if (s.ends_with(nbsp)) {
            s.remove_suffix(nbsp.size());
        } else {
            break;
        }
    }
    return s;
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
    }

    // Check the whole grammar first, so that from_chars only ever sees a plain decimal and
    // nothing of the text is left unread. Track where the first non-zero digit stands relative
    // to the separator: it tells an overflow from an underflow when the value is out of range.
    std::size_t i = 0;
    std::size_t digits = 0;
    bool seenNonZero = false;
    std::int64_t magnitude = 0;  // decimal exponent of the leading non-zero digit, plus one
    while (i < s.size() && isDigit(s[i])) {
        if (seenNonZero || s[i] != '0') {
            seenNonZero = true;
            ++magnitude;
        }
        ++i;
        ++digits;
    }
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
        return {0.0, TextError::Malformed};
    }
    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        const std::size_t expStart = i;
        while (i < s.size() && isDigit(s[i])) {
            exponent = std::min<std::int64_t>(exponent * 10 + (s[i] - '0'), 1'000'000'000);
            ++i;
        }
        if (i == expStart) {
            return {0.0, TextError::Malformed};
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    if (i != s.size()) {
        return {0.0, TextError::Malformed};
    }

    // from_chars reads only a point; swap a comma in a copy.
    std::string withPoint;
    if (separator != std::string_view::npos && s[separator] == ',') {
        withPoint.assign(s);
        withPoint[separator] = '.';
        s = withPoint;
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

    // Shortest round-trip digits in scientific form, e.g. "-7.005679e+34". The text is read
    // back as a 64-bit number and then rounded to 32 bits; for a few values that second rounding
    // lands on a neighbour, and the next longer text that survives it is written instead (nine
    // significant digits always do).
    std::array<char, 32> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                             std::chars_format::scientific);
    auto survivesDoubleRounding = [&] {
        double back = 0.0;
        std::from_chars(buf.data(), res.ptr, back);
        return static_cast<float>(back) == value;
    };
    if (!survivesDoubleRounding()) {
        char* point = std::find(buf.data(), res.ptr, '.');
        const auto shortest = point == res.ptr ? 0 : static_cast<int>(std::find(point, res.ptr, 'e') - point - 1);
        for (int precision = shortest + 1; precision <= 8; ++precision) {  // digits after the point
            res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                std::chars_format::scientific, precision);
            if (survivesDoubleRounding()) break;
        }
    }
    std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));

    std::string out;
    if (sci.front() == '-') {
        out.push_back('-');
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exp10 = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    const char* expBegin = expText.data() + (expText.front() == '+' ? 1 : 0);
    std::from_chars(expBegin, expText.data() + expText.size(), exp10);

    const auto n = static_cast<int>(digits.size());
    if (exp10 >= -5 && exp10 < 15) {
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
