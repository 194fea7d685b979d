#pragma once
// The common end of the two window-start harnesses: run the event loop until
// the window has been painted once, then quit.  The harnesses are timed as
// whole processes (bench/window_start.sh), so what is measured is a real
// start: loading Qt and its platform plugin, fonts, building the window and
// its first paint.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace otvod4::bench {

class QuitWhenPainted : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The first widget to paint starts the window's first paint pass; the
    // rest of it follows in the same pass, so the quit is queued behind it.
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

inline int ShowAndQuitWhenPainted(QApplication& application, QWidget& window) {
  QuitWhenPainted quit;
  application.installEventFilter(&quit);
  window.show();
  window.activateWindow();
  return application.exec();
}

}  // namespace otvod4::bench
