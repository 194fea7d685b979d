// The program's window started as main() starts it, painted once, headless.
#include <QApplication>

#include "app/main_window.h"
#include "app/qt_translations.h"
#include "bench/window_start.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("otvod4"));
  otvod4::app::InstallQtTranslations(application);
  otvod4::app::TForm1 form;
  return otvod4::bench::ShowAndQuitWhenPainted(application, form);
}
