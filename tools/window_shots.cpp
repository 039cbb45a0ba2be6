// SPDX-License-Identifier: MIT
// Pictures of the window in each of the six combinations of mode and shape, each after a press:
// window_shots OUT_DIR. Drives the window with real clicks and keys.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include "platform/qt/form.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

// Builds a fresh window for each row of a table, so no picture inherits the selection or texts of
// the one before. A row's buttons are clicked first, then its texts are typed, then Command1 is
// pressed and the window saved. The first failure ends the run with 1, leaving earlier pictures in
// place.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));

    struct Shot {
        const char* file;
        const char* mode;
        const char* shape;
        const char* t1;
        const char* t2;
        const char* t3;
    };
    const Shot shots[] = {
        {"weight-bar", "O1", "B1", "1000", "10", ""},
        {"weight-sheet", "O1", "B2", "2000", "2", "1000"},
        {"weight-tube", "O1", "B3", "1000", "50", "5"},
        {"length-bar", "O2", "B1", "1", "10", ""},
        {"length-sheet", "O2", "B2", "10,84", "2", "1000"},
        {"length-tube", "O2", "B3", "3", "50", "5"},
    };
    for (const Shot& s : shots) {
        tirval::qt::Form window(tirval::mainForm(), tirval::layoutTable());
        tirval::bindMainWindow(window);
        QWidget* top = window.window();
        top->show();
        if (!QTest::qWaitForWindowExposed(top)) return 1;
        auto control = [&](const char* name) { return window.control(name); };
        // Before the typing, because the shape decides whether T3 is shown.
        for (const char* button : {s.mode, s.shape}) {
            // Seven pixels from the left edge at mid-height, instead of the widget's centre, where
            // mouseClick aims by default.
            QTest::mouseClick(control(button), Qt::LeftButton, {}, QPoint(7, control(button)->height() / 2));
        }
        for (auto [box, text] : {std::pair{"T1", s.t1}, {"T2", s.t2}, {"T3", s.t3}}) {
            // For a bar T3 is hidden, so its empty text is skipped.
            if (!control(box)->isVisible()) continue;
            QTest::mouseClick(control(box), Qt::LeftButton);
            QTest::keyClicks(control(box), QString::fromUtf8(text));
        }
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        // Handles events still pending, such as repaints, before the grab.
        QApplication::processEvents();
        // filePath only joins names: OUT_DIR must already exist, or the save fails.
        if (!top->grab().save(out.filePath(QStringLiteral("window-%1.png").arg(s.file)), "PNG")) return 1;
    }
    return 0;
}
