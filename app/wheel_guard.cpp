#include "app/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace otvod4::app {
namespace {

// The controls whose value the wheel steps.
bool StepsWithWheel(const QObject* object) {
  return qobject_cast<const QComboBox*>(object) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(object) != nullptr;
}

// Without the wheel bit the focus comes by Tab and click only.
void TakeWheelFocusAway(QWidget* control) {
  if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
}

class WheelGuardFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Polish:  // every widget, before it is first shown
        if (StepsWithWheel(watched)) TakeWheelFocusAway(static_cast<QWidget*>(watched));
        break;
      case QEvent::Wheel:
        // Eaten here and left unaccepted, the wheel goes on to the
        // control's parents, up to the scroll area's viewport.
        if (StepsWithWheel(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
          event->ignore();
          return true;
        }
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void GuardWheel() {
  // The filter belongs to the application and goes with it.
  static QPointer<WheelGuardFilter> installed;
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!application || installed) return;
  installed = new WheelGuardFilter(application);
  application->installEventFilter(installed);
  // The controls polished before the filter was there.
  for (QWidget* widget : QApplication::allWidgets())
    if (StepsWithWheel(widget)) TakeWheelFocusAway(widget);
}

}  // namespace otvod4::app
