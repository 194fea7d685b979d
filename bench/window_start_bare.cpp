// The yardstick for the window's start: a bare Qt window with one label and
// one line edit, started and painted once, headless.  It has the client
// size of otvod4's window, so that both fill and show the same area.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "bench/window_start.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Label")));
  layout->addWidget(new QLineEdit(QStringLiteral("200")));
  window.resize(745, 553);
  return otvod4::bench::ShowAndQuitWhenPainted(application, window);
}
