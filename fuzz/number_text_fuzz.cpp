// libFuzzer target for the text ⇄ number conversions. For any bytes: reading them never fails
// unsafely, an accepted text has the value strtod gives for it, and the first four bytes taken
// as a 32-bit value survive number → text → number unchanged.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/number_text.h"

namespace {

// The text as strtod in the C locale reads it: no spaces around, a point for the separator.
std::string normalised(std::string_view s) {
    auto isSpace = [](std::string_view t, bool front) {
        if (t.empty()) return std::size_t{0};
        const char c = front ? t.front() : t.back();
        if (c == ' ' || c == '\t') return std::size_t{1};
        return (front ? t.starts_with("\xC2\xA0") : t.ends_with("\xC2\xA0")) ? std::size_t{2} : 0;
    };
    for (std::size_t n; (n = isSpace(s, true)) != 0;) s.remove_prefix(n);
    for (std::size_t n; (n = isSpace(s, false)) != 0;) s.remove_suffix(n);
    std::string out(s);
    for (char& c : out) {
        if (c == ',') c = '.';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tirval::TextNumber n = tirval::textToNumber(text);
    if (n.ok()) {
        const std::string plain = normalised(text);
        char* end = nullptr;
        const double expected = std::strtod(plain.c_str(), &end);
        if (end != plain.c_str() + plain.size() ||
            std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(n.value)) {
            std::abort();
        }
    }
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        const float f = std::bit_cast<float>(bits);
        if (std::isfinite(f)) {
            const std::string shown = tirval::numberToText(f);
            const tirval::TextNumber back = tirval::textToNumber(shown);
            if (!back.ok() || shown.size() > 16 ||
                std::bit_cast<std::uint32_t>(static_cast<float>(back.value)) != bits) {
                std::abort();
            }
        }
    }
    return 0;
}
