// SPDX-License-Identifier: MIT
// A huge text pasted into a box of the real window: the idle CPU while that box has the focus
// (its cursor blinking), the memory held, and the time from a click on "ВЫЧИСЛИТЬ" to its
// message being on screen. Prints one line of figures for each case.
// Usage: huge_text_bench [seconds idle, 10 by default]
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/qt/form.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's resident memory in megabytes, now or at its peak.
double memoryMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == field && status >> kb) return kb / 1024.0;
    }
    return 0;
}

// Closes every message box as soon as it is shown, noting when the first one appeared.
struct MessageCloser {
    QTimer timer;
    Clock::time_point shownAt{};
    bool seen = false;
    MessageCloser() {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                if (!seen) shownAt = Clock::now();
                seen = true;
                box->accept();
            }
        });
        timer.start();
    }
};

void idle(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) QTest::qWait(50);
}

void run(const char* what, const QString& pasted, double idleSeconds) {
    const double rssBefore = memoryMb("VmRSS:");
    tirval::qt::Form window(tirval::mainForm(), tirval::layoutTable());
    tirval::bindMainWindow(window);
    window.window()->show();
    QApplication::setActiveWindow(window.window());
    (void)QTest::qWaitForWindowActive(window.window());
    auto* t1 = qobject_cast<QLineEdit*>(window.control("T1"));
    qobject_cast<QLineEdit*>(window.control("T2"))->setText(QStringLiteral("10"));

    double pasteMs = 0;
    {
        MessageCloser closer;
        QApplication::clipboard()->setText(pasted);
        QTest::mouseClick(t1, Qt::LeftButton);
        const auto start = Clock::now();
        QTest::keyClick(t1, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        pasteMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        QApplication::clipboard()->clear();
    }
    t1->setFocus();
    QApplication::processEvents();
    idle(1.0);  // let the paste settle before measuring

    const double cpu0 = cpuSeconds();
    const auto wall0 = Clock::now();
    idle(idleSeconds);
    const double idleCpu = (cpuSeconds() - cpu0) /
                           std::chrono::duration<double>(Clock::now() - wall0).count() * 100.0;
    const double rssIdle = memoryMb("VmRSS:");

    MessageCloser closer;
    const auto start = Clock::now();
    QTest::mouseClick(window.control("Command1"), Qt::LeftButton);
    const double pressMs = closer.seen
        ? std::chrono::duration<double, std::milli>(closer.shownAt - start).count() : -1.0;
    std::printf("%-28s held %8lld chars  paste %8.1f ms  idle CPU %6.1f %%  RSS +%7.1f MB (peak %7.1f MB)"
                "  press->message %8.1f ms\n",
                what, static_cast<long long>(t1->text().size()), pasteMs, idleCpu, rssIdle - rssBefore,
                memoryMb("VmHWM:"), pressMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const double seconds = argc > 1 ? std::stod(argv[1]) : 10.0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    run("short text", QStringLiteral("10x"), seconds);
    run("32767 characters", QString(32'766, QLatin1Char('7')) + QStringLiteral("x"), seconds);
    run("10 MB of digits and a letter", QString(10'000'000, QLatin1Char('7')) + QStringLiteral("x"), seconds);
    return 0;
}
