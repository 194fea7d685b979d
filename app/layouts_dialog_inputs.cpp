// The layouts dialog's controls read into the core's values: the elbow's
// four fields through the input rules, the shape, the paper and the sheet
// options, each refusal shown beside its field; and the fields' keys.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/field_keys.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_parts.h"
#include "app/pipe_controls.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

// Reads the shape controls into an ElbowShape and returns it only if every text field, the
// fitting's own shape and the pipe's root gap are read. Every field is read even after a refusal,
// so each refused field shows its message beside it in the same pass. It also sets which controls
// are enabled, so it changes the dialog as well as reading it.
std::optional<ElbowShape> LayoutsDialog::ChosenShape() {
  ElbowShape shape;
  shape.segments = SpinSegments->value();
  shape.seams = static_cast<SeamPlacement>(ComboSeams->currentData().toInt());
  shape.divisions = ComboDivisions->currentData().toInt();
  shape.marks = static_cast<MatchMarks>(ComboMarks->currentData().toInt());
  shape.diameter_basis = static_cast<DiameterBasis>(ComboDiameterBasis->currentData().toInt());
  shape.radius_basis = static_cast<RadiusBasis>(ComboRadiusBasis->currentData().toInt());
  EditSeamAngle->setEnabled(shape.seams == SeamPlacement::kAngle);
  bool refused = false;
  // Parses one field and shows or clears the refusal beside it. The target is written only when
  // the text parses, so a refused field keeps the ElbowShape default and only raises the refused
  // flag.
  auto take = [&](QLineEdit* edit, QLabel* error, auto parse, double& value) {
    const OrRefusal<double> parsed = parse(edit->text().toStdString());
    ShowError(error, RefusalOf(parsed));
    if (RefusalOf(parsed)) {
      refused = true;
    } else {
      value = std::get<double>(parsed);
    }
  };
  // Sets the controls enabled for pipe or sheet before any field is read, so the reads below see
  // the same making the controls show.
  ShowMaking();
  // The sheet's own options mean nothing for a pipe: its shape is what the
  // command line makes from pipe, where they are refused.
  if (Pipe->FromPipe()) {
    // A default ElbowShape supplies the seams and marks a pipe uses, replacing whatever the combos
    // chose. The two allowances are not read and stay at their defaults, so their labels and the
    // seam angle's label are cleared here; otherwise old refusals would stay shown.
    const ElbowShape sheet_only;
    shape.seams = sheet_only.seams;
    shape.marks = sheet_only.marks;
    for (QLabel* label : {LabelSeamAllowanceError, LabelJointAllowanceError, LabelSeamAngleError})
      ShowError(label, nullptr);
  } else {
    take(EditSeamAllowance, LabelSeamAllowanceError, ParseSeamAllowance, shape.seam_allowance);
    take(EditJointAllowance, LabelJointAllowanceError, ParseJointAllowance, shape.joint_allowance);
  }
  take(EditTangentIn, LabelTangentInError, ParseTangent, shape.tangent_in);
  take(EditTangentOut, LabelTangentOutError, ParseTangent, shape.tangent_out);
  // The seam angle is read only for angled seams. From sheet its label is cleared otherwise; from
  // pipe it was already cleared above.
  if (shape.seams == SeamPlacement::kAngle) {
    take(EditSeamAngle, LabelSeamAngleError, ParseSeamAngle, shape.seam_angle);
  } else if (!Pipe->FromPipe()) {
    ShowError(LabelSeamAngleError, nullptr);
  }
  // A refused fitting shape does not stop the reading, so the root gap below is still copied when
  // the pipe gives one.
  if (!TakeFittingShape(shape)) refused = true;
  const std::optional<double> gap = Pipe->RootGap();
  if (gap) shape.root_gap = *gap;
  // No root gap also yields nullopt, even when every field was read.
  if (refused || !gap) return std::nullopt;
  return shape;
}

Paper LayoutsDialog::ChosenPaper() const { return static_cast<Paper>(ComboPaper->currentData().toInt()); }

bool LayoutsDialog::SheetsChosen() const { return !ComboSheet->currentData().toString().isEmpty(); }

// Empty item data means no sheet plan: the plan's fields are disabled, their refusals cleared, and
// nullopt is returned with quantity untouched. Otherwise quantity is written only when its field
// parses.
std::optional<SheetOptions> LayoutsDialog::ChosenSheetOptions(int& quantity) {
  const QString chosen = ComboSheet->currentData().toString();
  const bool own = chosen == kOwnSheet;
  EditSheetSize->setVisible(own);
  own_sheet_caption_->setVisible(own);
  for (QWidget* field : {static_cast<QWidget*>(ComboGap), static_cast<QWidget*>(EditMargin),
                         static_cast<QWidget*>(EditNestSeconds), static_cast<QWidget*>(EditQuantity)})
    field->setEnabled(!chosen.isEmpty());
  if (chosen.isEmpty()) {
    for (QLabel* label :
         {LabelSheetSizeError, LabelGapError, LabelMarginError, LabelNestSecondsError, LabelQuantityError})
      ShowError(label, nullptr);
    return std::nullopt;
  }
  bool refused = false;
  auto take = [&refused](const QString& text, QLabel* error, auto parse, auto& value) {
    const auto parsed = parse(text.toStdString());
    ShowError(error, RefusalOf(parsed));
    if (RefusalOf(parsed)) {
      refused = true;
    } else {
      // decay_t of the target picks the matching variant alternative, so one lambda fills a
      // SheetSize, the doubles and the int quantity.
      value = std::get<std::decay_t<decltype(value)>>(parsed);
    }
  };
  SheetOptions options;
  if (own) {
    take(EditSheetSize->text(), LabelSheetSizeError, ParseSheetSize, options.sheet);
  } else {
    ShowError(LabelSheetSizeError, nullptr);
    // A stock item's data is itself a sheet size text. It is read with ParseSheetSize and no
    // refusal is shown.
    options.sheet = std::get<SheetSize>(ParseSheetSize(chosen.toStdString()));
  }
  // The gap comes from the combo's current text, not its item data, so a typed gap is read too.
  take(ComboGap->currentText(), LabelGapError, ParseSheetGap, options.gap);
  take(EditMargin->text(), LabelMarginError, ParseSheetMargin, options.margin);
  take(EditNestSeconds->text(), LabelNestSecondsError, ParseNestSeconds, options.nest_seconds);
  take(EditQuantity->text(), LabelQuantityError, ParseQuantity, quantity);
  if (refused) return std::nullopt;
  return options;
}

// A reducer is checked by its own fields only. For an elbow, a calculation is run on a copy of
// request_ with the four texts and the chosen bases. request_, params_ and outcome_ are replaced
// only when the outcome is a report; on a refusal they keep the last accepted values.
void LayoutsDialog::CheckFields() {
  if (Kinds->Reducer()) {
    inputs_accepted_ = CheckReducerFields();
    return;
  }
  ExecuteRequest request = request_;
  request.d = EditD->text().toStdString();
  request.rsr = EditRsr->text().toStdString();
  request.s = EditS->text().toStdString();
  request.beta = EditBeta->text().toStdString();
  request.task = Task::kCalculation;
  // MadeFitting returns a kept preset refusal before laying out, so a freshly checked input drops
  // it.
  preset_refusal_.reset();
  ElbowShape bases;
  bases.diameter_basis = static_cast<DiameterBasis>(ComboDiameterBasis->currentData().toInt());
  bases.radius_basis = static_cast<RadiusBasis>(ComboRadiusBasis->currentData().toInt());
  ElbowParams params;
  ExecuteOutcome outcome = ExecuteOnBases(request, bases, params);
  // All four labels are cleared first, so at most one refusal is shown after the check.
  for (QLabel* label : {LabelDError, LabelRsrError, LabelSError, LabelBetaError}) ShowError(label, nullptr);
  inputs_accepted_ = outcome.kind == ExecuteOutcome::Kind::kReport;
  if (inputs_accepted_) {
    request_ = std::move(request);
    params_ = params;
    outcome_ = std::move(outcome);
  } else {
    // Any focus other than D, Rsr or S, including none, puts the refusal beside β.
    QLabel* beside = outcome.focus == InputField::kD     ? LabelDError
                     : outcome.focus == InputField::kRsr ? LabelRsrError
                     : outcome.focus == InputField::kS   ? LabelSError
                                                         : LabelBetaError;
    const Refusal refusal{OutcomeText(outcome)};
    ShowError(beside, &refusal);
  }
}

// The elbow's four texts in its fields, on the outer diameter and the axis
// radius, without running them again.
void LayoutsDialog::ShowFieldTexts(const ExecuteRequest& request) {
  // The blockers stop the edits and combos from sending signals while they are filled, so the
  // dialog's change handlers do not run again; they unblock when the method returns.
  const QSignalBlocker block_d(EditD), block_rsr(EditRsr), block_s(EditS), block_beta(EditBeta);
  const QSignalBlocker block_diameter(ComboDiameterBasis), block_radius(ComboRadiusBasis);
  EditD->setText(Text(request.d));
  EditRsr->setText(Text(request.rsr));
  EditS->setText(Text(request.s));
  EditBeta->setText(Text(request.beta));
  ComboDiameterBasis->setCurrentIndex(ComboDiameterBasis->findData(static_cast<int>(DiameterBasis::kOuter)));
  ComboRadiusBasis->setCurrentIndex(ComboRadiusBasis->findData(static_cast<int>(RadiusBasis::kAxis)));
  for (QLabel* label : {LabelDError, LabelRsrError, LabelSError, LabelBetaError}) ShowError(label, nullptr);
}

// Only the four elbow fields pass through FilterFieldEvent. When it takes the event, returning
// true stops Qt from delivering it further; every other object goes to QDialog's filter.
bool LayoutsDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool field = watched == EditD || watched == EditRsr || watched == EditS || watched == EditBeta;
  if (field && FilterFieldEvent(static_cast<QLineEdit*>(watched), event, FieldText)) return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace otvod4::app
