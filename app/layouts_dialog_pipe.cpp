// The layouts dialog from pipe: the choice's views and controls, the cut
// plan (and the stock plan) made from the elbow laid out and the pipe's
// options, its pages on the chosen paper, the buttons, and the files,
// written through the same set as the command line's.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/fitting_kind_controls.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_parts.h"
#include "app/pdf_progress.h"
#include "app/pipe_controls.h"
#include "app/pipe_page.h"
#include "app/pipe_work.h"
#include "app/plan_summary.h"
#include "app/platform_dialogs.h"
#include "app/print_job.h"
#include "app/sheet_planner.h"
#include "app/sheets_view.h"
#include "app/written_list.h"
#include "common/figure_text.h"
#include "layout/sheet_plan.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

namespace {

// Index of the sheets tab in ViewTabs; ShowMaking leaves it and disables it when making from pipe.
constexpr int kSheetsTab = 1;

// Turns a byte path into display text through Qt's file-name decoding, with the platform's
// separators.
QString Native(const std::string& path) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

// The pipe's files for the dialog's buttons: «Сохранить DXF» writes the
// cutter's drawings with their cut table, SVG has no pipe form.
PipeFormats PipeFormatsOf(bool dxf, bool pdf, bool stl) {
  // CSV goes with DXF, and OBJ is never asked for from these buttons.
  return PipeFormats{.csv = dxf, .dxf = dxf, .pdf = pdf, .stl = stl, .obj = false};
}

// The status lines of a save: each file written or not, each stale one
// removed; the paths written and the failures gathered.
QStringList WrittenLines(const std::vector<WrittenFile>& files, const std::vector<std::string>& removed,
                         std::vector<QString>& written, std::vector<FileWriteError>& failures) {
  // written receives decoded paths without native separators; SavePipe returns these. Write
  // failures are gathered for ShowWriteFailures, and removed stale files are listed after all the
  // written ones.
  QStringList lines;
  for (const WrittenFile& file : files) {
    if (file.error) {
      failures.push_back(*file.error);
      lines << Text("Не записан: ") + Native(file.path);
    } else {
      written.push_back(QFile::decodeName(QByteArray::fromStdString(file.path)));
      lines << Text("Записан: ") + Native(file.path);
    }
  }
  for (const std::string& path : removed) lines << Text("Удален устаревший: ") + Native(path);
  return lines;
}

}  // namespace

// False while Pipe is null, so the check needs no pipe controls.
bool LayoutsDialog::FromPipe() const { return Pipe != nullptr && Pipe->FromPipe(); }

// Switches the dialog between sheet and pipe making. Sheet-only controls are off from pipe, and
// seams are also off for a reducer.
void LayoutsDialog::ShowMaking() {
  const bool pipe = FromPipe();
  for (QWidget* control : std::initializer_list<QWidget*>{EditSeamAllowance, EditJointAllowance, ComboMarks,
                                                          ComboSheet, EditSheetSize})
    control->setEnabled(!pipe);
  ComboSeams->setEnabled(!pipe && !Kinds->Reducer());
  if (pipe) EditSeamAngle->setEnabled(false);
  Pipe->ShowEnabled();
  LayoutStack->setCurrentIndex(pipe ? 1 : 0);
  // The sheets tab is left before it is disabled, so the current tab is never a disabled one.
  if (pipe && ViewTabs->currentIndex() == kSheetsTab) ViewTabs->setCurrentIndex(0);
  ViewTabs->setTabEnabled(kSheetsTab, !pipe);
  // PipeTab receives a raw pointer from pipe_work_.get(), so it is detached before the work it
  // points at is dropped.
  if (!pipe && pipe_work_) {
    PipeTab->SetWork(nullptr);
    pipe_work_.reset();
    pipe_tiling_.reset();
  }
}

// From pipe there is no sheet plan: the planner is stopped and the plan and its controls are
// cleared before the pipe work is made again from the current options.
void LayoutsDialog::PipeOptionsChanged() {
  // No sheet plan from pipe.
  Planner->Stop();
  Sheets->SetPlan(nullptr);
  sheet_plan_.reset();
  LabelSheetPlan->hide();
  ProgressSheets->hide();
  ButtonCancelSheets->setEnabled(false);
  ShowSheetNote(Text("Из трубы: раскроя на листах нет"));
  ComboGap->setEnabled(false);
  EditMargin->setEnabled(false);
  for (QLabel* label : {LabelSheetSizeError, LabelGapError, LabelMarginError}) ShowError(label, nullptr);

  // The tab is detached before the reset, for the same reason as in ShowMaking.
  PipeTab->SetWork(nullptr);
  pipe_work_.reset();
  // The wall thickness comes from the laid-out elbow when there is one, otherwise from the last
  // accepted params_.
  const std::optional<PipeChoice> choice = Pipe->Choice(input_ ? input_->params.S : params_.S);
  // The quantity and the time of the search belong to the stock plan.
  const bool stock =
      !Pipe->EditPipeLengths->text().trimmed().isEmpty() || !Pipe->EditRemnants->text().trimmed().isEmpty();
  EditQuantity->setEnabled(stock);
  EditNestSeconds->setEnabled(stock);
  // Without stock these defaults are passed: one elbow and the default search time.
  int quantity = 1;
  double seconds = kDefaultNestSeconds;
  bool taken = true;
  // Without stock the fields are still parsed, but refusals are not shown and values are not
  // taken.
  auto take = [&taken, stock](const QLineEdit* field, QLabel* error, auto parse, auto& value) {
    const auto parsed = parse(field->text().toStdString());
    ShowError(error, stock ? RefusalOf(parsed) : nullptr);
    if (!stock) return;
    if (RefusalOf(parsed)) {
      taken = false;
    } else {
      value = std::get<std::decay_t<decltype(value)>>(parsed);
    }
  };
  take(EditNestSeconds, LabelNestSecondsError, ParseNestSeconds, seconds);
  take(EditQuantity, LabelQuantityError, ParseQuantity, quantity);
  // The pipe work is made only with a laid-out elbow, a pipe choice and both fields taken.
  // Otherwise pipe_work_ stays null, which disables every pipe button except those already off.
  if (input_ && choice && taken) {
    OrRefusal<PipeWork> made = MakePipeWork(*input_, *choice, quantity, seconds);
    const Refusal* refused = RefusalOf(made);
    ShowError(LabelLayoutRefusal, refused);
    // Held as shared_ptr to const, so saving and printing can keep their own reference to the
    // work.
    if (!refused) pipe_work_ = std::make_shared<const PipeWork>(std::get<PipeWork>(std::move(made)));
  }
  PipeTab->SetWork(pipe_work_.get());
  LabelSheetSize->setText(pipe_work_ ? Text("Труба на один отвод: ") +
                                           Text(FigureText(pipe_work_->pipe.cut.total_length)) + Text(" мм")
                                     : Text("Труба на один отвод: —"));
  ShowPipePages();
}

// Tiles the pipe work on the chosen paper with the calibration. On a refusal, pipe_tiling_ stays
// empty and UpdatePipeButtons disables the PDF, open, save-all and print buttons.
void LayoutsDialog::ShowPipePages() {
  const Paper paper = ChosenPaper();
  const QString on_paper = Text("PDF на бумаге ") + Text(PaperSizeOf(paper).text) + Text(": ");
  pipe_tiling_.reset();
  if (!pipe_work_) {
    LabelSheetCount->setText(on_paper + Text("—"));
  } else {
    Tiling tiles = PipeTiling(*pipe_work_, paper, calibration_);
    if (const auto refused = TilingRefusal(tiles)) {
      LabelSheetCount->setText(on_paper + DisplayText(refused->message));
    } else {
      LabelSheetCount->setText(on_paper + Text("шаблоны, ") + Text(PageCountText(tiles.page_count())) +
                               (pipe_work_->stock ? Text(" и листы труб") : QString()));
      pipe_tiling_ = std::move(tiles);
    }
  }
  UpdateButtons();
}

// DXF and 3D need only the elbow and the pipe work; anything drawn as PDF also needs the tiling.
// SVG is always off from pipe.
void LayoutsDialog::UpdatePipeButtons() {
  const bool ready = input_.has_value() && pipe_work_ != nullptr;
  const bool pdf = ready && pipe_tiling_.has_value();
  ButtonSaveDxf->setEnabled(ready);
  ButtonSaveSvg->setEnabled(false);
  ButtonSave3d->setEnabled(ready);
  ButtonSavePdf->setEnabled(pdf);
  ButtonOpenPdf->setEnabled(pdf);
  ButtonSaveAll->setEnabled(pdf);
  ButtonPrint->setEnabled(pdf);
}

// Lists the target files that exist plus the stale ones that would be removed, and asks before
// writing. Choosing a folder repeats the check with the new folder; if the folder text is
// unchanged, the answer is false. Example: one existing DXF, the user picks another folder with no
// files, the next pass finds nothing and returns true.
bool LayoutsDialog::MayReplacePipe(const PipeFormats& formats) {
  const Tiling* tiles = pipe_tiling_ ? &*pipe_tiling_ : nullptr;
  for (;;) {
    const PipeSavePaths paths =
        PipeSavePathsOf(QFile::encodeName(TargetStem()).toStdString(), formats, *input_, *pipe_work_, tiles);
    QStringList existing;
    for (const std::string& path : paths.files)
      if (QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(path)))) existing << Native(path);
    for (const std::string& stale : paths.stale) existing << Native(stale) + Text(kStaleMark);
    if (existing.isEmpty()) return true;
    const ReplaceAnswer answer = AskReplace(existing);
    if (answer != ReplaceAnswer::kChooseFolder) return answer == ReplaceAnswer::kReplace;
    const QString before = EditFolder->text();
    ChooseFolder();
    if (EditFolder->text() == before) return false;  // the chooser was cancelled
  }
}

// Returns the decoded paths written. It returns an empty list when there is no elbow or pipe work,
// when a PDF is asked for without a tiling, or when replacing is declined.
std::vector<QString> LayoutsDialog::SavePipe(const std::vector<Format>& formats) {
  std::vector<QString> written;
  if (!input_ || !pipe_work_) return written;
  const auto asked_for = [&formats](Format format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
  };
  const PipeFormats asked =
      PipeFormatsOf(asked_for(Format::kDxf), asked_for(Format::kPdf), asked_for(Format::kStl));
  if (asked.pdf && !pipe_tiling_) return written;
  if (!MayReplacePipe(asked)) return written;
  const std::string stem = QFile::encodeName(TargetStem()).toStdString();
  const Tiling* tiles = pipe_tiling_ ? &*pipe_tiling_ : nullptr;
  std::vector<std::string> removed;
  std::vector<WrittenFile> files;
  // The save uses these local copies, so a change to the dialog's members during the progress run
  // does not change what is written.
  const std::shared_ptr<const PipeWork> work = pipe_work_;  // held while a PDF is drawn
  const ElbowModel elbow = *input_;
  auto write = [&](const PdfExtras& extras) {
    files = WritePipeSave(stem, asked, elbow, *work, tiles, extras, &removed);
  };
  if (asked.pdf) {
    // The progress runner supplies the PdfExtras; its second argument is ignored.
    RunWithProgress(this, Text("Запись PDF…"), [&](const PdfExtras& extras, const auto&) { write(extras); });
  } else {
    write({});
  }
  std::vector<FileWriteError> failures;
  LabelWritten->setText(WrittenLines(files, removed, written, failures).join(QLatin1Char('\n')));
  ShowWriteFailures(failures);
  return written;
}

// Prints the pipe templates through PrintPdf, which tiles the band for the chosen paper and writes
// the PDF with the two callbacks. A cancelled print leaves the status line as it was.
void LayoutsDialog::PrintPipe() {
  if (!input_ || !pipe_work_) return;
  const std::shared_ptr<const PipeWork> work = pipe_work_;
  const ElbowModel elbow = *input_;
  const Calibration calibration = calibration_;
  const std::string title = LayoutFileName(elbow, "");
  const PrintablePdf pdf{title,
                         [&work, calibration](const PrintChoice& choice) {
                           return TilePipeBand(work->band, choice.paper, choice.unprintable,
                                               kDefaultTileOverlap, calibration);
                         },
                         [&](const std::string& path, const Tiling& plan, const PdfExtras& extras) {
                           return WritePipeTemplates(path, title, elbow, *work, plan, extras);
                         }};
  const OrRefusal<QString> printed = PrintPdf(this, pdf);
  const Refusal* refused = RefusalOf(printed);
  if (!refused) {
    LabelWritten->setText(std::get<QString>(printed));
  } else if (refused->kind != RefusalKind::kCancelled) {
    LabelWritten->setText(Text("Не напечатано"));
    ShowMessage(refused->message);
  }
}

}  // namespace otvod4::app
