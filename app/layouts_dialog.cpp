#include "app/layouts_dialog.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/auto_select_edit.h"
#include "app/calibration_dialog.h"
#include "app/field_keys.h"
#include "app/help_window.h"
#include "app/kept_options.h"
#include "app/layout_preview.h"
#include "app/pdf_progress.h"
#include "app/plan_summary.h"
#include "app/platform_dialogs.h"
#include "app/preset_line.h"
#include "app/print_job.h"
#include "app/sheet_planner.h"
#include "app/sheets_view.h"
#include "app/wheel_guard.h"
#include "app/written_list.h"
#include "common/atomic_file.h"
#include "common/extended.h"
#include "common/figure_text.h"
#include "common/fixed_text.h"
#include "common/number_text.h"
#include "export/dxf_writer.h"
#include "export/pdf_loader.h"
#include "export/svg_writer.h"
#include "layout/pattern_outline.h"

namespace otvod4::app {
namespace {

constexpr int kOptionsWidth = 370;

ReplaceQuestion& Question() {
  static ReplaceQuestion question;
  return question;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

QLabel* ErrorLabel(const char* name) {
  auto* label = Named(new QLabel, name);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QPalette red = label->palette();
  red.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  label->setPalette(red);
  label->hide();
  return label;
}

void ShowError(QLabel* label, const Refusal* refusal) {
  label->setText(refusal ? DisplayText(refusal->message) : QString());
  label->setVisible(refusal != nullptr);
}

// The cursor says "busy" while the files are written.
struct BusyCursor {
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Rows of the marking table: the step, the width and the seven heights.
constexpr int kMarkingRows = 9;
// Rows of the cuts table in view before it scrolls: the pieces of a
// six-segment elbow and the elbow's total.
constexpr int kCutsRowsInView = 7;

// What an item of the sheet list holds: the size's text, empty for no
// sheet plan, or this for the size typed beside the list.
const QString kOwnSheet = QString::fromLatin1(kOwnSheetItem);

// The gap's presets as the list shows them: the figure, then what it is for.
constexpr int kGapNoteRole = Qt::UserRole + 1;
class NotedItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString note = index.data(kGapNoteRole).toString();
    if (!note.isEmpty()) option->text += QStringLiteral(" — ") + note;
  }
};

// The cut with its allowances, the development without them in brackets.
QString CutCell(const QString& cut, const QString& development) {
  return cut + QStringLiteral(" (") + development + QLatin1Char(')');
}

}  // namespace

ReplaceQuestion SetReplaceQuestion(ReplaceQuestion question) {
  ReplaceQuestion previous = std::move(Question());
  Question() = std::move(question);
  return previous;
}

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
}

// The dialog is built group by group, top left to bottom right; a new
// group of controls gets a builder of its own, called here in the place it
// takes on screen (the order of the layouts is the order of the Tab key).
void LayoutsDialog::BuildControls() {
  auto* left = new QVBoxLayout;
  left->addWidget(BuildElbowGroup());
  left->addWidget(BuildOptionsGroup());
  left->addWidget(BuildSheetGroup());
  left->addWidget(BuildMarkingGroup());
  AddSheetLabels(left);
  left->addStretch(1);
  auto* left_content = new QWidget;
  left_content->setLayout(left);
  left->setContentsMargins(0, 0, 0, 0);
  // However many status lines wrap below the tables, the panel scrolls
  // rather than squeeze a table or its note under its frame.
  auto* left_scroll = new QScrollArea;
  left_scroll->setObjectName(QStringLiteral("OptionsPanel"));
  left_scroll->setWidget(left_content);
  left_scroll->setWidgetResizable(true);
  left_scroll->setFrameShape(QFrame::NoFrame);
  left_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // As wide as its widest row needs, so no field hides under the scroll bar.
  left_scroll->setFixedWidth(std::max(kOptionsWidth, left_content->sizeHint().width()) +
                             left_scroll->verticalScrollBar()->sizeHint().width());

  auto* top = new QHBoxLayout;
  top->addWidget(left_scroll);
  top->addLayout(BuildPreviewColumn(), 1);

  LabelWritten = Named(new WrittenList, "LabelWritten");

  auto* root = new QVBoxLayout(this);
  root->addLayout(top, 1);
  root->addWidget(LabelWritten);
  root->addLayout(BuildButtonRow());

  ConnectControls();
  AddShortcuts();
}

// The "Параметры" group: a caption and a field a row, or a whole row.
class LayoutsDialog::OptionRows {
 public:
  explicit OptionRows(QGridLayout* grid) : grid_(grid) {}
  QLabel* Add(const char* caption, QWidget* field) {
    auto* label = new QLabel(Text(caption));
    label->setBuddy(field);
    grid_->addWidget(label, row_, 0);
    grid_->addWidget(field, row_++, 1);
    return label;
  }
  void Span(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, 2); }
  void Span(QLayout* layout) { grid_->addLayout(layout, row_++, 0, 1, 2); }

 private:
  QGridLayout* grid_;
  int row_ = 0;
};

// The "Отвод" group: the four fields as the main window has them, each with
// its refusal beside it, and what the typed diameter and radius mean.
QGroupBox* LayoutsDialog::BuildElbowGroup() {
  auto* elbow = new QGroupBox(Text("Отвод"));
  OptionRows rows(new QGridLayout(elbow));
  auto field = [&](const char* caption, QLineEdit*& edit, const char* name, QLabel*& error,
                   const char* error_name) {
    edit = Named(new AutoSelectEdit(nullptr), name);
    edit->installEventFilter(this);
    error = ErrorLabel(error_name);
    rows.Add(caption, edit);
    rows.Span(error);
  };
  field("D, мм:", EditD, "EditD", LabelDError, "LabelDError");
  ComboDiameterBasis = Named(new QComboBox, "ComboDiameterBasis");
  ComboDiameterBasis->addItem(Text("наружный"), static_cast<int>(DiameterBasis::kOuter));
  ComboDiameterBasis->addItem(Text("внутренний"), static_cast<int>(DiameterBasis::kInner));
  ComboDiameterBasis->addItem(Text("средний по стенке"), static_cast<int>(DiameterBasis::kMean));
  rows.Add("Диаметр D:", ComboDiameterBasis);
  field("Rsr, мм:", EditRsr, "EditRsr", LabelRsrError, "LabelRsrError");
  ComboRadiusBasis = Named(new QComboBox, "ComboRadiusBasis");
  ComboRadiusBasis->addItem(Text("по оси"), static_cast<int>(RadiusBasis::kAxis));
  ComboRadiusBasis->addItem(Text("по внутренней стороне"), static_cast<int>(RadiusBasis::kThroat));
  ComboRadiusBasis->addItem(Text("по наружной стороне"), static_cast<int>(RadiusBasis::kHeel));
  rows.Add("Радиус Rsr:", ComboRadiusBasis);
  field("S, мм:", EditS, "EditS", LabelSError, "LabelSError");
  field("Beta, град:", EditBeta, "EditBeta", LabelBetaError, "LabelBetaError");
  LabelBases = Named(new QLabel, "LabelBases");
  LabelBases->setWordWrap(true);
  LabelBases->hide();
  rows.Span(LabelBases);
  LabelCentreToEnd = Named(new QLabel, "LabelCentreToEnd");
  LabelCentreToEnd->setWordWrap(true);
  rows.Span(LabelCentreToEnd);
  return elbow;
}

QGroupBox* LayoutsDialog::BuildOptionsGroup() {
  auto* options = new QGroupBox(Text("Параметры"));
  OptionRows rows(new QGridLayout(options));
  AddPresetRows(rows);
  AddShapeRows(rows);
  AddFittingRows(rows);
  AddPaperRows(rows);
  AddFolderRows(rows);
  return options;
}

void LayoutsDialog::AddPresetRows(OptionRows& rows) {
  ComboPreset = Named(new QComboBox, "ComboPreset");
  ComboPreset->addItem(Text("свой (из окна)"), -1);
  const auto bends = Ost362177Bends();
  for (std::size_t i = 0; i < bends.size(); ++i)
    ComboPreset->addItem(Text(PresetTitle(bends[i])), static_cast<int>(i));
  ComboPreset->setToolTip(
      Text("ОСТ 36-21-77, отводы сварные секторные, R = 1.5 Dу; толщина S остается своя"));
  LabelPreset = Named(new QLabel, "LabelPreset");
  LabelPreset->setWordWrap(true);
  LabelPreset->setTextFormat(Qt::PlainText);
  LabelPreset->hide();
  rows.Add("Типоразмер:", ComboPreset);
  rows.Span(LabelPreset);
}

void LayoutsDialog::AddShapeRows(OptionRows& rows) {
  SpinSegments = Named(new QSpinBox, "SpinSegments");
  SpinSegments->setRange(kMinSegments, kMaxSegments);
  SpinSegments->setValue(kDefaultSegments);
  ComboSeams = Named(new QComboBox, "ComboSeams");
  for (const SeamPlacementRow& row : kSeamPlacementRows)
    ComboSeams->addItem(Text(std::string(row.choice)), static_cast<int>(row.seams));
  EditSeamAllowance = Named(new QLineEdit(QStringLiteral("0")), "EditSeamAllowance");
  LabelSeamAllowanceError = ErrorLabel("LabelSeamAllowanceError");
  EditJointAllowance = Named(new QLineEdit(QStringLiteral("0")), "EditJointAllowance");
  LabelJointAllowanceError = ErrorLabel("LabelJointAllowanceError");
  LabelSectorWarnings = Named(new QLabel, "LabelSectorWarnings");
  LabelSectorWarnings->setWordWrap(true);
  LabelSectorWarnings->setTextFormat(Qt::PlainText);
  QPalette amber = LabelSectorWarnings->palette();
  amber.setColor(QPalette::WindowText, QColor(0x9a, 0x5b, 0x00));
  LabelSectorWarnings->setPalette(amber);
  LabelSectorWarnings->hide();
  rows.Add("Число звеньев:", SpinSegments);
  rows.Span(LabelSectorWarnings);
  rows.Add("Расположение швов:", ComboSeams);
  rows.Add("Припуск на продольный шов, мм:", EditSeamAllowance);
  rows.Span(LabelSeamAllowanceError);
  rows.Add("Припуск на стык, мм:", EditJointAllowance);
  rows.Span(LabelJointAllowanceError);
}

// Straight ends, the seam angle, the divisions and the match marks.
void LayoutsDialog::AddFittingRows(OptionRows& rows) {
  EditSeamAngle = Named(new QLineEdit(QStringLiteral("0")), "EditSeamAngle");
  EditSeamAngle->setEnabled(false);
  LabelSeamAngleError = ErrorLabel("LabelSeamAngleError");
  EditTangentIn = Named(new QLineEdit(QStringLiteral("0")), "EditTangentIn");
  LabelTangentInError = ErrorLabel("LabelTangentInError");
  EditTangentOut = Named(new QLineEdit(QStringLiteral("0")), "EditTangentOut");
  LabelTangentOutError = ErrorLabel("LabelTangentOutError");
  ComboDivisions = Named(new QComboBox, "ComboDivisions");
  ComboDivisions->addItem(Text("авто (шаг до 50 мм)"), kAutoDivisions);
  for (int n = kMinDivisions; n <= kMaxDivisions; n += 4) ComboDivisions->addItem(QString::number(n), n);
  ComboDivisions->setCurrentIndex(ComboDivisions->findData(kDefaultDivisions));
  ComboMarks = Named(new QComboBox, "ComboMarks");
  ComboMarks->addItem(Text("нет"), static_cast<int>(MatchMarks::kNone));
  ComboMarks->addItem(Text("риски"), static_cast<int>(MatchMarks::kTicks));
  ComboMarks->addItem(Text("надрезы"), static_cast<int>(MatchMarks::kNotches));
  rows.Add("Угол шва первого звена, град:", EditSeamAngle);
  rows.Span(LabelSeamAngleError);
  rows.Add("Прямой участок на входе, мм:", EditTangentIn);
  rows.Span(LabelTangentInError);
  rows.Add("Прямой участок на выходе, мм:", EditTangentOut);
  rows.Span(LabelTangentOutError);
  rows.Add("Делений разметки:", ComboDivisions);
  rows.Add("Метки стыковки:", ComboMarks);
}

void LayoutsDialog::AddPaperRows(OptionRows& rows) {
  ComboPaper = Named(new QComboBox, "ComboPaper");
  for (Paper paper : kPapers) ComboPaper->addItem(Text(PaperSizeOf(paper).text), static_cast<int>(paper));
  rows.Add("Бумага для PDF:", ComboPaper);
}

void LayoutsDialog::AddFolderRows(OptionRows& rows) {
  EditFolder = Named(new QLineEdit, "EditFolder");
  ButtonChooseFolder = Named(new QPushButton(Text("Выбрать…")), "ButtonChooseFolder");
  auto* folder_label = new QLabel(Text("Папка:"));
  folder_label->setBuddy(EditFolder);
  rows.Span(folder_label);
  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(EditFolder, 1);
  folder_row->addWidget(ButtonChooseFolder);
  rows.Span(folder_row);
}

// The stock sheet, the spacing and the quantity of the sheet plan.
QGroupBox* LayoutsDialog::BuildSheetGroup() {
  auto* group = new QGroupBox(Text("Раскрой на листах"));
  OptionRows rows(new QGridLayout(group));
  ComboSheet = Named(new QComboBox, "ComboSheet");
  ComboSheet->addItem(Text("нет (один лист по деталям)"), QString());
  for (const SheetSize& size : kStockSheets) {
    const QString text = Text(SheetSizeText(size));
    ComboSheet->addItem(text, text);
  }
  ComboSheet->addItem(Text("Свой размер…"), kOwnSheet);
  ComboSheet->setToolTip(Text("Лист ширина × длина, мм; без листа раскрой один, по размеру деталей"));
  EditSheetSize = Named(new QLineEdit, "EditSheetSize");
  EditSheetSize->setPlaceholderText(Text("например 1500x6000"));
  EditSheetSize->hide();
  LabelSheetSizeError = ErrorLabel("LabelSheetSizeError");
  ComboGap = Named(new QComboBox, "ComboGap");
  ComboGap->setEditable(true);
  ComboGap->setInsertPolicy(QComboBox::NoInsert);
  ComboGap->setItemDelegate(new NotedItemDelegate(ComboGap));
  const std::pair<const char*, const char*> gaps[] = {
      {"6", "плазма"}, {"10", "по умолчанию"}, {"15", "газовая резка"}};
  for (const auto& [figure, note] : gaps) {
    ComboGap->addItem(Text(figure));
    ComboGap->setItemData(ComboGap->count() - 1, Text(note), kGapNoteRole);
  }
  ComboGap->setCurrentIndex(1);
  ComboGap->setToolTip(Text("Зазор между деталями под подвод реза: плазма от 6 мм, газ от 15 мм"));
  LabelGapError = ErrorLabel("LabelGapError");
  EditMargin = Named(new QLineEdit(QStringLiteral("10")), "EditMargin");
  LabelMarginError = ErrorLabel("LabelMarginError");
  EditNestSeconds = Named(new QLineEdit(Text(ShortestText(kDefaultNestSeconds))), "EditNestSeconds");
  EditNestSeconds->setToolTip(Text(NestSecondsHint()));
  LabelNestSecondsError = ErrorLabel("LabelNestSecondsError");
  EditQuantity = Named(new QLineEdit(QStringLiteral("1")), "EditQuantity");
  LabelQuantityError = ErrorLabel("LabelQuantityError");
  rows.Add("Лист, мм:", ComboSheet);
  own_sheet_caption_ = rows.Add("Свой размер, мм:", EditSheetSize);
  own_sheet_caption_->hide();
  rows.Span(LabelSheetSizeError);
  rows.Add("Зазор между деталями, мм:", ComboGap);
  rows.Span(LabelGapError);
  rows.Add("Отступ от края листа, мм:", EditMargin);
  rows.Span(LabelMarginError);
  rows.Add(kNestSecondsCaption, EditNestSeconds);
  rows.Span(LabelNestSecondsError);
  rows.Add("Число отводов:", EditQuantity);
  rows.Span(LabelQuantityError);
  return group;
}

QGroupBox* LayoutsDialog::BuildMarkingGroup() {
  TableMarking = Named(new QTableWidget(kMarkingRows, 2), "TableMarking");
  TableMarking->setHorizontalHeaderLabels({Text("звенья I"), Text("звенья II, ±h")});
  QStringList rows = {QStringLiteral("A"), QStringLiteral("B")};
  for (int i = 1; i <= 7; ++i) rows << QStringLiteral("h%1").arg(i);
  TableMarking->setVerticalHeaderLabels(rows);
  TableMarking->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableMarking->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  TableMarking->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  TableMarking->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TableMarking->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TableMarking->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  TableMarking->setFixedHeight(TableMarking->horizontalHeader()->sizeHint().height() +
                               kMarkingRows * TableMarking->verticalHeader()->defaultSectionSize() +
                               2 * TableMarking->frameWidth());
  auto* marking = new QGroupBox(Text("Разметка, мм"));
  auto* marking_box = new QVBoxLayout(marking);
  marking_box->addWidget(TableMarking);
  auto* note =
      new QLabel(Text("Высоты h звеньев I от прямой кромки, звеньев II от средней линии вверх "
                      "и вниз."));
  note->setWordWrap(true);
  marking_box->addWidget(note);
  OfferTableCopy(TableMarking);
  return marking;
}

QGroupBox* LayoutsDialog::BuildCutsGroup() {
  TableCuts = Named(new QTableWidget(0, 4), "TableCuts");
  TableCuts->setHorizontalHeaderLabels(
      {Text("площадь, кв. м"), Text("сталь, кг"), Text("алюминий, кг"), Text("медь, кг")});
  TableCuts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableCuts->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  TableCuts->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  TableCuts->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  TableCuts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FitCutsTable(kDefaultSegments + 1);
  OfferTableCopy(TableCuts);
  auto* cuts = new QGroupBox(Text("Детали: с припусками по контуру реза, в скобках развертка без припусков"));
  auto* cuts_box = new QVBoxLayout(cuts);
  cuts_box->addWidget(TableCuts);
  return cuts;
}

void LayoutsDialog::AddSheetLabels(QVBoxLayout* column) {
  LabelSheetSize = Named(new QLabel, "LabelSheetSize");
  LabelSheetCount = Named(new QLabel, "LabelSheetCount");
  LabelSheetCount->setWordWrap(true);
  LabelLayoutRefusal = ErrorLabel("LabelLayoutRefusal");
  column->addWidget(LabelSheetSize);
  column->addWidget(LabelSheetCount);
  column->addWidget(LabelLayoutRefusal);
}

QVBoxLayout* LayoutsDialog::BuildPreviewColumn() {
  Preview = new LayoutPreview;
  ButtonFit = Named(new QPushButton(Text("По размеру окна")), "ButtonFit");
  auto* view_row = new QHBoxLayout;
  view_row->addWidget(ButtonFit);
  view_row->addWidget(new QLabel(Text("колесо мыши или Ctrl+плюс/минус: масштаб; перетаскивание: сдвиг")), 1);
  auto* layout_tab = new QWidget;
  auto* layout_box = new QVBoxLayout(layout_tab);
  layout_box->addWidget(Preview, 1);
  layout_box->addLayout(view_row);
  ViewTabs = Named(new QTabWidget, "ViewTabs");
  ViewTabs->addTab(layout_tab, Text("Раскрой"));
  ViewTabs->addTab(BuildSheetsTab(), Text("Листы"));
  auto* right = new QVBoxLayout;
  right->addWidget(ViewTabs, 1);
  right->addWidget(BuildCutsGroup());
  return right;
}

// The «Листы» view: the progress of the plan, the sheets, the summary.
QWidget* LayoutsDialog::BuildSheetsTab() {
  Planner = new SheetPlanner(this);
  Planner->setObjectName(QStringLiteral("Planner"));
  Sheets = new SheetsView;
  auto* scroll = Named(new QScrollArea, "SheetsScroll");
  scroll->setWidget(Sheets);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LabelSheetStatus = Named(new QLabel, "LabelSheetStatus");
  LabelSheetStatus->setWordWrap(true);
  LabelSheetStatus->setTextFormat(Qt::PlainText);
  ProgressSheets = Named(new QProgressBar, "ProgressSheets");
  ProgressSheets->setFormat(Text("%v из %m"));
  ProgressSheets->hide();
  ButtonCancelSheets = Named(new QPushButton(Text("Прервать раскрой")), "ButtonCancelSheets");
  ButtonCancelSheets->setEnabled(false);
  auto* status_row = new QHBoxLayout;
  status_row->addWidget(LabelSheetStatus, 1);
  status_row->addWidget(ProgressSheets);
  status_row->addWidget(ButtonCancelSheets);
  LabelSheetPlan = Named(new PlanSummary, "LabelSheetPlan");
  LabelSheetPlan->hide();
  auto* tab = new QWidget;
  auto* box = new QVBoxLayout(tab);
  box->addLayout(status_row);
  box->addWidget(scroll, 1);
  box->addWidget(LabelSheetPlan);
  return tab;
}

QHBoxLayout* LayoutsDialog::BuildButtonRow() {
  ButtonSaveDxf = Named(new QPushButton(Text("Сохранить DXF")), "ButtonSaveDxf");
  ButtonSavePdf = Named(new QPushButton(Text("Сохранить PDF")), "ButtonSavePdf");
  ButtonSaveSvg = Named(new QPushButton(Text("Сохранить SVG")), "ButtonSaveSvg");
  ButtonSaveAll = Named(new QPushButton(Text("Сохранить всё")), "ButtonSaveAll");
  ButtonSaveAll->setToolTip(Text("Ctrl+S: DXF, PDF и SVG в выбранную папку"));
  ButtonOpenPdf = Named(new QPushButton(Text("Открыть PDF")), "ButtonOpenPdf");
  ButtonOpenPdf->setToolTip(Text("Записать PDF и открыть его для печати"));
  ButtonPrint = Named(new QPushButton(Text("Печать…")), "ButtonPrint");
  ButtonPrint->setToolTip(Text("Ctrl+P: напечатать шаблон в масштабе 100 % на выбранном принтере"));
  ButtonCalibration = Named(new QPushButton(Text("Калибровка принтера…")), "ButtonCalibration");
  ButtonResetOptions = Named(new QPushButton(Text("Сбросить настройки")), "ButtonResetOptions");
  ButtonResetOptions->setToolTip(
      Text("Вернуть исходные швы, припуски, деления, метки, основания, бумагу, папку, лист, зазор, "
           "отступ и калибровку"));
  ButtonClose = Named(new QPushButton(Text("Закрыть")), "ButtonClose");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {ButtonSaveDxf, ButtonSavePdf, ButtonSaveSvg, ButtonSaveAll, ButtonOpenPdf,
                              ButtonPrint, ButtonCalibration})
    buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(ButtonResetOptions);
  buttons->addWidget(ButtonClose);
  return buttons;
}

void LayoutsDialog::ConnectControls() {
  // `activated`: only the user's choice fills the fields, never a reset of the choice.
  connect(ComboPreset, &QComboBox::activated, this, [this](int index) { PresetChosen(index); });
  connect(SpinSegments, &QSpinBox::valueChanged, this, [this] { OptionsChanged(); });
  connect(ComboSeams, &QComboBox::currentIndexChanged, this, [this] { OptionsChanged(); });
  connect(EditSeamAllowance, &QLineEdit::textChanged, this, [this] { OptionsChanged(); });
  connect(EditJointAllowance, &QLineEdit::textChanged, this, [this] { OptionsChanged(); });
  for (QLineEdit* edit : {EditSeamAngle, EditTangentIn, EditTangentOut})
    connect(edit, &QLineEdit::textChanged, this, [this] { OptionsChanged(); });
  for (QComboBox* combo : {ComboDivisions, ComboMarks})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { OptionsChanged(); });
  for (QLineEdit* edit : {EditD, EditRsr, EditS, EditBeta})
    connect(edit, &QLineEdit::textChanged, this, [this] { InputsChanged(); });
  for (QComboBox* combo : {ComboDiameterBasis, ComboRadiusBasis})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { InputsChanged(); });
  connect(ComboPaper, &QComboBox::currentIndexChanged, this, [this] { PaperChanged(); });
  connect(ComboSheet, &QComboBox::currentIndexChanged, this, [this] { SheetOptionsChanged(); });
  // The user's choice of a sheet shows the sheets; of none, the layout.
  connect(ComboSheet, &QComboBox::activated, this,
          [this] { ViewTabs->setCurrentIndex(SheetsChosen() ? 1 : 0); });
  connect(ComboGap, &QComboBox::currentTextChanged, this, [this] { SheetOptionsChanged(); });
  for (QLineEdit* edit : {EditSheetSize, EditMargin, EditNestSeconds, EditQuantity})
    connect(edit, &QLineEdit::textChanged, this, [this] { SheetOptionsChanged(); });
  connect(ButtonCancelSheets, &QPushButton::clicked, Planner, &SheetPlanner::Cancel);
  connect(Planner, &SheetPlanner::Progress, this, [this](int placed, int total) {
    ProgressSheets->setRange(0, total);
    ProgressSheets->setValue(placed);
  });
  connect(Planner, &SheetPlanner::Finished, this, [this] { SheetPlanFinished(); });
  connect(ButtonChooseFolder, &QPushButton::clicked, this, [this] { ChooseFolder(); });
  connect(ButtonFit, &QPushButton::clicked, Preview, &LayoutPreview::FitToView);
  connect(ButtonSaveDxf, &QPushButton::clicked, this, [this] { SaveDxf(); });
  connect(ButtonSavePdf, &QPushButton::clicked, this, [this] { SavePdf(); });
  connect(ButtonSaveSvg, &QPushButton::clicked, this, [this] { SaveSvg(); });
  connect(ButtonSaveAll, &QPushButton::clicked, this, [this] { SaveAll(); });
  connect(ButtonOpenPdf, &QPushButton::clicked, this, [this] { OpenPdf(); });
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { Print(); });
  connect(ButtonCalibration, &QPushButton::clicked, this, [this] { Calibrate(); });
  connect(ButtonResetOptions, &QPushButton::clicked, this, [this] { ResetOptions(); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

void LayoutsDialog::AddShortcuts() {
  auto* save_all = new QShortcut(QKeySequence::Save, this);
  connect(save_all, &QShortcut::activated, this, [this] {
    if (ButtonSaveAll->isEnabled()) SaveAll();
  });
  connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] {
    if (ButtonPrint->isEnabled()) Print();
  });
  const QKeySequence zoom_in[] = {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                  QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                  QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)};
  for (const QKeySequence& keys : zoom_in)
    connect(new QShortcut(keys, this), &QShortcut::activated, Preview, &LayoutPreview::ZoomIn);
  const QKeySequence zoom_out[] = {QKeySequence(Qt::CTRL | Qt::Key_Minus),
                                   QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)};
  for (const QKeySequence& keys : zoom_out)
    connect(new QShortcut(keys, this), &QShortcut::activated, Preview, &LayoutPreview::ZoomOut);
}

Paper LayoutsDialog::ChosenPaper() const { return static_cast<Paper>(ComboPaper->currentData().toInt()); }

QString LayoutsDialog::TargetPath(const char* extension) const { return TargetStem() + Text(extension); }

QString LayoutsDialog::TargetStem() const {
  // A sheet job's files are named as its elbow is (JobElbowOf).
  const std::string name = input_ ? LayoutFileName(*input_, "")
                                  : ExportFileName(request_.d, request_.rsr, request_.s, request_.beta, "");
  const QString folder = QDir::fromNativeSeparators(EditFolder->text());
  return QDir::cleanPath(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath(Text(name)));
}

bool LayoutsDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool field = watched == EditD || watched == EditRsr || watched == EditS || watched == EditBeta;
  if (field && FilterFieldEvent(static_cast<QLineEdit*>(watched), event, FieldText)) return true;
  return QDialog::eventFilter(watched, event);
}

void LayoutsDialog::InputsChanged() {
  ExecuteRequest request = request_;
  request.d = EditD->text().toStdString();
  request.rsr = EditRsr->text().toStdString();
  request.s = EditS->text().toStdString();
  request.beta = EditBeta->text().toStdString();
  request.task = Task::kCalculation;
  preset_refusal_.reset();
  ElbowShape bases;
  bases.diameter_basis = static_cast<DiameterBasis>(ComboDiameterBasis->currentData().toInt());
  bases.radius_basis = static_cast<RadiusBasis>(ComboRadiusBasis->currentData().toInt());
  ElbowParams params;
  ExecuteOutcome outcome = ExecuteOnBases(request, bases, params);
  for (QLabel* label : {LabelDError, LabelRsrError, LabelSError, LabelBetaError}) ShowError(label, nullptr);
  inputs_accepted_ = outcome.kind == ExecuteOutcome::Kind::kReport;
  if (inputs_accepted_) {
    request_ = std::move(request);
    params_ = params;
    outcome_ = std::move(outcome);
  } else {
    QLabel* beside = outcome.focus == InputField::kD     ? LabelDError
                     : outcome.focus == InputField::kRsr ? LabelRsrError
                     : outcome.focus == InputField::kS   ? LabelSError
                                                         : LabelBetaError;
    const Refusal refusal{OutcomeText(outcome)};
    ShowError(beside, &refusal);
  }
  OptionsChanged();
}

// The elbow's four texts in its fields, on the outer diameter and the axis
// radius, without running them again.
void LayoutsDialog::ShowFieldTexts(const ExecuteRequest& request) {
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
  request.segments = fields.segments;
  ElbowParams params;
  ExecuteOutcome outcome = Execute(request, params);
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
  // The window writes every number with a point, the files keep the codes'
  // comma.
  const std::vector<StandardWarning> warnings =
      SectorAngleWarnings(ParseNumberText(request_.beta, request_.separator).value, segments, '.');
  QStringList lines;
  for (const StandardWarning& warning : warnings) lines << Text(warning.text);
  LabelSectorWarnings->setText(lines.join(QLatin1Char('\n')));
  LabelSectorWarnings->setVisible(!warnings.empty());
}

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
  auto take = [&](QLineEdit* edit, QLabel* error, auto parse, double& value) {
    const OrRefusal<double> parsed = parse(edit->text().toStdString());
    ShowError(error, RefusalOf(parsed));
    if (RefusalOf(parsed)) {
      refused = true;
    } else {
      value = std::get<double>(parsed);
    }
  };
  take(EditSeamAllowance, LabelSeamAllowanceError, ParseSeamAllowance, shape.seam_allowance);
  take(EditJointAllowance, LabelJointAllowanceError, ParseJointAllowance, shape.joint_allowance);
  take(EditTangentIn, LabelTangentInError, ParseTangent, shape.tangent_in);
  take(EditTangentOut, LabelTangentOutError, ParseTangent, shape.tangent_out);
  if (shape.seams == SeamPlacement::kAngle) {
    take(EditSeamAngle, LabelSeamAngleError, ParseSeamAngle, shape.seam_angle);
  } else {
    ShowError(LabelSeamAngleError, nullptr);
  }
  if (refused) return std::nullopt;
  return shape;
}

void LayoutsDialog::OptionsChanged() {
  const std::optional<ElbowShape> shape = ChosenShape();

  // The preview lets go of the old layout before it is replaced.
  Preview->SetLayout(nullptr);
  input_.reset();
  std::optional<Refusal> layout_refusal;
  if (shape && inputs_accepted_) {
    OrRefusal<ExportInput> made = preset_refusal_ ? OrRefusal<ExportInput>(*preset_refusal_)
                                                  : MakeExportInput(request_, params_, outcome_, *shape);
    if (const Refusal* refused = RefusalOf(made)) {
      layout_refusal = *refused;
    } else {
      input_ = std::move(std::get<ExportInput>(made));
    }
  }
  ShowError(LabelLayoutRefusal, layout_refusal ? &*layout_refusal : nullptr);
  ShowSectorWarnings(SpinSegments->value());
  Preview->SetLayout(input_ ? &input_->layout : nullptr);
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

bool LayoutsDialog::SheetsChosen() const { return !ComboSheet->currentData().toString().isEmpty(); }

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
      value = std::get<std::decay_t<decltype(value)>>(parsed);
    }
  };
  SheetOptions options;
  if (own) {
    take(EditSheetSize->text(), LabelSheetSizeError, ParseSheetSize, options.sheet);
  } else {
    ShowError(LabelSheetSizeError, nullptr);
    options.sheet = std::get<SheetSize>(ParseSheetSize(chosen.toStdString()));
  }
  take(ComboGap->currentText(), LabelGapError, ParseSheetGap, options.gap);
  take(EditMargin->text(), LabelMarginError, ParseSheetMargin, options.margin);
  take(EditNestSeconds->text(), LabelNestSecondsError, ParseNestSeconds, options.nest_seconds);
  take(EditQuantity->text(), LabelQuantityError, ParseQuantity, quantity);
  if (refused) return std::nullopt;
  return options;
}

void LayoutsDialog::ShowSheetNote(const QString& note) {
  LabelSheetStatus->setText(note);
  Sheets->SetNote(note);
}

void LayoutsDialog::SheetOptionsChanged() {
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
  if (!options || !input_) {
    Planner->Stop();
    ShowSheetNote(!SheetsChosen() ? Text("Лист не выбран: раскрой одним листом по размеру деталей")
                  : !options ? Text("Раскроя нет: исправьте параметры листа")
                             : Text("Раскроя нет: отвод не построен"));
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
  const Paper paper = ChosenPaper();
  const QString on_paper = Text("PDF на бумаге ") + Text(PaperSizeOf(paper).text) + Text(": ");
  plan_.reset();
  if (!input_) {
    LabelSheetCount->setText(on_paper + Text("—"));
  } else {
    TilePlan plan = PlanTiles(input_->layout, paper, kDefaultTileOverlap, calibration_);
    // With a sheet plan the PDF carries a cutting-plan page a sheet as well.
    const TilePlan counted =
        WithPlanPages(plan, SheetsChosen() && sheet_plan_ ? sheet_plan_->sheets.size() : std::size_t{0});
    if (const auto refused = PlanRefusal(counted)) {
      LabelSheetCount->setText(on_paper + DisplayText(refused->message));
    } else {
      LabelSheetCount->setText(on_paper + Text(SheetCountText(counted.page_count())) +
                               (calibration_.identity() ? QString()
                                                        : Text(", калибровка: масштаб ") +
                                                              Text(CalibrationScaleText(calibration_))));
      plan_ = std::move(plan);
    }
  }
  UpdateButtons();
}

void LayoutsDialog::ShowMarkingTable() {
  auto set = [this](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TableMarking->setItem(row, column, item);
  };
  // The step, the width and the heights h1 … h(N/2+1) at the divisions.
  std::vector<double> values;
  if (input_) {
    const Development& dev = input_->results.dev;
    const int n = ResolvedDivisions(input_->layout.shape, dev.B);
    values = MarkingOrdinates(input_->params, input_->results, n);
    values.insert(values.begin(), {StoreDouble(static_cast<Extended>(dev.B) / n), dev.B});
  }
  const int rows = input_ ? static_cast<int>(values.size()) : kMarkingRows;
  if (TableMarking->rowCount() != rows) {
    TableMarking->setRowCount(rows);
    QStringList names = {QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 1; i <= rows - 2; ++i) names << QStringLiteral("h%1").arg(i);
    TableMarking->setVerticalHeaderLabels(names);
    TableMarking->setVerticalScrollBarPolicy(rows > kMarkingRows ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
  }
  const bool type_ii = input_ && input_->layout.shape.segments > 2;
  for (int row = 0; row < rows; ++row) {
    if (!input_) {
      set(row, 0, Text("—"));
      set(row, 1, Text("—"));
      continue;
    }
    const double value = values[static_cast<std::size_t>(row)];
    set(row, 0, Text(FigureText(value)));
    // The middle segments share the step and the width; their heights are
    // the same h, set off up and down from the centre line.
    set(row, 1,
        !type_ii  ? Text("—")
        : row < 2 ? Text(FigureText(value))
                  : Text("±") + Text(FigureText(value)));
  }
}

void LayoutsDialog::ShowCutsTable() {
  TableCuts->clearContents();
  if (!input_) {
    TableCuts->setRowCount(0);
    return;
  }
  const ElbowCuts& cuts = input_->layout.cuts;
  const int rows = static_cast<int>(cuts.pieces.size()) + 1;
  TableCuts->setRowCount(rows);
  FitCutsTable(rows);
  QStringList names;
  auto show = [this](int row, const AreaAndWeights& cut, const AreaAndWeights& development) {
    const QString cells[] = {
        CutCell(Text(SquareMetresText(cut.area)), Text(SquareMetresText(development.area))),
        CutCell(Text(KilogramsText(cut.weights.steel)), Text(KilogramsText(development.weights.steel))),
        CutCell(Text(KilogramsText(cut.weights.aluminium)),
                Text(KilogramsText(development.weights.aluminium))),
        CutCell(Text(KilogramsText(cut.weights.copper)), Text(KilogramsText(development.weights.copper))),
    };
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      TableCuts->setItem(row, column, item);
    }
  };
  for (std::size_t i = 0; i < cuts.pieces.size(); ++i) {
    names << Text(cuts.pieces[i].name);
    show(static_cast<int>(i), cuts.pieces[i].cut, cuts.pieces[i].development);
  }
  names << Text("Отвод");
  show(rows - 1, cuts.cut, cuts.development);
  TableCuts->setVerticalHeaderLabels(names);
}

void LayoutsDialog::FitCutsTable(int rows) {
  // As many rows as the elbow has pieces and its total, up to a few; the
  // preview keeps the rest of the height.
  TableCuts->setFixedHeight(TableCuts->horizontalHeader()->sizeHint().height() +
                            std::min(rows, kCutsRowsInView) *
                                TableCuts->verticalHeader()->defaultSectionSize() +
                            2 * TableCuts->frameWidth());
}

QString LayoutsDialog::TableText(const QTableWidget& table) {
  QStringList lines;
  QStringList header{QString()};
  for (int column = 0; column < table.columnCount(); ++column) {
    const QTableWidgetItem* item = table.horizontalHeaderItem(column);
    header << (item ? item->text() : QString());
  }
  lines << header.join(QLatin1Char('\t'));
  for (int row = 0; row < table.rowCount(); ++row) {
    const QTableWidgetItem* name = table.verticalHeaderItem(row);
    QStringList cells{name ? name->text() : QString()};
    for (int column = 0; column < table.columnCount(); ++column) {
      const QTableWidgetItem* item = table.item(row, column);
      cells << (item ? item->text() : QString());
    }
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void LayoutsDialog::OfferTableCopy(QTableWidget* table) {
  auto* copy = new QAction(Text("Копировать таблицу"), table);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, table,
          [table] { QApplication::clipboard()->setText(TableText(*table)); });
  table->addAction(copy);
  table->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void LayoutsDialog::RestoreOptions() { LoadKeptOptions(*this); }

void LayoutsDialog::KeepOptions() const { SaveKeptOptions(*this); }

void LayoutsDialog::ResetOptions() {
  ResetKeptOptions(*this);
  InputsChanged();
}

void LayoutsDialog::UpdateButtons() {
  // With a sheet chosen the files wait for its plan.
  const bool ready = input_.has_value() && (!SheetsChosen() || sheet_plan_.has_value());
  const bool pdf = ready && plan_.has_value();
  ButtonSaveDxf->setEnabled(ready);
  ButtonSaveSvg->setEnabled(ready);
  ButtonSavePdf->setEnabled(pdf);
  ButtonOpenPdf->setEnabled(pdf);
  ButtonSaveAll->setEnabled(pdf);
  ButtonPrint->setEnabled(ready);
}

LayoutSources LayoutsDialog::Sources() const {
  LayoutSources sources;
  sources.input = input_ ? &*input_ : nullptr;
  sources.tiles = plan_ ? &*plan_ : nullptr;
  sources.sheets = SheetsChosen() && sheet_plan_ ? &*sheet_plan_ : nullptr;
  return sources;
}

std::vector<LayoutFile> LayoutsDialog::FilesOf(const LayoutFormats& formats) const {
  return LayoutFilesOf(QFile::encodeName(TargetStem()).toStdString(), formats, Sources());
}

std::vector<WrittenFile> LayoutsDialog::WriteFiles(const std::vector<LayoutFile>& files,
                                                   std::vector<std::string>& removed) {
  const auto stale = StaleLayoutFiles(QFile::encodeName(TargetStem()).toStdString(), Sources());
  const bool pdf = std::any_of(files.begin(), files.end(),
                               [](const LayoutFile& file) { return file.kind == LayoutFileKind::kPdf; });
  if (!pdf) {
    BusyCursor busy;
    return WriteLayoutFileSet(files, Sources(), {}, stale, &removed);
  }
  // A PDF may run to hundreds of pages: the set is written off the
  // user-interface thread under a progress box that can cancel it.
  std::vector<WrittenFile> written;
  RunWithProgress(this, Text("Запись PDF…"), [&](const PdfExtras& extras, const auto&) {
    written = WriteLayoutFileSet(files, Sources(), extras, stale, &removed);
  });
  return written;
}

std::vector<QString> LayoutsDialog::Save(const std::vector<Format>& formats) {
  std::vector<QString> written;
  if (!input_) return written;
  if (SheetsChosen() && !sheet_plan_) return written;
  LayoutFormats asked;
  for (Format format : formats) {
    (format == Format::kDxf ? asked.dxf : format == Format::kPdf ? asked.pdf : asked.svg) = true;
  }
  if (asked.pdf && !plan_) return written;
  if (!MayReplace(asked)) return written;
  std::vector<FileWriteError> failures;
  QStringList lines;
  std::vector<std::string> removed;
  {
    for (const WrittenFile& file : WriteFiles(FilesOf(asked), removed)) {
      const QString path = QFile::decodeName(QByteArray::fromStdString(file.path));
      if (file.error) {
        failures.push_back(*file.error);
        lines << Text("Не записан: ") + QDir::toNativeSeparators(path);
      } else {
        written.push_back(path);
        lines << Text("Записан: ") + QDir::toNativeSeparators(path);
      }
    }
  }
  for (const std::string& path : removed)
    lines << Text("Удален устаревший: ") +
                 QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
  LabelWritten->setText(lines.join(QLatin1Char('\n')));
  ShowWriteFailures(failures);
  return written;
}

ReplaceAnswer LayoutsDialog::AskReplace(const QStringList& existing) {
  if (Question()) return Question()(existing);
  QMessageBox box(QMessageBox::Question, ApplicationTitle(),
                  (existing.size() == 1 ? Text("Файл уже существует:\n") : Text("Файлы уже существуют:\n")) +
                      existing.join(QLatin1Char('\n')) + Text("\n\nЗаменить?"),
                  QMessageBox::NoButton, this);
  QPushButton* replace = box.addButton(Text("Заменить"), QMessageBox::AcceptRole);
  QPushButton* folder = box.addButton(Text("Другая папка…"), QMessageBox::ActionRole);
  box.addButton(Text("Отмена"), QMessageBox::RejectRole);
  box.exec();
  if (box.clickedButton() == replace) return ReplaceAnswer::kReplace;
  if (box.clickedButton() == folder) return ReplaceAnswer::kChooseFolder;
  return ReplaceAnswer::kCancel;
}

bool LayoutsDialog::MayReplace(const LayoutFormats& formats) {
  for (;;) {
    QStringList existing;
    for (const LayoutFile& file : FilesOf(formats)) {
      const QString path = QFile::decodeName(QByteArray::fromStdString(file.path));
      if (QFileInfo::exists(path)) existing << QDir::toNativeSeparators(path);
    }
    // An earlier plan's sheets beyond this one's go with the save.
    for (const std::string& stale :
         StaleLayoutFiles(QFile::encodeName(TargetStem()).toStdString(), Sources()))
      existing << QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(stale))) +
                      Text(kStaleMark);
    if (existing.isEmpty()) return true;
    const ReplaceAnswer answer = AskReplace(existing);
    if (answer != ReplaceAnswer::kChooseFolder) return answer == ReplaceAnswer::kReplace;
    const QString before = EditFolder->text();
    ChooseFolder();
    if (EditFolder->text() == before) return false;  // the chooser was cancelled
  }
}

void LayoutsDialog::SaveDxf() { Save({Format::kDxf}); }
void LayoutsDialog::SavePdf() { Save({Format::kPdf}); }
void LayoutsDialog::SaveSvg() { Save({Format::kSvg}); }
void LayoutsDialog::SaveAll() { Save({Format::kDxf, Format::kPdf, Format::kSvg}); }

void LayoutsDialog::OpenPdf() {
  const std::vector<QString> written = Save({Format::kPdf});
  if (written.empty()) return;
  // Told when the opener ends, which may be after the dialog is gone.
  const QString shown = QDir::toNativeSeparators(written.front());
  OpenFile(written.front(), [shown](const QString& why_not) {
    if (!why_not.isEmpty())
      ShowMessage((Text("Не удалось открыть файл ") + shown + Text(":\r") + why_not).toStdString());
  });
}

void LayoutsDialog::Print() {
  if (!input_) return;
  const PrintOutcome outcome = PrintTemplate(this, *input_, calibration_);
  if (!outcome.asked) return;
  if (!outcome.done.isEmpty()) LabelWritten->setText(outcome.done);
  if (!outcome.failure.empty()) {
    LabelWritten->setText(Text("Не напечатано"));
    ShowMessage(outcome.failure);
  }
}

void LayoutsDialog::Calibrate() {
  CalibrationDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  calibration_ = KeptCalibration();
  PaperChanged();
}

void LayoutsDialog::ChooseFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(this, Text("Папка для файлов раскроя"),
                                                           QDir::fromNativeSeparators(EditFolder->text()));
  if (!chosen.isEmpty()) EditFolder->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace otvod4::app
