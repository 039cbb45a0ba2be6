#include <QApplication>
#include <QWidget>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Тирвал"));
    QApplication::setApplicationVersion(QStringLiteral(TIRVAL_VERSION));
    tirval::MainWindow window;
    window.widget()->show();
    return QApplication::exec();
}
