#pragma once
// The layouts dialog's choice of fitting and its own fields: «Отвод» (with
// «D на выходе» for a reducing elbow, empty for the plain one),
// «Переход концентрический» and «Переход эксцентрический» (with D2, the
// length L or the half-angle, and the eccentric's flat side), and the
// «Общий рез» box of the elbow's making.
//
// The controls are built here and placed by the dialog; every change of
// one runs `changed`.  They read into the core's values: the outlet of an
// elbow, or the reducer of the dialog's D and S (layout/cone_reducer.h)
// with its one-piece layout and the stem, cover and title of its files
// (export/cone_files.h), exactly as the command line makes them.  A field
// that does not read is told beside itself; a reducer the core refuses is
// told as the layout's refusal.  None of them is kept between runs but the
// common cut: the rest are one fitting's dimensions.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/refusal.h"
#include "layout/cone_reducer.h"
#include "layout/elbow_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace otvod4::app {

enum class FittingKind { kElbow, kConcentric, kEccentric };

// Which of the length L and the half-angle gives the reducer's slope.
enum class ConeSlope { kLength, kHalfAngle };

// A reducer as the dialog lays it out: the cone, its layout in the model
// the preview, the tables and the writers take, and its files' stem, PDF
// cover and SVG title.
struct ConeFitting {
  ConeReducer cone;
  ElbowModel model;
  std::string stem;
  std::vector<std::string> cover;
  std::string title;
  ElbowCuts cuts;  // the piece's true size, for the dialog's table (the files have it not)
};

class FittingKindControls {
 public:
  FittingKindControls(QWidget* parent, std::function<void()> changed);

  // «Вид:» and its list, for the top of the «Отвод» group.
  QWidget* KindRow() const { return kind_row_; }
  // The outlet's field for an elbow, the reducer's fields for a reducer.
  QWidget* FieldsPanel() const { return fields_; }
  // The common cut's box and the note of why it is off.
  QWidget* CommonCutRow() const { return common_row_; }
  QCheckBox* CommonCutBox() const { return common_cut_; }

  FittingKind Kind() const;
  bool Reducer() const { return Kind() != FittingKind::kElbow; }
  // From pipe an elbow keeps one diameter: the kinds and the outlet are off.
  void AllowReducing(bool allowed) const;

  // The elbow's outlet, 0 while its field is empty (the plain elbow), or
  // nothing while it does not read (told beside it).
  std::optional<double> OutletDiameter() const;
  // Whether the pieces are cut on common lines: the box as checked, unless
  // `why_not` names an option it does not go with (the box is then off and
  // the reason shown under it).
  bool CommonCut(const std::string& why_not) const;

  // The reducer's own fields read, each refusal beside its field; true when
  // all read.
  bool CheckReducerFields() const;
  // The reducer of D and S as typed with the reducer's options of `shape`,
  // or why the core refuses it.  The fields must have read.
  OrRefusal<ConeFitting> Cone(const QString& d, const QString& s, const ElbowShape& shape) const;

 private:
  void BuildKindRow();
  void BuildFields();
  void BuildCommonCutRow();
  void ShowKind() const;

  QWidget* kind_row_;
  QWidget* fields_;
  QWidget* common_row_;
  QComboBox* kind_ = nullptr;
  QLineEdit* outlet_ = nullptr;
  QLabel* outlet_error_ = nullptr;
  QLineEdit* d2_ = nullptr;
  QLabel* d2_error_ = nullptr;
  QComboBox* slope_kind_ = nullptr;
  QLineEdit* slope_ = nullptr;
  QLabel* slope_error_ = nullptr;
  QComboBox* flat_side_ = nullptr;
  QCheckBox* common_cut_ = nullptr;
  QLabel* common_note_ = nullptr;
  std::vector<QWidget*> elbow_rows_, reducer_rows_, eccentric_rows_;
};

}  // namespace otvod4::app
