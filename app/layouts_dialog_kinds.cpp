// The layouts dialog with a fitting other than the plain elbow: a reducing
// elbow («D на выходе») or a cone reducer, and the common cut.  What the
// fitting's kind means for the other controls (those a reducer has not
// are off), for the fields' reading, the layout, the tables, the 3D view
// and the sheets is here; the dialog's units call in at those places.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include "app/fitting_kind_controls.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_parts.h"
#include "app/pipe_controls.h"
#include "common/figure_text.h"
#include "common/typed_number.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

namespace {

// The marking table's columns for the plain elbow.
const QStringList& ElbowMarkingColumns() {
  static const QStringList columns = {Text("звенья I"), Text("звенья II, ±h")};
  return columns;
}

}  // namespace

void LayoutsDialog::BuildKindControls() {
  Kinds = std::make_unique<FittingKindControls>(this, [this] { KindChanged(); });
}

void LayoutsDialog::ConnectKindControls() {
  // On stock sheets the pieces stand apart: a checked common cut goes off,
  // and comes back when the sheet does.
  connect(ComboSheet, &QComboBox::currentIndexChanged, this, [this] {
    if (Kinds->CommonCutBox()->isChecked()) OptionsChanged();
  });
  connect(ComboMarks, &QComboBox::currentIndexChanged, this, [this] { ShowFitting(); });
  ShowFitting();
}

void LayoutsDialog::KindChanged() {
  ShowFitting();
  InputsChanged();
}

void LayoutsDialog::ShowFitting() {
  const bool elbow = !Kinds->Reducer();
  // A reducer is rolled from sheet.
  if (!elbow && FromPipe()) Pipe->ComboMaking->setCurrentIndex(kFromSheet);
  Pipe->ComboMaking->setEnabled(elbow);
  for (QWidget* control :
       std::initializer_list<QWidget*>{EditRsr, ComboRadiusBasis, EditBeta, ComboPreset, SpinSegments,
                                       ComboSeams, EditTangentIn, EditTangentOut})
    control->setEnabled(elbow);
  if (!elbow) {
    EditSeamAngle->setEnabled(false);
    for (QLabel* label : {LabelRsrError, LabelBetaError, LabelTangentInError, LabelTangentOutError})
      ShowError(label, nullptr);
  }
}

bool LayoutsDialog::CheckReducerFields() {
  bool read = true;
  for (auto [edit, error, what] :
       {std::tuple{EditD, LabelDError, "D"}, std::tuple{EditS, LabelSError, "S"}}) {
    const OrRefusal<double> value = TypedValue(edit->text().toStdString(), what);
    ShowError(error, RefusalOf(value));
    read = read && !RefusalOf(value);
  }
  for (QLabel* label : {LabelRsrError, LabelBetaError}) ShowError(label, nullptr);
  return Kinds->CheckReducerFields() && read;
}

bool LayoutsDialog::TakeFittingShape(ElbowShape& shape) {
  if (Kinds->Reducer()) {
    EditSeamAngle->setEnabled(false);
    Kinds->CommonCut("у перехода одна деталь: общего реза нет");
    return true;
  }
  // Cut from pipe, the elbow is of the pipe's one diameter, and every
  // joint is cut on the pipe.
  const bool pipe = FromPipe();
  Kinds->AllowReducing(!pipe);
  const std::optional<double> outlet = pipe ? std::optional<double>(0) : Kinds->OutletDiameter();
  if (outlet) shape.outlet_diameter = *outlet;
  std::string why_not;
  if (pipe) {
    why_not = "из трубы общего реза нет: каждый стык режется на трубе";
  } else if (shape.marks == MatchMarks::kNotches) {
    why_not = CommonCutNotchesMessage();
  }
  shape.common_cut = Kinds->CommonCut(why_not);
  return outlet.has_value();
}

OrRefusal<ElbowModel> LayoutsDialog::MadeFitting(const ElbowShape& shape) {
  cone_.reset();
  if (!Kinds->Reducer()) {
    if (preset_refusal_) return *preset_refusal_;
    return LaidOut(DeriveElbow(request_, params_, outcome_.beta_degrees, shape));
  }
  OrRefusal<ConeFitting> made = Kinds->Cone(EditD->text(), EditS->text(), shape);
  if (const Refusal* refused = RefusalOf(made)) return *refused;
  cone_ = std::make_unique<ConeFitting>(std::move(std::get<ConeFitting>(made)));
  return cone_->model;
}

// A reducing elbow is laid out, planned and built as every elbow is; the
// dialog's view, save and sheets take an elbow's model, which a cone
// reducer is not.
QString LayoutsDialog::FittingWithoutSolid() const {
  if (Kinds->Reducer())
    return Text("Тело перехода в окне не строится: сохраните его командой otvod4-cli --stl");
  return {};
}

QString LayoutsDialog::FittingWithoutSheets() const {
  if (Kinds->Reducer())
    return Text("Раскроя нет: переход раскладывается на листах командой otvod4-cli --cone … --sheet");
  return {};
}

bool LayoutsDialog::ShowFittingWarnings() {
  if (!cone_) return false;
  QStringList lines;
  for (const StandardWarning& warning : cone_->cone.warnings) lines << Text(warning.text);
  LabelSectorWarnings->setText(lines.join(QLatin1Char('\n')));
  LabelSectorWarnings->setVisible(!lines.isEmpty());
  return true;
}

bool LayoutsDialog::ShowFittingFigures() {
  if (!cone_) return false;
  LabelBases->hide();
  LabelCentreToEnd->setText(Text(ConeTitle(cone_->cone)));
  return true;
}

// A reducer's and a reducing elbow's marking lines are generators, each
// piece's own: a column a piece, a row a marking line from the seam end.
bool LayoutsDialog::ShowFittingMarking() {
  std::vector<std::pair<QString, std::vector<double>>> columns;
  if (cone_) {
    columns.emplace_back(Text(kConePieceName), cone_->cone.generators);
  } else if (input_ && input_->reducing) {
    for (const ReducingDevelopment& piece : input_->reducing_pieces)
      columns.emplace_back(Text(piece.name), piece.generators);
  }
  if (columns.empty()) {
    if (TableMarking->columnCount() != 2) {
      TableMarking->setColumnCount(2);
      TableMarking->setRowCount(0);  // the elbow's rows are named again
      TableMarking->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    TableMarking->setHorizontalHeaderLabels(ElbowMarkingColumns());
    return false;
  }
  std::size_t rows = 0;
  QStringList names, lines;
  for (const auto& column : columns) {
    names << column.first;
    rows = std::max(rows, column.second.size());
  }
  for (std::size_t k = 0; k < rows; ++k) lines << QStringLiteral("%1").arg(k);
  TableMarking->clear();
  TableMarking->setColumnCount(static_cast<int>(columns.size()));
  TableMarking->setRowCount(static_cast<int>(rows));
  TableMarking->setHorizontalHeaderLabels(names);
  TableMarking->setVerticalHeaderLabels(lines);
  TableMarking->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  TableMarking->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (std::size_t c = 0; c < columns.size(); ++c)
    for (std::size_t k = 0; k < columns[c].second.size(); ++k) {
      auto* item = new QTableWidgetItem(Text(FigureText(columns[c].second[k])));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      TableMarking->setItem(static_cast<int>(k), static_cast<int>(c), item);
    }
  return true;
}

}  // namespace otvod4::app
