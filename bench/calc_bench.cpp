// SPDX-License-Identifier: MIT
// The formulas, the two conversions and one whole press on a window without a display.
#include <benchmark/benchmark.h>

#include "core/formulas.h"
#include "fake_window.h"
#include "platform/number_text.h"
#include "ui/calculate.h"

namespace {

using namespace tirval;

// Times one formula through a common four-argument call: a float, then a, b and c. Passing the
// three doubles through DoNotOptimize on each pass makes the compiler treat them as changed, so it
// cannot compute the result once and reuse it; wrapping the result keeps the call from being
// dropped as unused.
template <typename F>
void runFormula(benchmark::State& state, F formula) {
    double a = 1000.0, b = 50.0, c = 5.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(formula(4.505F, a, b, c));
    }
}

void BM_weightOfBar(benchmark::State& s) {
    // The bar formulas take no third dimension, so the lambda accepts runFormula's last argument
    // and ignores it.
    runFormula(s, [](float r, double a, double b, double) { return weightOfBar(r, a, b); });
}
void BM_weightOfSheet(benchmark::State& s) { runFormula(s, weightOfSheet); }
void BM_weightOfTube(benchmark::State& s) { runFormula(s, weightOfTube); }
void BM_lengthOfBar(benchmark::State& s) {
    runFormula(s, [](float r, double a, double b, double) { return lengthOfBar(r, a, b); });
}
void BM_lengthOfSheet(benchmark::State& s) { runFormula(s, lengthOfSheet); }
void BM_lengthOfTube(benchmark::State& s) { runFormula(s, lengthOfTube); }
BENCHMARK(BM_weightOfBar);
BENCHMARK(BM_weightOfSheet);
BENCHMARK(BM_weightOfTube);
BENCHMARK(BM_lengthOfBar);
BENCHMARK(BM_lengthOfSheet);
BENCHMARK(BM_lengthOfTube);

void BM_textToNumber(benchmark::State& state) {
    // Built outside the loop, so only the conversion is timed.
    const std::string text = "1427,41345";
    for (auto _ : state) benchmark::DoNotOptimize(textToNumber(text));
}
BENCHMARK(BM_textToNumber);

void BM_textToNumberMillionDigits(benchmark::State& state) {
    // Leading zeros make the text 1,000,003 bytes long without making the number large.
    const std::string text = std::string(1'000'000, '0') + "1,5";
    for (auto _ : state) benchmark::DoNotOptimize(textToNumber(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_textToNumberMillionDigits)->Unit(benchmark::kMillisecond);

// A number in a megabyte of white space of every width: spaces, line breaks, no-break and
// narrow no-break spaces, on both sides.
void BM_textToNumberWhiteSpaceAround(benchmark::State& state) {
    // One repeat is 12 bytes, so the loop stops after 41,667 repeats at 500,004 bytes; with both
    // sides and the number the text has 1,000,012 bytes.
    std::string around;
    while (around.size() < 500'000) around += " \r\n\t\xC2\xA0\xE2\x80\xAF\xE2\x80\x89";
    const std::string text = around + "12,5" + around;
    for (auto _ : state) benchmark::DoNotOptimize(textToNumber(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_textToNumberWhiteSpaceAround);

void BM_numberToText(benchmark::State& state) {
    // A variable rather than a literal in the call, so that DoNotOptimize can hide its value from
    // the compiler on every pass.
    float f = 0.700567901F;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(numberToText(f));
    }
}
BENCHMARK(BM_numberToText);

void BM_pressOnFakeWindow(benchmark::State& state) {
    tirval::testing::FakeWindow w;
    w.type("T1", "1000");
    w.type("T2", "10");
    for (auto _ : state) {
        // Emptied before each press so that entries do not pile up over the passes; the clearing
        // is part of the measured time.
        w.log.clear();
        benchmark::DoNotOptimize(calculate(w));
    }
}
BENCHMARK(BM_pressOnFakeWindow);

}  // namespace
