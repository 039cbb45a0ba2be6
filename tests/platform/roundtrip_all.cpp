// SPDX-License-Identifier: MIT
// Checks every finite 32-bit value: its text reads back as the same bits and is at most
// maxNumberTextLength characters long (what the read-out box shows whole), and that all
// 4278190080 of them were checked. roundtrip_all [threads]
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/number_text.h"

// Spreads the bit patterns over worker threads that run one shared lambda and claim blocks from an
// atomic counter, so a faster thread simply takes more blocks. Each worker converts its finite
// patterns to text and back and adds its results to shared atomic totals. Those totals are read
// for the report and the exit code only after the workers are joined.
int main(int argc, char* argv[]) {
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1]))
                                      : std::max(1U, std::thread::hardware_concurrency());
    constexpr std::uint64_t total = 1ULL << 32;
    // Every bit pattern but the 2 × 2^23 with all exponent bits set (the infinities and NaNs).
    constexpr std::uint64_t finiteValues = 4278190080ULL;
    // Divides 2^32 exactly into 4096 blocks, so a block that starts below total also ends within
    // it and the cast to 32 bits never wraps.
    constexpr std::uint64_t chunk = 1ULL << 20;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> checked{0};
    std::atomic<std::uint64_t> failures{0};
    const auto start = std::chrono::steady_clock::now();

    auto work = [&] {
        std::uint64_t mine = 0;
        for (;;) {
            const std::uint64_t begin = next.fetch_add(chunk);
            if (begin >= total) break;
            for (std::uint64_t b = begin; b < begin + chunk; ++b) {
                const auto bits = static_cast<std::uint32_t>(b);
                const float f = std::bit_cast<float>(bits);
                if (!std::isfinite(f)) continue;
                const std::string text = tirval::numberToText(f);
                const tirval::TextNumber back = tirval::textToNumber(text);
                const auto again = std::bit_cast<std::uint32_t>(static_cast<float>(back.value));
                // Comparing bits rather than floats tells -0 (0x80000000) from +0, which compare
                // equal as floats.
                if (!back.ok() || again != bits || text.size() > tirval::maxNumberTextLength) {
                    // fetch_add returns the count before this failure, so the first ten are
                    // printed and later ones only counted.
                    if (failures.fetch_add(1) < 10) {
                        std::fprintf(stderr, "0x%08x -> \"%s\" -> 0x%08x\n", bits, text.c_str(), again);
                    }
                }
                ++mine;
            }
        }
        // Added once per thread, which keeps the inner loop off the shared counter.
        checked += mine;
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (auto& t : pool) t.join();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu finite values checked on %u threads in %.1f s: %llu failed\n",
                static_cast<unsigned long long>(checked.load()), threads, seconds,
                static_cast<unsigned long long>(failures.load()));
    std::printf("%llu passed, %llu failed\n",
                static_cast<unsigned long long>(checked.load() - failures.load()),
                static_cast<unsigned long long>(failures.load()));
    // With an argument of 0 no worker runs and nothing fails; this comparison still makes the exit
    // code 1.
    if (checked.load() != finiteValues) {
        std::fprintf(stderr, "checked %llu values, expected %llu\n",
                     static_cast<unsigned long long>(checked.load()),
                     static_cast<unsigned long long>(finiteValues));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
