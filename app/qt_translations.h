#pragma once
// Qt's own texts in Russian: the fields' and the report's context menus,
// the standard buttons, the file and folder choosers.  The window speaks
// Russian only, so the catalogue is loaded whatever the user's locale.
class QCoreApplication;

namespace otvod4::app {

// Installs Qt's Russian catalogue (qtbase_ru.qm from Qt's translations
// folder) for the rest of the run.  Returns false, and leaves Qt's texts
// as they are, when the catalogue is not installed.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace otvod4::app
