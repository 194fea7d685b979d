#pragma once
// A single-line field that selects its whole text whenever it receives the
// focus other than by a mouse click: by Tab, by Shift+Tab, or when the
// program moves the focus there after refusing its value.  A click places
// the caret where the user clicked.
#include <QFocusEvent>
#include <QLineEdit>
#include <limits>

namespace otvod4::app {

class AutoSelectEdit : public QLineEdit {
 public:
  explicit AutoSelectEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // no length limit
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
      case Qt::MouseFocusReason:
      case Qt::PopupFocusReason:         // back from the field's own context menu
      case Qt::ActiveWindowFocusReason:  // back from a message box or another program
        break;
      default:
        selectAll();
    }
  }
};

}  // namespace otvod4::app
