#pragma once
// The layouts dialog's controls of how the elbow is made: from sheet (the
// developments on the neutral layer) or from straight pipe (every joint one
// mitre cut), the root gap of both, and the pipe's own shop options (the
// kerf, the stock lengths, the kept pipe ends, the bevel and its land).
// They are read as the command line reads them, each refusal shown beside
// its field in the core's words.
#include <QComboBox>
#include <QHBoxLayout>
#include <QObject>
#include <QWidget>
#include <optional>
#include <vector>

#include "layout/pipe_cut.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace otvod4::app {

// What the pipe's fields make: the cut options (the root gap is the
// shape's) and the stock, none when both lists are empty.
struct PipeChoice {
  PipeCutOptions cut;
  std::vector<double> lengths;   // stock pipes, mm
  std::vector<double> remnants;  // kept pipe ends, mm
  bool stock() const { return !lengths.empty() || !remnants.empty(); }
};

// The items of the choice: their data.
inline constexpr int kFromSheet = 0;
inline constexpr int kFromPipe = 1;

class PipeControls : public QObject {
  Q_OBJECT

 public:
  explicit PipeControls(QObject* parent = nullptr);

  // The rows as the dialog's group adds them: `rows.Add(caption, field)`
  // and `rows.Span(widget)`; `beside`, when given, stands on the choice's
  // row, right of it.
  template <class Rows>
  void AddTo(Rows& rows, QWidget* beside = nullptr) {
    QWidget* making = ComboMaking;
    if (beside != nullptr) {
      making = new QWidget;
      auto* row = new QHBoxLayout(making);
      row->setContentsMargins(0, 0, 0, 0);
      row->addWidget(ComboMaking);
      row->addWidget(beside, 1);
    }
    rows.Add("Изготовление:", making);
    rows.Add("Зазор в корне шва, мм:", EditRootGap);
    rows.Span(LabelRootGapError);
    captions_ = {rows.Add("Ширина реза, мм:", EditKerf)};
    rows.Span(LabelKerfError);
    captions_.push_back(rows.Add("Длины труб, мм:", EditPipeLengths));
    rows.Span(LabelPipeLengthsError);
    captions_.push_back(rows.Add("Остатки, мм:", EditRemnants));
    rows.Span(LabelRemnantsError);
    captions_.push_back(rows.Add("Скос кромки, °:", EditBevel));
    rows.Span(LabelBevelError);
    captions_.push_back(rows.Add("Притупление, мм:", EditLand));
    rows.Span(LabelLandError);
    ShowEnabled();
  }

  bool FromPipe() const;
  // The pipe's fields shown from pipe only (the sheet's panel keeps its
  // room), the land enabled with a bevel.
  void ShowEnabled() const;
  // The root gap typed, or nothing while it is refused (told beside it).
  std::optional<double> RootGap() const;
  // From pipe, the pipe's fields read against the wall `wall` (mm), or
  // nothing while one is refused; from sheet they are not read, none is
  // refused, and they are disabled.
  std::optional<PipeChoice> Choice(double wall) const;

  QComboBox* ComboMaking;  // «из листа» (kFromSheet), «из трубы» (kFromPipe)
  QLineEdit* EditRootGap;
  QLabel* LabelRootGapError;
  QLineEdit* EditKerf;
  QLabel* LabelKerfError;
  QLineEdit* EditPipeLengths;  // empty: no stock plan
  QLabel* LabelPipeLengthsError;
  QLineEdit* EditRemnants;  // empty: none kept
  QLabel* LabelRemnantsError;
  QLineEdit* EditBevel;
  QLabel* LabelBevelError;
  QLineEdit* EditLand;  // with a bevel only
  QLabel* LabelLandError;

 private:
  std::vector<QLabel*> captions_;  // of the pipe's own fields

 signals:
  // The choice of sheet or pipe, or the root gap: the elbow's shape changes.
  void ShapeChanged();
  // One of the pipe's own fields.
  void PipeChanged();
};

}  // namespace otvod4::app
