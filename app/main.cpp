// otvod4: the window of the elbow calculator.
#include <QApplication>

#include "app/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("otvod4"));
  otvod4::app::TForm1 form;
  otvod4::app::Form1 = &form;
  form.show();
  return application.exec();
}
