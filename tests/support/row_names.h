// SPDX-License-Identifier: MIT
#pragma once

// Names for the rows of the tables that value-parameterised tests run, so that a failing row is
// reported by name and the others still run. A GoogleTest name holds only letters, digits and
// underscores.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tirval::testing {

namespace row_names_detail {

// The code point that starts at s[i], and its length in bytes; a byte that starts no UTF-8
// sequence is returned alone, as a negative number.
inline std::int32_t decode(std::string_view s, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        length = 1;
        return b;
    }
    std::size_t n = 0;
    std::int32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) { n = 2; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { n = 3; cp = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { n = 4; cp = b & 0x07; }
    if (n == 0 || i + n > s.size()) {
        length = 1;
        return -static_cast<std::int32_t>(b);
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            length = 1;
            return -static_cast<std::int32_t>(b);
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    length = n;
    return cp;
}

inline bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline std::string hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// Joins the words, each run of letters and digits being one, with underscores; every other
// character is a word of its own, as wordOf names it, or none when it names it with nothing.
template <class WordOf>
std::string join(std::string_view s, WordOf wordOf) {
    std::string name;
    const auto add = [&name](std::string_view word) {
        if (word.empty()) return;
        if (!name.empty()) name += '_';
        name += word;
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (isAsciiAlnum(s[i])) {
            std::size_t end = i;
            while (end < s.size() && isAsciiAlnum(s[end])) ++end;
            add(s.substr(i, end - i));
            i = end;
            continue;
        }
        std::size_t length = 1;
        add(wordOf(decode(s, i, length)));
        i += length;
    }
    return name;
}

}  // namespace row_names_detail

// The name of a row told in words ("bar length, 0 ÷ 0"): its words joined by underscores,
// the few signs that carry meaning named, the rest of the punctuation dropped
// ("bar_length_0_div_0").
inline std::string nameOfWords(std::string_view words) {
    return row_names_detail::join(words, [](std::int32_t cp) -> std::string {
        switch (cp) {
            case U'÷': return "div";
            case U'×': return "times";
            case U'∞': return "inf";
            case U'−': return "minus";
            case U'²': return "squared";
            case U'=': return "equals";
            default: return {};
        }
    });
}

// The name of a row given by a text that is tested character by character ("  7,5\n"): every
// character that is not a letter or a digit is named ("space_space_7_comma_5_LF"), other code
// points by their number ("U202F"), bytes that are no UTF-8 by theirs ("byte80").
inline std::string nameOfText(std::string_view text) {
    if (text.empty()) return "empty";
    return row_names_detail::join(text, [](std::int32_t cp) -> std::string {
        switch (cp) {
            case ' ': return "space";
            case '\t': return "tab";
            case '\n': return "LF";
            case '\r': return "CR";
            case '\v': return "VT";
            case '\f': return "FF";
            case ',': return "comma";
            case '.': return "point";
            case '-': return "minus";
            case '+': return "plus";
            default: break;
        }
        if (cp < 0) return "byte" + row_names_detail::hex(static_cast<unsigned>(-cp), 2);
        return "U" + row_names_detail::hex(static_cast<unsigned>(cp), 4);
    });
}

// A name generator for INSTANTIATE_TEST_SUITE_P over a table: each row is named by nameOf, and a
// name that an earlier row of the table already has gets its count ("_2", "_3").
template <class Row, std::size_t N, class NameOf>
auto rowNames(const Row (&rows)[N], NameOf nameOf) {
    return [&rows, nameOf](const ::testing::TestParamInfo<Row>& info) {
        const std::string name = nameOf(info.param);
        int earlier = 0;
        for (std::size_t i = 0; i < info.index; ++i) earlier += nameOf(rows[i]) == name ? 1 : 0;
        return earlier == 0 ? name : name + "_" + std::to_string(earlier + 1);
    };
}

}  // namespace tirval::testing
