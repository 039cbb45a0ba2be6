// SPDX-License-Identifier: MIT
// Starts the window, types a bar's length and diameter, presses "ВЫЧИСЛИТЬ" once and exits 0
// when the read-out shows the result. Run under valgrind to look for leaks of a press.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/qt/form.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int status = 1;
    {
        tirval::qt::Form window(tirval::mainForm(), tirval::layoutTable());
        tirval::bindMainWindow(window);
        window.window()->show();
        auto* t1 = qobject_cast<QLineEdit*>(window.control("T1"));
        auto* t2 = qobject_cast<QLineEdit*>(window.control("T2"));
        QTest::keyClicks(t1, QStringLiteral("1000"));
        QTest::keyClicks(t2, QStringLiteral("10"));
        QTest::mouseClick(window.control("Command1"), Qt::LeftButton);
        auto* t4 = qobject_cast<QLineEdit*>(window.control("T4"));
        status = t4->text() == QStringLiteral("0,7005679") ? 0 : 1;
    }
    return status;
}
