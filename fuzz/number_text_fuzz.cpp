// SPDX-License-Identifier: MIT
// libFuzzer target for the text ⇄ number conversions. For any bytes:
//   - textToNumber refuses them exactly when a reading of the grammar of its own, written here
//     apart from the conversion, says they are not a number, and for the same reason: nothing
//     but white space (empty), a line break or a tab inside (lines or cells pasted together), of
//     the grammar once the white space inside is taken out (a space inside), not of the grammar
//     (malformed), a number of the grammar beyond the 64-bit range
//     (too large); an accepted text has the value strtod gives for its digits;
//   - the 32-bit value an accepted text stands for, and the first four bytes taken as a 32-bit
//     value, are written by numberToText in the documented form, with the fewest significant
//     digits of any decimal that reads back as the value, and that text reads back as the value
//     and is written again as the same text; no accepted text with fewer significant digits
//     stands for the same value.
// Any breach prints what failed and aborts.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/number_text.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "number_text_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(std::min<std::size_t>(text.size(), 200)),
                 text.data());
    std::abort();
}

constexpr char32_t notACharacter = 0xFFFFFFFF;

// The code points of UTF-8 bytes; a byte that does not begin a well-formed sequence stands for
// itself as notACharacter, and decoding goes on after it.
std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1FU) : len == 3 ? (b0 & 0x0FU) : (b0 & 0x07U);
        bool wellFormed = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; wellFormed && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            wellFormed = (b & 0xC0U) == 0x80U;
            c = (c << 6) | (b & 0x3FU);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (wellFormed && (c < smallest[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) wellFormed = false;
        if (wellFormed) {
            out.push_back(c);
            i += len;
        } else {
            out.push_back(notACharacter);
            ++i;
        }
    }
    return out;
}

// The Unicode White_Space property.
bool isWhiteSpace(char32_t c) {
    static constexpr char32_t set[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                                       0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                       0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                                       0x2029, 0x202F, 0x205F, 0x3000};
    for (const char32_t w : set) {
        if (c == w) return true;
    }
    return false;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// U+2212, a minus as typeset text writes it.
constexpr char32_t minusSign = 0x2212;

// The separators of digit groups: space, no-break space, narrow no-break space, thin space.
bool isGroupSeparator(char32_t c) { return c == 0x20 || c == 0xA0 || c == 0x202F || c == 0x2009; }

// Line breaks and the tab: what parts lines and the cells of a table row.
bool isBreak(char32_t c) { return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

enum class Reading { Empty, Malformed, SpaceInside, BreakInside, Number };

// What the grammar makes of the code points, which have no white space around them: a sign
// [+-−]? (the last being U+2212), then a whole-number part, an optional separator (',' or '.')
// and a fraction, at least one digit in all, then an optional exponent [eE][+-−]?digits. The
// whole-number part is digits, or a group of one to three digits followed by groups of a
// separator and three digits. For a number, plain is the text as strtod in the C locale reads
// it, and significant the digits of its mantissa without leading and trailing zeros.
Reading readCodePoints(const std::vector<char32_t>& cs, std::string& plain, std::string& significant) {
    std::size_t i = 0;
    const std::size_t e = cs.size();
    const auto sign = [&] {
        if (i < e && (cs[i] == U'+' || cs[i] == U'-' || cs[i] == minusSign)) {
            plain.push_back(cs[i] == U'+' ? '+' : '-');
            ++i;
        }
    };
    sign();
    std::string digits;
    const auto digit = [&](char32_t c) {
        digits.push_back(static_cast<char>(c));
        plain.push_back(static_cast<char>(c));
    };
    for (; i < e && isDigit(cs[i]); ++i) digit(cs[i]);
    if (!digits.empty() && digits.size() <= 3) {
        while (i + 3 < e && isGroupSeparator(cs[i]) && isDigit(cs[i + 1]) && isDigit(cs[i + 2]) &&
               isDigit(cs[i + 3])) {
            for (std::size_t k = 1; k <= 3; ++k) digit(cs[i + k]);
            i += 4;
        }
    }
    if (i < e && (cs[i] == U',' || cs[i] == U'.')) {
        plain.push_back('.');
        for (++i; i < e && isDigit(cs[i]); ++i) digit(cs[i]);
    }
    if (digits.empty()) return Reading::Malformed;
    if (i < e && (cs[i] == U'e' || cs[i] == U'E')) {
        plain.push_back('e');
        ++i;
        sign();
        const std::size_t start = i;
        for (; i < e && isDigit(cs[i]); ++i) plain.push_back(static_cast<char>(cs[i]));
        if (i == start) return Reading::Malformed;
    }
    if (i != e) return Reading::Malformed;
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos) {
        significant = digits.substr(first, digits.find_last_not_of('0') - first + 1);
    }
    return Reading::Number;
}

// What the grammar makes of the text: white space around; the number as above; a text that is
// not of the grammar and has a line break or a tab inside has a break inside; one that is not of
// the grammar but is once the white space inside it is taken out has a space inside.
Reading readGrammar(std::string_view bytes, std::string& plain, std::string& significant) {
    const std::vector<char32_t> all = decode(bytes);
    std::size_t b = 0;
    std::size_t e = all.size();
    while (b < e && isWhiteSpace(all[b])) ++b;
    while (e > b && isWhiteSpace(all[e - 1])) --e;
    if (b == e) return Reading::Empty;
    const std::vector<char32_t> cs(all.begin() + static_cast<std::ptrdiff_t>(b), all.begin() + static_cast<std::ptrdiff_t>(e));
    const Reading r = readCodePoints(cs, plain, significant);
    if (r != Reading::Malformed) return r;
    if (std::any_of(cs.begin(), cs.end(), isBreak)) return Reading::BreakInside;
    std::vector<char32_t> without;
    for (const char32_t c : cs) {
        if (!isWhiteSpace(c)) without.push_back(c);
    }
    if (without.size() == cs.size()) return r;
    std::string ignoredPlain;
    std::string ignoredSignificant;
    return readCodePoints(without, ignoredPlain, ignoredSignificant) == Reading::Number ? Reading::SpaceInside
                                                                                        : Reading::Malformed;
}

float readBack(const std::string& text) { return static_cast<float>(std::strtod(text.c_str(), nullptr)); }

// Whether some decimal of n significant digits reads back as the positive value v: the nearest
// n-digit decimal to it, or one of the n-digit decimals beside that one. Reading back is
// monotonic, so if any n-digit decimal does, the nearest below or the nearest above does.
bool someDecimalOfDigitsReadsBack(float v, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(v));
    // buf is "d.ddde±x": the digits as an integer mantissa, and the scale of its last digit.
    std::string mantissaText;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p != '.') mantissaText.push_back(*p);
    }
    const long long mantissa = std::atoll(mantissaText.c_str());
    const int scale = std::atoi(p + 1) - (n - 1);
    std::vector<std::pair<long long, int>> candidates = {
        {mantissa - 1, scale}, {mantissa, scale}, {mantissa + 1, scale}};
    long long power = 1;
    for (int k = 1; k < n; ++k) power *= 10;
    if (mantissa == power) candidates.emplace_back(mantissa * 10 - 1, scale - 1);  // 9,99…9 below
    for (const auto& [m, s] : candidates) {
        if (m <= 0) continue;
        const std::string text = std::to_string(m) + "e" + std::to_string(s);
        if (readBack(text) == v) return true;
    }
    return false;
}

// The significant digits of a read-out text, and the decimal exponent of its leading digit;
// empty digits when the text is not of the documented form.
struct ReadOut {
    std::string digits;
    int exp10 = 0;
    bool sci = false;
};

ReadOut parseReadOut(std::string_view s) {
    ReadOut r;
    if (s.starts_with("-")) s.remove_prefix(1);
    const std::size_t ePos = s.find('E');
    std::string_view mant = s.substr(0, ePos);
    const std::size_t comma = mant.find(',');
    const std::string_view intPart = mant.substr(0, comma);
    const std::string_view frac = comma == std::string_view::npos ? std::string_view{} : mant.substr(comma + 1);
    auto allDigits = [](std::string_view t) {
        for (const char c : t) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    };
    if (intPart.empty() || !allDigits(intPart) || !allDigits(frac)) return {};
    if (comma != std::string_view::npos && (frac.empty() || frac.back() == '0')) return {};  // no trailing zero
    if (intPart.size() > 1 && intPart.front() == '0') return {};                              // no leading zero
    if (ePos != std::string_view::npos) {
        // d[,ddd]E±x: one non-zero digit before the comma, an exponent without leading zeros.
        const std::string_view ex = s.substr(ePos + 1);
        if (intPart.size() != 1 || intPart == "0" || ex.size() < 2 || (ex[0] != '+' && ex[0] != '-') ||
            !allDigits(ex.substr(1)) || ex[1] == '0') {
            return {};
        }
        r.sci = true;
        r.exp10 = std::atoi(std::string(ex).c_str());
        r.digits = std::string(intPart) + std::string(frac);
        return r;
    }
    const std::string all = std::string(intPart) + std::string(frac);
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return {};
    r.exp10 = static_cast<int>(intPart.size()) - 1 - static_cast<int>(first);
    r.digits = all.substr(first, all.find_last_not_of('0') - first + 1);
    return r;
}

// The read-out text of a finite value: its form, the shortest, and text → number → text.
// Returns its significant digits.
std::size_t checkReadOut(float f) {
    const std::string shown = tirval::numberToText(f);
    if (shown.size() > tirval::maxNumberTextLength) fail("read-out longer than documented", shown);
    const tirval::TextNumber back = tirval::textToNumber(shown);
    if (!back.ok()) fail("read-out refused", shown);
    const auto again = static_cast<float>(back.value);
    if (std::bit_cast<std::uint32_t>(again) != std::bit_cast<std::uint32_t>(f)) fail("read-out reads back as another value", shown);
    if (tirval::numberToText(again) != shown) fail("text -> number -> text changed the text", shown);
    if (f == 0.0F) {
        if (shown != (std::signbit(f) ? "-0" : "0")) fail("zero written otherwise", shown);
        return 0;
    }
    if (shown.starts_with("-") != std::signbit(f)) fail("sign written wrongly", shown);
    const ReadOut r = parseReadOut(shown);
    if (r.digits.empty()) fail("read-out not of the documented form", shown);
    const bool plainRange = r.exp10 >= -5 && r.exp10 <= 14;
    if (r.sci == plainRange) fail("plain digits and exponent form mixed up", shown);
    const auto n = static_cast<int>(r.digits.size());
    if (n > 1 && someDecimalOfDigitsReadsBack(std::abs(f), n - 1)) fail("read-out not the shortest", shown);
    return r.digits.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tirval::TextNumber n = tirval::textToNumber(text);
    std::string plain;
    std::string significant;
    switch (readGrammar(text, plain, significant)) {
        case Reading::Empty:
            if (n.error != tirval::TextError::Empty) fail("white space alone not refused as empty", text);
            break;
        case Reading::Malformed:
            if (n.error != tirval::TextError::Malformed) fail("not of the grammar, not refused as malformed", text);
            break;
        case Reading::BreakInside:
            if (n.error != tirval::TextError::BreakInside) fail("a line break or a tab inside, not refused for it", text);
            break;
        case Reading::SpaceInside:
            if (n.error != tirval::TextError::SpaceInside) fail("of the grammar but for white space inside, not refused for it", text);
            break;
        case Reading::Number: {
            const double expected = std::strtod(plain.c_str(), nullptr);
            if (std::isinf(expected)) {
                if (n.error != tirval::TextError::OutOfRange) fail("beyond 64 bits, not refused as too large", text);
                break;
            }
            if (!n.ok()) fail("a number of the grammar refused", text);
            if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(n.value)) {
                fail("value differs from strtod's", text);
            }
            const auto f = static_cast<float>(n.value);
            if (std::isfinite(f) && f != 0.0F && significant.size() < checkReadOut(f)) {
                fail("a text with fewer significant digits reads as the same value", text);
            }
            break;
        }
    }
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        const float f = std::bit_cast<float>(bits);
        if (std::isfinite(f)) checkReadOut(f);
    }
    return 0;
}
