// SPDX-License-Identifier: MIT
// Prints a digest of the six formulas over a fixed sample of inputs: results and faults alike.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "core/formulas.h"
#include "core/metal_grades.h"

// Draws 400,000 sets of random inputs from a fixed seed, runs each through the six formulas and
// folds the outcomes into one 64-bit number, printed in hexadecimal. The number is carried from
// call to call, so it depends on the order of the calls as well as on their values and faults.
int main() {
    using namespace tirval;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 140);
    std::uint64_t digest = 1469598103934665603ULL;
    auto mix = [&](const FormulaResult& r) {
        // A value fills the low 32 bits; a fault starts at bit 32, so the two cannot be mistaken
        // for each other.
        const std::uint64_t v = r.ok() ? std::bit_cast<std::uint32_t>(r.value()) : 0x100000000ULL + r.fault().bits();
        digest = (digest ^ v) * 1099511628211ULL;
    };
    const GradeCatalogue& grades = gradeCatalogue();
    for (int i = 0; i < 400000; ++i) {
        const float rho = grades[static_cast<std::size_t>(i) % gradeCount].density;
        const double a = std::ldexp(mantissa(rng), exponent(rng));
        const double b = std::ldexp(mantissa(rng), exponent(rng) / 2);
        // On every seventh round c equals b, which gives the tube formulas a wall equal to the
        // diameter and so a section of exactly zero.
        const double c = (i % 7 == 0) ? b : std::ldexp(mantissa(rng), exponent(rng) / 2);
        mix(weightOfBar(rho, a, b));
        mix(weightOfSheet(rho, a, b, c));
        mix(weightOfTube(rho, a, b, c));
        mix(lengthOfBar(rho, a, b));
        mix(lengthOfSheet(rho, a, b, c));
        mix(lengthOfTube(rho, a, b, c));
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    return 0;
}
