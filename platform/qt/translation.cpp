// SPDX-License-Identifier: MIT
#include "platform/qt/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tirval::qt {

// Gives the application object, which must already exist, a translator it owns, so the texts last
// as long as it does.
bool loadQtRussian() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The lookup falls back from qtbase_ru_RU to shorter names such as qtbase_ru.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace tirval::qt
