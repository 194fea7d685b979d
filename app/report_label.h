#pragma once
// The report area: a label whose text can be selected with the mouse, or
// with the keys once the label has been clicked, and copied by Ctrl+C or by
// its context menu, which offers Qt's own "Copy" and "Select All".  It looks
// and sits as a plain label, and takes the focus by a click only, so that
// Tab passes it by.
#include <QLabel>

namespace otvod4::app {

class ReportLabel : public QLabel {
 public:
  explicit ReportLabel(QWidget* parent);

  // The selected text with its lines broken by \n.
  QString SelectedLines() const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace otvod4::app
