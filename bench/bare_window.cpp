// SPDX-License-Identifier: MIT
// The yardstick for start-up: a Qt program that shows an empty window of the main window's size.
#include <QApplication>
#include <QWidget>

#include "ui/layout_table.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    const tirval::FormRecord& form = tirval::mainForm();
    window.resize(form.clientWidth / tirval::twipsPerPixel, form.clientHeight / tirval::twipsPerPixel);
    window.show();
    return QApplication::exec();
}
