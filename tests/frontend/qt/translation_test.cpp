// SPDX-License-Identifier: MIT
// Qt's own texts in Russian once the program loads Qt's translation (Debian's
// qt6-translations-l10n); in a process of its own, so the other window tests keep Qt's English.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

#include "platform/qt/translation.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tirval {
namespace {

QStringList menuTexts(QLineEdit& box) {
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator()) texts << a->text();
    }
    return texts;
}

TEST(QtTranslation, ContextMenuAndMessageButtonInRussian) {
    QLineEdit box;
    ASSERT_EQ(menuTexts(box).value(2), "Cu&t\tCtrl+X");  // Qt's English before loading
    ASSERT_TRUE(qt::loadQtRussian());
    // As observed with Debian's qt6-translations-l10n 6.4.2; Qt's Russian keeps «OK» as it is.
    EXPECT_EQ(menuTexts(box), (QStringList{"&Отменить действие\tCtrl+Z", "&Повторить действие\tCtrl+Y",
                                           "&Вырезать\tCtrl+X", "&Копировать\tCtrl+C", "В&ставить\tCtrl+V",
                                           "Удалить", "Выделить всё\tCtrl+A"}));
    QMessageBox message(QMessageBox::Warning, QStringLiteral("Тирвал"), QStringLiteral("x"),
                        QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(message.button(QMessageBox::Cancel)->text(), "Отмена");
    EXPECT_EQ(message.button(QMessageBox::Ok)->text(), "OK");
}

}  // namespace
}  // namespace tirval
