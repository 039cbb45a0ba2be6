// SPDX-License-Identifier: MIT
// A press of "ВЫЧИСЛИТЬ" on the real window (offscreen platform): from the click to T4 holding
// its new text. Each press is timed on its own; the median and the 99th percentile are reported.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ui/calculate.h"
#include "platform/qt/form.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

QLineEdit* box(tirval::qt::Form& w, const char* name) {
    return qobject_cast<QLineEdit*>(w.control(name));
}

void reportPercentiles(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
}

void BM_clickToReadOut(benchmark::State& state) {
    tirval::qt::Form window(tirval::mainForm(), tirval::layoutTable());
    tirval::bindMainWindow(window);
    window.window()->show();
    box(window, "T1")->setText(QStringLiteral("1000"));
    box(window, "T2")->setText(QStringLiteral("10"));
    QWidget* command = window.control("Command1");
    QLineEdit* t4 = box(window, "T4");
    std::vector<double> us;
    for (auto _ : state) {
        t4->clear();
        const auto start = Clock::now();
        QTest::mouseClick(command, Qt::LeftButton);
        const auto end = Clock::now();
        if (t4->text().isEmpty()) state.SkipWithError("no result");
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    reportPercentiles(state, us);
}
BENCHMARK(BM_clickToReadOut)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The press path on the real window's controls with a box full to its limit, not a number; the
// message that the window would then show is left out.
void BM_pressWithFullBox(benchmark::State& state) {
    tirval::qt::Form window(tirval::mainForm(), tirval::layoutTable());
    tirval::bindMainWindow(window);
    box(window, "T1")->setText(QString(tirval::maxTextLength - 1, QLatin1Char('7')) + QStringLiteral("x"));
    if (box(window, "T1")->text().size() != tirval::maxTextLength) state.SkipWithError("box not full");
    box(window, "T2")->setText(QStringLiteral("10"));
    std::vector<double> us;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(tirval::calculate(window));
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportPercentiles(state, us);
}
BENCHMARK(BM_pressWithFullBox)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
