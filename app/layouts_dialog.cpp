// The layouts dialog itself: its making and closing, and what runs on each
// change (the fields, the shape, the paper, the sheet options, the
// planner's result) down to the buttons it enables.  The controls, the
// reading of them, the tables and the files are in the units beside it.
#include "app/layouts_dialog.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/calibration_dialog.h"
#include "app/help_window.h"
#include "app/kept_options.h"
#include "app/layout_preview.h"
#include "app/layouts_dialog_parts.h"
#include "app/pipe_controls.h"
#include "app/pipe_page.h"
#include "app/plan_summary.h"
#include "app/preset_line.h"
#include "app/sheet_planner.h"
#include "app/sheets_view.h"
#include "app/solid_view.h"
#include "app/wheel_guard.h"
#include "common/figure_text.h"
#include "common/fixed_text.h"
#include "common/number_text.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

LayoutsDialog::LayoutsDialog(ExecuteRequest request, const ElbowParams& params, ExecuteOutcome outcome,
                             const QString& folder, QWidget* parent)
    : QDialog(parent),
      request_(std::move(request)),
      params_(params),
      outcome_(std::move(outcome)),
      typed_request_(request_),
      typed_params_(params_),
      typed_outcome_(outcome_),
      working_folder_(folder) {
  GuardWheel();
  setObjectName(QStringLiteral("LayoutsDialog"));
  setWindowTitle(Text(kLayoutsDialogCaption));
  setModal(true);
  setSizeGripEnabled(true);
  AddHelpKey(this);
  if (parent) setFont(parent->font());
  BuildControls();
  EditFolder->setText(QDir::toNativeSeparators(folder));
  // The main window's texts, taken as they are: its execute accepted them.
  const QSignalBlocker block_d(EditD), block_rsr(EditRsr), block_s(EditS), block_beta(EditBeta);
  EditD->setText(Text(request_.d));
  EditRsr->setText(Text(request_.rsr));
  EditS->setText(Text(request_.s));
  EditBeta->setText(Text(request_.beta));
  RestoreOptions();

  // As large as the screen allows, or as the user last left it.
  QSize room(1200, 660);
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    room = screen->availableGeometry().size() - QSize(16, 48);  // frame and title bar
  resize(KeptDialogSize(room));
  // The kept bases give the fields another elbow than the window's.
  InputsChanged();
}

void LayoutsDialog::done(int result) {
  // However the dialog closes (Close, Esc, the frame's button), what was
  // chosen is kept for the next opening and the next run.
  KeepOptions();
  KeepDialogSize(size());
  Planner->Stop();
  QDialog::done(result);
}

LayoutsDialog::~LayoutsDialog() {
  // The planner's threads end before the plan they would report to goes.
  delete Planner;
  Sheets->SetPlan(nullptr);
  Preview->SetLayout(nullptr);
  PipeTab->SetWork(nullptr);
}

void LayoutsDialog::InputsChanged() {
  CheckFields();
  OptionsChanged();
}

void LayoutsDialog::PresetChosen(int index) {
  const int row = ComboPreset->itemData(index).toInt();
  preset_refusal_.reset();
  if (row < 0) {
    request_ = typed_request_;
    params_ = typed_params_;
    outcome_ = typed_outcome_;
    LabelPreset->hide();
    ShowFieldTexts(request_);
    inputs_accepted_ = true;
    OptionsChanged();
    return;
  }
  const StandardBend& bend = Ost362177Bends()[static_cast<std::size_t>(row)];
  const PresetFields fields = PresetFieldsOf(bend, typed_request_.s);
  ExecuteRequest request = typed_request_;
  request.d = fields.d;
  request.rsr = fields.rsr;
  request.beta = fields.beta;
  request.separator = '.';  // the table's texts are whole numbers
  ElbowParams params;
  ExecuteOutcome outcome = Execute(request, params, fields.segments);
  LabelPreset->setText(Text(PresetLineText(bend, fields.s)));
  LabelPreset->show();
  ShowFieldTexts(request);
  inputs_accepted_ = true;  // a refusal of the size is told as the layout's
  if (outcome.kind == ExecuteOutcome::Kind::kReport) {
    request_ = std::move(request);
    params_ = params;
    outcome_ = std::move(outcome);
  } else {
    preset_refusal_ = Refusal{outcome.message};
  }
  // Setting N redraws once; when N is already the size's, redraw here.
  if (SpinSegments->value() != fields.segments) {
    SpinSegments->setValue(fields.segments);
  } else {
    OptionsChanged();
  }
}

// The warnings are the codes' word on the elbow as it stands: Beta as typed
// and the segment count chosen, whether or not the layout can be made.
void LayoutsDialog::ShowSectorWarnings(int segments) {
  if (ShowFittingWarnings()) return;
  // The window writes every number with a point, the files keep the codes'
  // comma.
  const std::vector<StandardWarning> warnings =
      SectorAngleWarnings(ParseNumberText(request_.beta, request_.separator).value, segments, '.');
  QStringList lines;
  for (const StandardWarning& warning : warnings) lines << Text(warning.text);
  LabelSectorWarnings->setText(lines.join(QLatin1Char('\n')));
  LabelSectorWarnings->setVisible(!warnings.empty());
}

void LayoutsDialog::OptionsChanged() {
  const std::optional<ElbowShape> shape = ChosenShape();

  // The preview lets go of the old layout before it is replaced.
  Preview->SetLayout(nullptr);
  input_.reset();
  std::optional<Refusal> layout_refusal;
  if (shape && inputs_accepted_) {
    OrRefusal<ElbowModel> made = MadeFitting(*shape);
    if (const Refusal* refused = RefusalOf(made)) {
      layout_refusal = *refused;
    } else {
      input_ = std::move(std::get<ElbowModel>(made));
    }
  }
  if (!shape || !inputs_accepted_) cone_.reset();
  ShowError(LabelLayoutRefusal, layout_refusal ? &*layout_refusal : nullptr);
  ShowSectorWarnings(SpinSegments->value());
  Preview->SetLayout(input_ ? &input_->layout : nullptr);
  // The same elbow, or the same refusal, in 3D; made when the tab is shown.
  if (const QString no_solid = FittingWithoutSolid(); input_ && no_solid.isEmpty()) {
    Solid->SetElbow(input_->params, input_->shape());
  } else {
    Solid->SetRefusal(layout_refusal ? DisplayText(layout_refusal->message) : no_solid);
  }
  ShowMarkingTable();
  ShowElbowFigures();
  ShowCutsTable();
  if (input_) {
    LabelSheetSize->setText(Text("Размер раскроя: ") + Text(FixedText(input_->layout.width, 9, 1, '.')) +
                            Text(" × ") + Text(FixedText(input_->layout.height, 9, 1, '.')) + Text(" мм"));
  } else {
    LabelSheetSize->setText(Text("Размер раскроя: —"));
  }
  ShowPresetLine();
  PaperChanged();
  SheetOptionsChanged();
}

void LayoutsDialog::ShowPresetLine() {
  const int row = ComboPreset->currentData().toInt();
  // A size refused with the user's S is told as the layout's refusal, and
  // refused fields beside themselves: the line stays as it was.
  if (row < 0 || preset_refusal_ || !input_) return;
  const StandardBend& bend = Ost362177Bends()[static_cast<std::size_t>(row)];
  const double beta = ParseNumberText(request_.beta, request_.separator).value;
  if (IsStandardElbow(bend, input_->params, beta, input_->layout.shape.segments)) {
    LabelPreset->setText(Text(PresetLineText(bend, request_.s)));
    return;
  }
  ComboPreset->setCurrentIndex(0);  // not `activated`: the fields stay as they are
  LabelPreset->hide();
}

void LayoutsDialog::ShowSheetNote(const QString& note) {
  LabelSheetStatus->setText(note);
  Sheets->SetNote(note);
}

void LayoutsDialog::SheetOptionsChanged() {
  if (FromPipe()) {
    PipeOptionsChanged();
    return;
  }
  // Whatever was shown belonged to the options before.
  Sheets->SetPlan(nullptr);
  const bool had_plan = sheet_plan_.has_value();
  sheet_plan_.reset();
  if (had_plan) PaperChanged();
  LabelSheetPlan->hide();
  ProgressSheets->hide();
  ButtonCancelSheets->setEnabled(false);
  int quantity = 1;
  const std::optional<SheetOptions> options = ChosenSheetOptions(quantity);
  const QString no_sheets = FittingWithoutSheets();
  if (!options || !input_ || !no_sheets.isEmpty()) {
    Planner->Stop();
    ShowSheetNote(!SheetsChosen() ? Text("Лист не выбран: раскрой одним листом по размеру деталей")
                  : !options ? Text("Раскроя нет: исправьте параметры листа")
                  : !input_  ? Text("Раскроя нет: отвод не построен")
                             : no_sheets);
    UpdateButtons();
    return;
  }
  Planner->Start({JobElbowOf(*input_, quantity)}, *options);
  ProgressSheets->setRange(0, 0);
  ProgressSheets->show();
  ButtonCancelSheets->setEnabled(true);
  ShowSheetNote(Text("Раскрой на листах…"));
  UpdateButtons();
}

void LayoutsDialog::SheetPlanFinished() {
  ProgressSheets->hide();
  ButtonCancelSheets->setEnabled(false);
  std::optional<OrRefusal<SheetPlan>> result = Planner->TakeResult();
  if (!result) return;
  if (const Refusal* refused = RefusalOf(*result)) {
    ShowSheetNote(DisplayText(refused->message));
  } else {
    sheet_plan_ = std::move(std::get<SheetPlan>(*result));
    ShowSheetNote(Text(PlanStatusText(*sheet_plan_)));
    Sheets->SetPlan(&*sheet_plan_);
    LabelSheetPlan->SetLines(SummaryLines(*sheet_plan_));
    LabelSheetPlan->show();
    PaperChanged();  // the PDF's page count now has the plan's pages
  }
  UpdateButtons();
}

// What the bases made of the typed figures, and the centre-to-end lengths.
void LayoutsDialog::ShowElbowFigures() {
  if (ShowFittingFigures()) return;
  if (!input_) {
    LabelBases->hide();
    LabelCentreToEnd->setText(Text("От центра до торцов: —"));
    return;
  }
  const ElbowShape& shape = input_->layout.shape;
  QStringList bases;
  for (const std::string& text : {DiameterBasisText(shape.diameter_basis, input_->d, input_->params.D),
                                  RadiusBasisText(shape.radius_basis, input_->rsr, input_->params.Rsr)})
    if (!text.empty()) bases << Text(text);
  LabelBases->setText(bases.join(QStringLiteral("; ")));
  LabelBases->setVisible(!bases.isEmpty());
  const std::array<double, 2> lengths = CentreToEnd(input_->params, shape);
  LabelCentreToEnd->setText(Text("От центра до торцов: вход ") + Text(FigureText(lengths[0])) +
                            Text(" мм, выход ") + Text(FigureText(lengths[1])) + Text(" мм"));
}

void LayoutsDialog::PaperChanged() {
  if (FromPipe()) {
    ShowPipePages();
    return;
  }
  const Paper paper = ChosenPaper();
  const QString on_paper = Text("PDF на бумаге ") + Text(PaperSizeOf(paper).text) + Text(": ");
  tiling_.reset();
  if (!input_) {
    LabelSheetCount->setText(on_paper + Text("—"));
  } else {
    Tiling plan = TileLayout(input_->layout, paper, kDefaultTileOverlap, calibration_);
    // With a sheet plan the PDF carries a cutting-plan page a sheet as well.
    const Tiling counted =
        WithPlanPages(plan, SheetsChosen() && sheet_plan_ ? sheet_plan_->sheets.size() : std::size_t{0});
    if (const auto refused = TilingRefusal(counted)) {
      LabelSheetCount->setText(on_paper + DisplayText(refused->message));
    } else {
      LabelSheetCount->setText(on_paper + Text(PageCountText(counted.page_count())) +
                               (calibration_.identity() ? QString()
                                                        : Text(", калибровка: масштаб ") +
                                                              Text(CalibrationScaleText(calibration_))));
      tiling_ = std::move(plan);
    }
  }
  UpdateButtons();
}

void LayoutsDialog::RestoreOptions() { LoadKeptOptions(*this); }

void LayoutsDialog::KeepOptions() const { SaveKeptOptions(*this); }

void LayoutsDialog::ResetOptions() {
  ResetKeptOptions(*this);
  InputsChanged();
}

void LayoutsDialog::UpdateButtons() {
  if (FromPipe()) {
    UpdatePipeButtons();
    return;
  }
  // With a sheet chosen the files wait for its plan.
  const bool ready = input_.has_value() && (!SheetsChosen() || sheet_plan_.has_value());
  const bool pdf = ready && tiling_.has_value();
  ButtonSaveDxf->setEnabled(ready);
  ButtonSaveSvg->setEnabled(ready);
  ButtonSave3d->setEnabled(input_.has_value() && FittingWithoutSolid().isEmpty());
  ButtonSavePdf->setEnabled(pdf);
  ButtonOpenPdf->setEnabled(pdf);
  ButtonSaveAll->setEnabled(pdf);
  // The print dialog's template has the elbow's cover.
  ButtonPrint->setEnabled(ready && !cone_);
}

void LayoutsDialog::Calibrate() {
  CalibrationDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  calibration_ = KeptCalibration();
  PaperChanged();
}

}  // namespace otvod4::app
