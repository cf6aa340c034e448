/*
 * Loads the Japanese qtbase catalogue from Qt's own translations folder and installs it in the
 * application, which is also the translator's parent and so keeps it alive after the function
 * returns.
 */
#include "qt_view/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorvane::qt_view {

bool InstallJapaneseTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace quorvane::qt_view
