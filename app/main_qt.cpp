// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QIcon>
#include <QWidget>
#include <optional>

#include "display_guard.h"

#include "platform/qt/form.h"
#include "platform/qt/translation.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    // The program reads no command-line argument: Qt gets none of the user's either, so that
    // options such as -reverse or -stylesheet cannot change the window.
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    std::optional<DisplayGuard> guard(std::in_place);
    QApplication app(qtArgc, qtArgv);
    guard.reset();
    QApplication::setApplicationName(QStringLiteral("Тирвал"));
    QApplication::setApplicationVersion(QStringLiteral(TIRVAL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TIRVAL_APP_ID));
    QIcon icon;
    for (int size : {TIRVAL_WINDOW_ICON_SIZES}) icon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    tirval::qt::loadQtRussian();  // Qt's own buttons and menus in Russian, when installed
    tirval::qt::Form window(tirval::mainForm(), tirval::layoutTable());
    tirval::bindMainWindow(window);
    window.window()->show();
    return QApplication::exec();
}
