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

  // A report that belongs to other inputs than the fields hold now: its
  // text is dimmed and a note on the area's last line says which inputs it
  // was computed for.  An empty note shows the report as current.
  // The report's own text is left as it is.
  void SetStale(const QString& note);
  bool IsStale() const;
  QLabel* StaleNote() const { return stale_note_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceStaleNote();
  QLabel* stale_note_;
};

}  // namespace otvod4::app
