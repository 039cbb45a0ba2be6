/*
 * Creates the application object before any widget, sets its name, version and icon, then shows
 * the window and runs the event loop; the window is destroyed before the application.
 */
#include <QApplication>
#include <QIcon>
#include <QWidget>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Тирвал"));
    QApplication::setApplicationVersion(QStringLiteral(TIRVAL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("example.tirval.Tirval"));
    QIcon icon(QStringLiteral(":/icons/16.png"));
    icon.addFile(QStringLiteral(":/icons/32.png"));
    QApplication::setWindowIcon(icon);
    tirval::MainWindow window;
    window.widget()->show();
    return QApplication::exec();
}
