/*
 * Installs Qt's Russian catalogue once at start-up.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace otvod4::app {

bool InstallQtTranslations(QCoreApplication& application) {
  // The application owns the translator, so it lives for the whole run; it is deleted only when
  // loading fails.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace otvod4::app
