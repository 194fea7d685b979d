#pragma once
// The drawing of an elbow cut from pipe in the layouts dialog: on top the
// wrap-around band as the template prints it (the cut line, the reference
// line, the quarter lines and the ordinates), below it the pipe seen from
// the side with its pieces between their cuts, coloured as the preview
// colours the pieces of a development: the elbow's own pipe, or every
// stock pipe of the stock plan with its offcut.  Scaled to fit.
#include <QWidget>

namespace otvod4::app {

struct PipeWork;

class PipeView : public QWidget {
  Q_OBJECT

 public:
  explicit PipeView(QWidget* parent = nullptr);
  // Shown until the next call; null: nothing (the dialog's refusal tells why).
  void SetWork(const PipeWork* work);
  const PipeWork* Work() const { return work_; }
  QSize sizeHint() const override { return {640, 420}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PipeWork* work_ = nullptr;
};

}  // namespace otvod4::app
