#pragma once
// The «Раскрой» tab from pipe: the drawing (PipeView), the table of every
// piece's lengths on the outside of the pipe (heel, centre, throat), the
// ordinates at the divisions (outside and inside heights, the torch
// angle), and what the pipe takes: the cutback, the pipe one elbow needs
// and, with stock, the stock pipes used with their offcuts.
#include <QWidget>

class QLabel;
class QTableWidget;

namespace otvod4::app {

struct PipeWork;
class PipeView;

class PipePage : public QWidget {
  Q_OBJECT

 public:
  explicit PipePage(QWidget* parent = nullptr);
  // Shown until the next call; null empties the tables.
  void SetWork(const PipeWork* work);

  PipeView* View;
  QTableWidget* TablePieces;     // a row a piece in cutting order
  QTableWidget* TableOrdinates;  // a row a division, 0 … n
  QLabel* LabelPipe;             // the cut's figures and the stock pipes, a line each
};

}  // namespace otvod4::app
