// SPDX-License-Identifier: MIT
// Prints a digest of the conversions between numbers and text: the text of floats spread over
// every range (every STRIDE-th bit pattern, and each power of two with its nearest neighbours),
// each read back, and the reading of generated texts (digits about a double's limits, subnormals,
// overflows, both separators, exponents, and each again with its whole digits in groups of three).
// Built with the standard library's conversions and with
// the C run time's, the two must print the same.
//   number_text_digest [STRIDE] [TEXTS]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/number_text.h"

namespace {

struct Digest {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    std::uint64_t count = 0;
    void add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ULL;
    }
    void add(const tirval::TextNumber& n) {
        add(&n.value, sizeof n.value);
        const int error = static_cast<int>(n.error);
        add(&error, sizeof error);
        ++count;
    }
};

void addFloat(Digest& d, std::uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    const std::string text = tirval::numberToText(f);
    d.add(text.data(), text.size());
    d.add(tirval::textToNumber(text));
}

// The text with the digits before its separator or exponent in groups of three, parted by one
// of the four group separators, and its minus, every other turn, the minus sign U+2212; the
// choices go round with `turn`.
std::string grouped(const std::string& s, long turn) {
    const char* separators[] = {" ", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};
    const std::size_t start = s.starts_with('-') ? 1 : 0;
    const std::size_t end = s.find_first_not_of("0123456789", start);
    const std::size_t whole = (end == std::string::npos ? s.size() : end) - start;
    std::string out = start == 0 ? "" : turn % 2 != 0 ? "\xE2\x88\x92" : "-";
    for (std::size_t k = 0; k < whole; ++k) {
        if (k != 0 && (whole - k) % 3 == 0) out += separators[turn % 4];
        out.push_back(s[start + k]);
    }
    out.append(s, start + whole, std::string::npos);
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::uint64_t stride = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 65537;
    const long texts = argc > 2 ? std::atol(argv[2]) : 100000;
    Digest floats, read;
    for (std::uint64_t u = 0; u <= 0xFFFFFFFFULL; u += stride) addFloat(floats, static_cast<std::uint32_t>(u));
    for (std::uint32_t sign : {0U, 0x80000000U}) {
        for (std::uint32_t e = 1; e < 255; ++e) {
            const std::uint32_t power = sign | e << 23;
            for (const std::uint32_t bits : {power - 2, power - 1, power, power + 1, power + 2}) addFloat(floats, bits);
        }
    }
    std::mt19937_64 random(42);  // the same sequence on every platform
    const char* parts[] = {"0", "1", "5", "9", "49", "50", "00000", "2470328229206232720882538",
                           "17976931348623157", "22250738585072014", "4940656458412465441765687928682213723651",
                           "000000000000000000000000001"};
    for (long i = 0; i < texts; ++i) {
        std::string digits;
        const auto n = random() % 4 + 1;
        for (std::uint64_t k = 0; k < n; ++k) digits.append(parts[random() % 12]);
        std::string s;
        if (random() % 4 == 0) s.push_back('-');
        if (random() % 2 != 0) {
            const std::size_t at = random() % (digits.size() + 1);
            s.append(digits, 0, at);
            s.push_back(random() % 2 != 0 ? ',' : '.');
            s.append(digits, at, std::string::npos);
        } else {
            s.append(digits);
        }
        if (random() % 3 != 0) {
            s.push_back(random() % 2 != 0 ? 'e' : 'E');
            if (random() % 2 != 0) s.push_back('-');
            s.append(std::to_string(random() % 700));
        } else if (random() % 2 != 0) {
            s.append("e-");
            s.append(std::to_string(300 + random() % 60));
        }
        read.add(tirval::textToNumber(s));
        read.add(tirval::textToNumber(grouped(s, i)));
    }
    std::printf("floats %llu %016llx, texts %llu %016llx\n", static_cast<unsigned long long>(floats.count),
                static_cast<unsigned long long>(floats.hash), static_cast<unsigned long long>(read.count),
                static_cast<unsigned long long>(read.hash));
    return 0;
}
