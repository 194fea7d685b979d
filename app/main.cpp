// otvod4: the window of the elbow calculator.
#include <QApplication>

#include "app/main_window.h"
#include "app/qt_translations.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("otvod4"));
  otvod4::app::InstallQtTranslations(application);
  otvod4::app::TForm1 form;
  form.show();
  // Ask for the focus at once: the settings are read at the first
  // activation, and a bare X server without a window manager activates
  // nothing by itself.
  form.activateWindow();
  return application.exec();
}
