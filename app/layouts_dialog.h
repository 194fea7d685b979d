#pragma once
// The dialog "Раскрой и печать": the cutting layout of the elbow in the main
// window's fields, with the shape and paper options, a true-scale preview,
// the marking table, and the buttons that write the DXF, PDF and SVG.
//
// It takes an execute that produced a report (the four field texts, the
// accepted values, the outcome) and never reads the main window: its own
// four fields start with those texts, and every change runs the input rules
// again on them (on the diameter and radius bases chosen), so that the
// elbow can be changed without going back.  Every
// change of the segment count, the seams or an allowance derives the elbow
// once (DeriveElbow, an ElbowModel), which the preview, the table and all three
// writers share, so the files are those the command line writes for the
// same inputs and options.  The chosen paper makes one tiling, which the
// sheet count and the PDF share.  A refused option shows its message beside
// its field and keeps the files from being written until it is mended.
//
// Files are named with the script's stem (ExportFileName) in the chosen
// folder and written atomically, replacing a file of that name.  The PDF
// writer is a module, loaded the first time a PDF is written; a PDF is
// written off the user-interface thread under a progress box that can
// cancel it.  "Печать…" prints the template through the system's print
// dialog (app/print_job.h); "Калибровка принтера…" corrects the scale of
// the PDF and of the prints for a printer that does not print true.
//
// The «3D» tab shows the assembled elbow (SolidView) from the solid that
// «Сохранить 3D» writes as STL, the same elbow as the preview's or its
// refusal.
//
// With a stock sheet chosen ("Листы"), the pieces are planned on sheets of
// that size, `quantity` elbows of the kind, off the user-interface thread
// (SheetPlanner): the «Листы» view shows the progress and the plan, and any
// change of the elbow, its shape or the sheet options cancels the run and
// starts another, so the plan shown is always the options' own.  The save
// buttons then write the files the command line writes with --sheet: a DXF
// and an SVG per sheet and the PDF (LayoutFilesOf), and wait for the plan.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/file_opener.h"
#include "app/fitting_kind_controls.h"
#include "app/written_list.h"
#include "calc/execute.h"
#include "common/elbow_params.h"
#include "export/export_input.h"
#include "export/layout_files.h"
#include "export/tiling.h"
#include "layout/elbow_shape.h"
#include "layout/sheet_plan.h"
#include "layout/standards.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace otvod4 {
struct PipeFormats;
}

namespace otvod4::app {

class LayoutPreview;
class PipeControls;
class PipePage;
struct PipeWork;
class PlanSummary;
class SheetPlanner;
class SheetsView;
class SolidView;

inline constexpr const char* kLayoutsDialogCaption = "Раскрой и печать";

// The stock sheets offered before the user's own sizes, width × length, mm.
inline constexpr SheetSize kStockSheets[] = {
    {1000, 2000}, {1250, 2500}, {1500, 3000}, {1500, 6000}, {2000, 6000},
};
// The user's own sizes kept between runs, the latest first.
inline constexpr int kMaxUserSheets = 8;
// The data of the sheet list's item "Свой размер…" (a size's item holds
// its text, the item "нет" an empty one).
inline constexpr const char* kOwnSheetItem = "*";

// Asked before a save replaces files that exist, naming them: replace
// them, choose another folder, or write nothing.  Tests put their own
// answer in place of the box; returns the one set before.
// An earlier plan's sheet files that the save removes (StaleLayoutFiles)
// are named too, each followed by kStaleMark.
enum class ReplaceAnswer { kReplace, kChooseFolder, kCancel };
inline constexpr const char* kStaleMark = " — будет удален";
using ReplaceQuestion = std::function<ReplaceAnswer(const QStringList& existing)>;
ReplaceQuestion SetReplaceQuestion(ReplaceQuestion question);

class LayoutsDialog : public QDialog {
  Q_OBJECT

 public:
  // `outcome.kind` is kReport for `request` and `params`; `folder` is where
  // the files go at first (the working folder).
  LayoutsDialog(ExecuteRequest request, const ElbowParams& params, ExecuteOutcome outcome,
                const QString& folder, QWidget* parent = nullptr);
  ~LayoutsDialog() override;

  // What the fields and options make now: the shared input of the preview
  // and the writers, or nothing while a field or an option is refused or
  // the layout cannot be made.
  const std::optional<ElbowModel>& Input() const { return input_; }
  const std::optional<Tiling>& PageTiling() const { return tiling_; }
  Paper ChosenPaper() const;
  // Whether a stock sheet is chosen, and the plan made for the options as
  // they stand: nothing while it is being made, was cancelled or refused.
  bool SheetsChosen() const;
  const std::optional<SheetPlan>& SheetPlanShown() const { return sheet_plan_; }
  // «из трубы» chosen, and the cut (and stock) plan shown from pipe: nothing
  // from sheet or while an option is refused.
  bool FromPipe() const;
  const PipeWork* PipeWorkShown() const { return pipe_work_.get(); }
  // The full path a file of that extension (".dxf" …) is written to; with
  // a sheet chosen the sheets' files add "-sheetN" before it.
  QString TargetPath(const char* extension) const;
  QString TargetStem() const;

  // The buttons' work.  Each writes its files and shows the full paths
  // written; a failure is told in a message box naming the file and the
  // reason, and leaves an earlier file of that name whole.
  void SaveDxf();
  void SavePdf();
  void SaveSvg();
  // «Сохранить 3D»: the assembled elbow's solid as binary STL, named as
  // the other files; it needs no sheet plan.
  void Save3d();
  void SaveAll();
  void OpenPdf();
  // Prints the template (PrintTemplate); what was sent is shown below the
  // preview, a failure in a message box.
  void Print();
  // Opens the calibration dialog; what it keeps applies at once.
  void Calibrate();
  const Calibration& ChosenCalibration() const { return calibration_; }
  void SetCalibration(const Calibration& calibration) { calibration_ = calibration; }
  // The folder the dialog opened with, the files' folder by default.
  const QString& WorkingFolder() const { return working_folder_; }
  // "Сбросить настройки": every option kept between runs (app/kept_options.h)
  // back to its default, and nothing kept any more.
  void ResetOptions();

  // The whole table as a spreadsheet takes it: the header row, then one
  // line per row with its name, cells separated by tabs, lines ended by
  // \n.  Ctrl+C and the menu item "Копировать таблицу" put it on the
  // clipboard.
  static QString TableText(const QTableWidget& table);

 protected:
  // Keeps the options (RestoreOptions brings them back), then closes.
  void done(int result) override;

 private:
  friend struct KeptOptionControls;
  friend class LayoutsDialogProbe;
  enum class Format { kDxf, kPdf, kSvg, kStl };

  // The controls (layouts_dialog_controls.cpp): one builder per group of
  // controls (see BuildControls).
  class OptionRows;
  void BuildControls();
  QGroupBox* BuildElbowGroup();
  QGroupBox* BuildMakingGroup();
  QGroupBox* BuildOutputGroup();
  void AddFittingRows(OptionRows& rows);
  void AddPresetRows(OptionRows& rows);
  void AddShapeRows(OptionRows& rows);
  void AddPaperRows(OptionRows& rows);
  void AddFolderRows(OptionRows& rows);
  void AddSheetRows(OptionRows& rows);
  QWidget* BuildSheetsTab();
  QWidget* BuildSolidTab();
  void AddSheetLabels(QVBoxLayout* column);
  QVBoxLayout* BuildPreviewColumn();
  QHBoxLayout* BuildButtonRow();
  void ConnectControls();
  void AddShortcuts();

  // The controls read (layouts_dialog_inputs.cpp).
  // The input rules on the four fields and their bases: the elbow they
  // make, or their refusal beside its field.
  void CheckFields();
  // The shape the options give, or nothing while one is refused (its
  // message shown beside it).
  std::optional<ElbowShape> ChosenShape();
  // The sheet options as they stand: nothing while none is chosen or one
  // is refused (its message beside it).
  std::optional<SheetOptions> ChosenSheetOptions(int& quantity);
  void ShowFieldTexts(const ExecuteRequest& request);

  // What runs on each change (layouts_dialog.cpp).
  // A field or a basis changed: the input rules run again on the fields, a
  // refusal is shown beside its field.
  void InputsChanged();
  void OptionsChanged();
  void ShowElbowFigures();
  // A size of the table gives D, Rsr, Beta and N; S stays the window's.
  // Item 0 goes back to the main window's elbow.
  void PresetChosen(int index);
  // The preset line for the elbow laid out: the size's while it is the
  // size's, else the list back to item 0.
  void ShowPresetLine();
  void ShowSectorWarnings(int segments);
  void PaperChanged();
  void SheetOptionsChanged();
  void SheetPlanFinished();
  void ShowSheetNote(const QString& note);
  // The options as last chosen, kept with QSettings between runs; the
  // folder only when it still is one.
  void RestoreOptions();
  void KeepOptions() const;
  void UpdateButtons();

  // The fitting: elbow, reducing elbow or reducer, and the common cut
  // (layouts_dialog_kinds.cpp).
  void BuildKindControls();
  void ConnectKindControls();
  void KindChanged();
  // Controls a reducer has not are off with one chosen.
  void ShowFitting();
  // A reducer's D and S and its own fields read, each refusal beside its
  // field; true when all read.
  bool CheckReducerFields();
  // The outlet and the common cut into `shape`; false while the outlet is refused.
  bool TakeFittingShape(ElbowShape& shape);
  // The elbow or the reducer the options make, or why not.
  OrRefusal<ElbowModel> MadeFitting(const ElbowShape& shape);
  // Why the fitting has no solid, or no sheet plan; empty when it has.
  QString FittingWithoutSolid() const;
  QString FittingWithoutSheets() const;
  // The reducer's warnings, figures and generators in place of the
  // elbow's; false when the fitting is the plain elbow.
  bool ShowFittingWarnings();
  bool ShowFittingFigures();
  bool ShowFittingMarking();
  // From pipe (layouts_dialog_pipe.cpp): the pipe's options read, its plan
  // made and shown in place of the layout, its pages, buttons and files.
  void PipeOptionsChanged();
  // The views and the controls of the choice: from pipe the sheet's own
  // controls are disabled and the «Раскрой» tab shows the pipe.
  void ShowMaking();
  void ShowPipePages();
  void UpdatePipeButtons();
  std::vector<QString> SavePipe(const std::vector<Format>& formats);
  // Whether the pipe's files of `formats` may be written, asked as MayReplace asks.
  bool MayReplacePipe(const PipeFormats& formats);
  void PrintPipe();

  // The tables (layouts_dialog_tables.cpp).
  QGroupBox* BuildMarkingGroup();
  QGroupBox* BuildCutsGroup();
  void ShowMarkingTable();
  void ShowCutsTable();
  void FitCutsTable(int rows);
  // Ctrl+C and the context menu's "Копировать таблицу" on `table`.
  void OfferTableCopy(QTableWidget* table);

  // The files (layouts_dialog_saving.cpp).
  LayoutSources Sources() const;
  std::vector<LayoutFile> FilesOf(const LayoutFormats& formats) const;
  // Whether the files of `formats` may be written: none exists, or the
  // user agreed to replace them (perhaps after choosing another folder).
  bool MayReplace(const LayoutFormats& formats);
  ReplaceAnswer AskReplace(const QStringList& existing);
  // Writes the formats in this order; the paths written, failures told.
  std::vector<QString> Save(const std::vector<Format>& formats);
  // Writes the files, a set with a PDF under a progress box that can cancel it.
  std::vector<WrittenFile> WriteFiles(const std::vector<LayoutFile>& files,
                                      std::vector<std::string>& removed);
  void ChooseFolder();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls, named as their objectName (LayoutsDialogProbe finds them
  // by it, the views by their members; the kept options read and fill them
  // through KeptOptionControls).
  QComboBox* ComboPreset;  // "Типоразмер": item 0 the elbow as typed, then ОСТ 36-21-77's sizes
  // The elbow's own four fields,
  // filled from the main window's, and their bases:
  QLineEdit* EditD;
  QLineEdit* EditRsr;
  QLineEdit* EditS;
  QLineEdit* EditBeta;
  QLabel* LabelDError;
  QLabel* LabelRsrError;
  QLabel* LabelSError;
  QLabel* LabelBetaError;
  QComboBox* ComboDiameterBasis;
  QComboBox* ComboRadiusBasis;
  QLabel* LabelBases;        // "D внутренний 514 мм → наружный 530 мм", or hidden
  QLabel* LabelCentreToEnd;  // from the meeting point of the axes to each end face
  // The shape:
  QSpinBox* SpinSegments;
  QLabel* LabelSectorWarnings;  // the codes' sector-angle warnings, hidden when none
  QLabel* LabelPreset;          // the fields a chosen size gives; hidden for the window's elbow
  QComboBox* ComboSeams;
  QLineEdit* EditSeamAllowance;
  QLabel* LabelSeamAllowanceError;
  QLineEdit* EditJointAllowance;
  QLabel* LabelJointAllowanceError;
  QLineEdit* EditSeamAngle;  // with the seams "под углом"
  QLabel* LabelSeamAngleError;
  QLineEdit* EditTangentIn;
  QLabel* LabelTangentInError;
  QLineEdit* EditTangentOut;
  QLabel* LabelTangentOutError;
  QComboBox* ComboDivisions;  // "авто", 12, 16 … 96
  QComboBox* ComboMarks;
  QComboBox* ComboPaper;
  QLineEdit* EditFolder;
  QPushButton* ButtonChooseFolder;
  // The sheet plan: item 0 none, then the stock sheets, the user's own
  // sizes and "Свой размер…", which shows EditSheetSize.
  QComboBox* ComboSheet;
  QLineEdit* EditSheetSize;
  QLabel* LabelSheetSizeError;
  QComboBox* ComboGap;  // editable; 6 (plasma), 10, 15 (oxy-fuel)
  QLabel* LabelGapError;
  QLineEdit* EditMargin;
  QLabel* LabelMarginError;
  QLineEdit* EditNestSeconds;  // the nesting's time limit, s
  QLabel* LabelNestSecondsError;
  QLineEdit* EditQuantity;
  QLabel* LabelQuantityError;
  // The views: the layout's preview and the sheets.
  QTabWidget* ViewTabs;
  LayoutPreview* Preview;
  QPushButton* ButtonFit;
  SheetsView* Sheets;
  SolidView* Solid;  // the «3D» tab: the assembled elbow
  QPushButton* ButtonResetSolid;
  QProgressBar* ProgressSheets;
  QPushButton* ButtonCancelSheets;
  QLabel* LabelSheetStatus;     // "раскрой…", a refusal, or empty with a plan
  PlanSummary* LabelSheetPlan;  // the plan's summary lines, scrolling
  SheetPlanner* Planner;
  QTableWidget* TableMarking;
  // Every piece and the whole elbow: the cut with its allowances, the
  // development without them in brackets.
  QTableWidget* TableCuts;
  QLabel* LabelSheetSize;
  QLabel* LabelSheetCount;
  QLabel* LabelLayoutRefusal;
  WrittenList* LabelWritten;  // the files written, a line each, in a list that scrolls
  QPushButton* ButtonSaveDxf;
  QPushButton* ButtonSavePdf;
  QPushButton* ButtonSaveSvg;
  QPushButton* ButtonSave3d;
  QPushButton* ButtonSaveAll;
  QPushButton* ButtonOpenPdf;
  QPushButton* ButtonPrint;        // "Печать…", Ctrl+P
  QPushButton* ButtonCalibration;  // "Калибровка принтера…"
  QPushButton* ButtonResetOptions;  // "Сбросить настройки": every kept option back to its default
  QPushButton* ButtonClose;

  // The fitting's kind, the outlet, the reducer's fields and the common cut.
  std::unique_ptr<FittingKindControls> Kinds;
  std::unique_ptr<ConeFitting> cone_;  // the reducer laid out, when one is chosen and made

  // The elbow laid out: the dialog's own fields, or a size of the table
  // run through the same execute with the window's S.
  ExecuteRequest request_;
  ElbowParams params_;
  ExecuteOutcome outcome_;
  // The main window's elbow, to go back to.
  ExecuteRequest typed_request_;
  ElbowParams typed_params_;
  ExecuteOutcome typed_outcome_;
  std::optional<Refusal> preset_refusal_;  // the chosen size refused with the window's S
  bool inputs_accepted_ = true;            // the fields as they stand passed the input rules
  std::optional<ElbowModel> input_;
  std::optional<Tiling> tiling_;  // of input_ on the chosen paper; nothing when the PDF is refused
  Calibration calibration_;       // the printer's, kept between runs
  QString working_folder_;
  QLabel* own_sheet_caption_ = nullptr;  // of EditSheetSize, shown with it
  std::optional<SheetPlan> sheet_plan_;  // of input_ and the sheet options as they stand
  // How the elbow is made, and from pipe what the «Раскрой» tab shows in
  // place of the layout.
  PipeControls* Pipe = nullptr;
  QStackedWidget* LayoutStack = nullptr;  // the layout's page, or the pipe's
  PipePage* PipeTab = nullptr;
  std::shared_ptr<const PipeWork> pipe_work_;  // of input_ and the pipe's options as they stand
  std::optional<Tiling> pipe_tiling_;          // of its band on the chosen paper, when it can be printed
};

}  // namespace otvod4::app
