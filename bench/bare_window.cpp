// The yardstick for start-up: a Qt program that shows an empty window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(821, 520);
    window.show();
    return QApplication::exec();
}
