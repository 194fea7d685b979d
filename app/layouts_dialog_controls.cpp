// The layouts dialog's controls: built group by group, named as the
// header has them, connected to what runs on each change, and the keys.
#include <algorithm>
#include <string>
#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/auto_select_edit.h"
#include "app/layout_preview.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_parts.h"
#include "app/pipe_controls.h"
#include "app/pipe_page.h"
#include "app/plan_summary.h"
#include "app/preset_line.h"
#include "app/sheet_planner.h"
#include "app/sheets_view.h"
#include "app/solid_view.h"
#include "app/written_list.h"
#include "common/figure_text.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

namespace {

// Least width in pixels of the options panel's content. BuildControls widens the panel past it
// when the rows' size hint asks for more.
constexpr int kOptionsWidth = 370;

// Builds the refusal label that sits under a field. It wraps, and it is plain text so a message
// with markup characters shows as typed. Its palette's WindowText is dark red. It starts hidden,
// so its row takes no height until it is shown.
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

// The gap's presets as the list shows them: the figure, then what it is for.
constexpr int kGapNoteRole = Qt::UserRole + 1;
// Appends the note stored under kGapNoteRole to an item's text only as the popup list draws it.
// The item's own text, and so the editable field and what is read from it, stays the bare figure.
// "10" is listed as "10 — по умолчанию" but reads back as "10". Items without a note are drawn
// unchanged.
class NotedItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The base call fills option->text from the display role first, so the note is added after the
  // figure and never replaces it.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString note = index.data(kGapNoteRole).toString();
    if (!note.isEmpty()) option->text += QStringLiteral(" — ") + note;
  }
};

}  // namespace

// The dialog is built group by group, top left to bottom right; a new
// group of controls gets a builder of its own, called here in the place it
// takes on screen (the order of the layouts is the order of the Tab key).
// The panel reads as a fitter works, top to bottom: the elbow, how it is
// made, what is put out; the common job (the dimensions, the segments, the
// seams, the allowances, the sheet) comes first in each group, so that it
// is in view without scrolling on a 1366 × 768 screen.
void LayoutsDialog::BuildControls() {
  // The left column holds the three option groups and then the sheet labels. The closing stretch
  // keeps them packed at the top when the panel is taller than its rows.
  auto* left = new QVBoxLayout;
  left->addWidget(BuildElbowGroup());
  left->addWidget(BuildMakingGroup());
  left->addWidget(BuildOutputGroup());
  AddSheetLabels(left);
  left->addStretch(1);
  // A QScrollArea takes a widget, not a layout, so the column is wrapped in a plain widget. Zero
  // margins keep the groups flush with the scroll area's edges.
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
  // The horizontal bar is off, so the panel must be wide enough for its widest row. The width is
  // the larger of kOptionsWidth and the content's size hint, plus the vertical bar's hint. For
  // example, a 410-pixel hint and a 17-pixel bar give 427; a 300-pixel hint gives 370 + 17 = 387.
  left_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // As wide as its widest row needs, so no field hides under the scroll bar.
  left_scroll->setFixedWidth(std::max(kOptionsWidth, left_content->sizeHint().width()) +
                             left_scroll->verticalScrollBar()->sizeHint().width());

  // The options panel has a fixed width, so the preview column's stretch factor of 1 takes all the
  // extra width of the dialog.
  auto* top = new QHBoxLayout;
  top->addWidget(left_scroll);
  top->addLayout(BuildPreviewColumn(), 1);

  // A full-width row under both columns, added without stretch, so the top row takes any extra
  // height.
  LabelWritten = Named(new WrittenList, "LabelWritten");

  // Passing this makes the dialog own the root layout. The parentless widgets created by the
  // builders are reparented to the dialog as their layouts are installed.
  auto* root = new QVBoxLayout(this);
  root->addLayout(top, 1);
  root->addWidget(LabelWritten);
  root->addLayout(BuildButtonRow());

  // Runs only after every builder, because it connects members the builders set: Preview, Planner,
  // Pipe, Solid and the buttons. AddShortcuts likewise needs Preview, ButtonSaveAll and
  // ButtonPrint to exist.
  ConnectControls();
  AddShortcuts();
}

// The "Параметры" group: a caption and a field a row, or a whole row.
class LayoutsDialog::OptionRows {
 public:
  // Wraps a grid with a running row counter. Every Add or Span takes the next row, so rows appear
  // in the order of the calls, with captions in column 0 and fields in column 1.
  explicit OptionRows(QGridLayout* grid) : grid_(grid) {}
  // Returns the caption so a caller can hide it together with its field, as AddSheetRows does for
  // the own sheet size. The buddy ties the caption's mnemonic and accessible name to the field.
  QLabel* Add(const char* caption, QWidget* field) {
    auto* label = new QLabel(Text(caption));
    label->setBuddy(field);
    grid_->addWidget(label, row_, 0);
    grid_->addWidget(field, row_++, 1);
    return label;
  }
  // A field and its companion (a basis) on one row.
  QLabel* Add(const char* caption, QWidget* field, QWidget* companion) {
    // Field and companion both have stretch 1, so they split column 1 evenly. The caption's buddy
    // is the field, not the companion.
    auto* pair = new QHBoxLayout;
    pair->addWidget(field, 1);
    pair->addWidget(companion, 1);
    auto* label = new QLabel(Text(caption));
    label->setBuddy(field);
    grid_->addWidget(label, row_, 0);
    grid_->addLayout(pair, row_++, 1);
    return label;
  }
  // Spans one row and both columns, for error labels, notes and whole-row panels.
  void Span(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, 2); }
  void Span(QLayout* layout) { grid_->addLayout(layout, row_++, 0, 1, 2); }

 private:
  QGridLayout* grid_;
  // Starts at the grid's first row and only grows, once per Add or Span.
  int row_ = 0;
};

// The "Отвод" group: the four fields as the main window has them, each with
// its refusal beside it, the bases of D and Rsr beside their fields and
// what the typed figures mean, then the standard sizes.
QGroupBox* LayoutsDialog::BuildElbowGroup() {
  // The grid is constructed with the group box as its parent, so the box owns it and lays out its
  // rows.
  auto* elbow = new QGroupBox(Text("Отвод"));
  OptionRows rows(new QGridLayout(elbow));
  // Called before Kinds is first used on the next line. BuildMakingGroup also reads Kinds, which
  // is why the elbow group is built first.
  BuildKindControls();
  rows.Span(Kinds->KindRow());
  // Creates a parentless AutoSelectEdit and stores it through the reference into the named member.
  // It installs the dialog as the field's event filter, so the dialog's eventFilter sees these
  // four fields' events. It returns the field so the call can sit inside rows.Add.
  auto edit = [this](QLineEdit*& field, const char* name) {
    field = Named(new AutoSelectEdit(nullptr), name);
    field->installEventFilter(this);
    return field;
  };
  // Each basis item carries its table row's value as int user data, and items follow
  // kDiameterBasisRows' order. The radius basis combo below is filled the same way from
  // kRadiusBasisRows.
  ComboDiameterBasis = Named(new QComboBox, "ComboDiameterBasis");
  ComboDiameterBasis->setToolTip(Text("Диаметр D"));
  for (const DiameterBasisRow& row : kDiameterBasisRows)
    ComboDiameterBasis->addItem(Text(std::string(row.choice)), static_cast<int>(row.value));
  ComboRadiusBasis = Named(new QComboBox, "ComboRadiusBasis");
  ComboRadiusBasis->setToolTip(Text("Радиус Rsr"));
  for (const RadiusBasisRow& row : kRadiusBasisRows)
    ComboRadiusBasis->addItem(Text(std::string(row.choice)), static_cast<int>(row.value));
  // The four refusals are made before the rows, because each is spanned directly under its own
  // field.
  LabelDError = ErrorLabel("LabelDError");
  LabelRsrError = ErrorLabel("LabelRsrError");
  LabelSError = ErrorLabel("LabelSError");
  LabelBetaError = ErrorLabel("LabelBetaError");
  rows.Add("D, мм:", edit(EditD, "EditD"), ComboDiameterBasis);
  rows.Span(LabelDError);
  rows.Add("Rsr, мм:", edit(EditRsr, "EditRsr"), ComboRadiusBasis);
  rows.Span(LabelRsrError);
  rows.Add("S, мм:", edit(EditS, "EditS"));
  rows.Span(LabelSError);
  rows.Add("Beta, град:", edit(EditBeta, "EditBeta"));
  rows.Span(LabelBetaError);
  rows.Span(Kinds->FieldsPanel());
  // LabelBases starts hidden. LabelCentreToEnd, by contrast, is left visible from the start.
  LabelBases = Named(new QLabel, "LabelBases");
  LabelBases->setWordWrap(true);
  LabelBases->hide();
  rows.Span(LabelBases);
  LabelCentreToEnd = Named(new QLabel, "LabelCentreToEnd");
  LabelCentreToEnd->setWordWrap(true);
  rows.Span(LabelCentreToEnd);
  // The standard sizes come last in the group, after the kind panel and the notes.
  AddPresetRows(rows);
  return elbow;
}

// The "Изготовление" group: the segments, the seams and the allowances of
// every job, then the straight ends, the marking and the marks.  How the
// pieces are made (from sheet or from pipe) belongs here too, under the
// allowances.
QGroupBox* LayoutsDialog::BuildMakingGroup() {
  auto* making = new QGroupBox(Text("Изготовление"));
  OptionRows rows(new QGridLayout(making));
  AddShapeRows(rows);
  AddFittingRows(rows);
  // Built with the dialog as parent. AddTo appends its rows after the allowance and fitting rows
  // and is handed the kind controls' common-cut row.
  Pipe = new PipeControls(this);
  Pipe->AddTo(rows, Kinds->CommonCutRow());
  return making;
}

// The "Вывод" group: the stock sheet and its plan, the paper of the PDF and
// the folder the files go to.
QGroupBox* LayoutsDialog::BuildOutputGroup() {
  // Sheet rows come first, then the PDF paper, then the output folder.
  auto* output = new QGroupBox(Text("Вывод"));
  OptionRows rows(new QGridLayout(output));
  AddSheetRows(rows);
  AddPaperRows(rows);
  AddFolderRows(rows);
  return output;
}

void LayoutsDialog::AddPresetRows(OptionRows& rows) {
  // The first item, with data -1, keeps the fields as typed. Bend i is stored with data i, so an
  // item's index is its data plus one; the third item holds bends[1]. PresetChosen receives the
  // index, not the data.
  ComboPreset = Named(new QComboBox, "ComboPreset");
  ComboPreset->addItem(Text("свой (из окна)"), -1);
  const auto bends = Ost362177Bends();
  for (std::size_t i = 0; i < bends.size(); ++i)
    ComboPreset->addItem(Text(PresetTitle(bends[i])), static_cast<int>(i));
  ComboPreset->setToolTip(
      Text("ОСТ 36-21-77, отводы сварные секторные, R = 1.5 Dу; толщина S остается своя"));
  // Hidden, plain-text note spanned under the size combo.
  LabelPreset = Named(new QLabel, "LabelPreset");
  LabelPreset->setWordWrap(true);
  LabelPreset->setTextFormat(Qt::PlainText);
  LabelPreset->hide();
  rows.Add("Типоразмер:", ComboPreset);
  rows.Span(LabelPreset);
}

void LayoutsDialog::AddShapeRows(OptionRows& rows) {
  // The range is set before the value, so setValue is clamped against the real bounds rather than
  // the spin box's default 0–99.
  SpinSegments = Named(new QSpinBox, "SpinSegments");
  SpinSegments->setRange(kMinSegments, kMaxSegments);
  SpinSegments->setValue(kDefaultSegments);
  ComboSeams = Named(new QComboBox, "ComboSeams");
  for (const SeamPlacementRow& row : kSeamPlacementRows)
    ComboSeams->addItem(Text(std::string(row.choice)), static_cast<int>(row.value));
  // Both allowance fields start at "0", and each is followed by its own refusal row.
  EditSeamAllowance = Named(new QLineEdit(QStringLiteral("0")), "EditSeamAllowance");
  LabelSeamAllowanceError = ErrorLabel("LabelSeamAllowanceError");
  EditJointAllowance = Named(new QLineEdit(QStringLiteral("0")), "EditJointAllowance");
  LabelJointAllowanceError = ErrorLabel("LabelJointAllowanceError");
  LabelSectorWarnings = Named(new QLabel, "LabelSectorWarnings");
  LabelSectorWarnings->setWordWrap(true);
  LabelSectorWarnings->setTextFormat(Qt::PlainText);
  // Same palette technique as ErrorLabel, but amber, so sector warnings read apart from red
  // refusals. The label starts hidden.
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
  // The seam-angle field starts disabled, holding "0".
  EditSeamAngle = Named(new QLineEdit(QStringLiteral("0")), "EditSeamAngle");
  EditSeamAngle->setEnabled(false);
  LabelSeamAngleError = ErrorLabel("LabelSeamAngleError");
  EditTangentIn = Named(new QLineEdit(QStringLiteral("0")), "EditTangentIn");
  LabelTangentInError = ErrorLabel("LabelTangentInError");
  EditTangentOut = Named(new QLineEdit(QStringLiteral("0")), "EditTangentOut");
  LabelTangentOutError = ErrorLabel("LabelTangentOutError");
  ComboDivisions = Named(new QComboBox, "ComboDivisions");
  // The first item, "auto", carries kAutoDivisions. Then n runs from kMinDivisions in steps of 4
  // while n ≤ kMaxDivisions; with bounds 8 and 20 the list would read 8, 12, 16, 20. A maximum off
  // that step is not listed.
  ComboDivisions->addItem(Text("авто (шаг до " + WholeFigureText(kAutoStep) + " мм)"), kAutoDivisions);
  for (int n = kMinDivisions; n <= kMaxDivisions; n += 4) ComboDivisions->addItem(QString::number(n), n);
  // findData gives -1 when kDefaultDivisions is not among the items' data, and index -1 leaves the
  // combo with nothing selected.
  ComboDivisions->setCurrentIndex(ComboDivisions->findData(kDefaultDivisions));
  // Mark items carry the enum value as int data, in kMatchMarksRows' order.
  ComboMarks = Named(new QComboBox, "ComboMarks");
  for (const MatchMarksRow& row : kMatchMarksRows)
    ComboMarks->addItem(Text(std::string(row.choice)), static_cast<int>(row.value));
  rows.Add("Угол шва первого звена, град:", EditSeamAngle);
  rows.Span(LabelSeamAngleError);
  // The two straight ends on one row, the inlet's first.
  auto* ends = new QWidget;
  // Zero margins keep the pair's edits aligned with the single fields in the rows above and below.
  auto* ends_row = new QHBoxLayout(ends);
  ends_row->setContentsMargins(0, 0, 0, 0);
  ends_row->addWidget(EditTangentIn);
  ends_row->addWidget(new QLabel(Text("выход:")));
  ends_row->addWidget(EditTangentOut);
  rows.Add("Прямой участок на входе, мм:", ends);
  // Both ends' refusals go under the shared row, the inlet's first, matching the edits' order.
  rows.Span(LabelTangentInError);
  rows.Span(LabelTangentOutError);
  rows.Add("Делений разметки:", ComboDivisions);
  rows.Add("Метки стыковки:", ComboMarks);
}

void LayoutsDialog::AddPaperRows(OptionRows& rows) {
  // Paper items carry each row's value as int data, shown by the row's text.
  ComboPaper = Named(new QComboBox, "ComboPaper");
  for (const PaperRow& row : kPaperRows)
    ComboPaper->addItem(Text(std::string(row.text)), static_cast<int>(row.value));
  rows.Add("Бумага для PDF:", ComboPaper);
}

void LayoutsDialog::AddFolderRows(OptionRows& rows) {
  // The caption spans a whole row and the edit with its button the next one. The path therefore
  // gets the group's full width rather than column 1 alone.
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
void LayoutsDialog::AddSheetRows(OptionRows& rows) {
  // Item data is the sheet text itself. "None" has a null QString, each stock sheet the same
  // string it displays, and the last item kOwnSheet.
  ComboSheet = Named(new QComboBox, "ComboSheet");
  ComboSheet->addItem(Text("нет (один лист по деталям)"), QString());
  for (const SheetSize& size : kStockSheets) {
    const QString text = Text(SheetSizeText(size));
    ComboSheet->addItem(text, text);
  }
  ComboSheet->addItem(Text("Свой размер…"), kOwnSheet);
  ComboSheet->setToolTip(Text("Лист ширина × длина, мм; без листа раскрой один, по размеру деталей"));
  // The own-size edit and its caption (hidden below) both start hidden, so the form shows only the
  // combo at first.
  EditSheetSize = Named(new QLineEdit, "EditSheetSize");
  EditSheetSize->setPlaceholderText(Text("например 1500x6000"));
  EditSheetSize->hide();
  LabelSheetSizeError = ErrorLabel("LabelSheetSizeError");
  // Editable with NoInsert, so a typed figure stays as edit text and is never added to the list.
  // currentTextChanged, connected in ConnectControls, fires for both typed and chosen figures.
  ComboGap = Named(new QComboBox, "ComboGap");
  ComboGap->setEditable(true);
  ComboGap->setInsertPolicy(QComboBox::NoInsert);
  ComboGap->setItemDelegate(new NotedItemDelegate(ComboGap));
  const std::pair<const char*, const char*> gaps[] = {
      {"6", "плазма"}, {"10", "по умолчанию"}, {"15", "газовая резка"}};
  // Each preset's figure is the item text and its note goes under kGapNoteRole, where
  // NotedItemDelegate picks it up.
  for (const auto& [figure, note] : gaps) {
    ComboGap->addItem(Text(figure));
    ComboGap->setItemData(ComboGap->count() - 1, Text(note), kGapNoteRole);
  }
  // Index 1 is the "10" item, the default gap.
  ComboGap->setCurrentIndex(1);
  ComboGap->setToolTip(Text("Зазор между деталями под подвод реза: плазма от 6 мм, газ от 15 мм"));
  LabelGapError = ErrorLabel("LabelGapError");
  EditMargin = Named(new QLineEdit(QStringLiteral("10")), "EditMargin");
  LabelMarginError = ErrorLabel("LabelMarginError");
  // Starts at kDefaultNestSeconds rendered by ShortestText; its tooltip comes from
  // NestSecondsHint.
  EditNestSeconds = Named(new QLineEdit(Text(ShortestText(kDefaultNestSeconds))), "EditNestSeconds");
  EditNestSeconds->setToolTip(Text(NestSecondsHint()));
  LabelNestSecondsError = ErrorLabel("LabelNestSecondsError");
  EditQuantity = Named(new QLineEdit(QStringLiteral("1")), "EditQuantity");
  LabelQuantityError = ErrorLabel("LabelQuantityError");
  rows.Add("Лист, мм:", ComboSheet);
  // The caption is kept in a member so it can be hidden and shown along with EditSheetSize.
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
}

void LayoutsDialog::AddSheetLabels(QVBoxLayout* column) {
  // These go in the left column under the three groups and above its stretch, outside any group
  // box.
  LabelSheetSize = Named(new QLabel, "LabelSheetSize");
  LabelSheetCount = Named(new QLabel, "LabelSheetCount");
  LabelSheetCount->setWordWrap(true);
  LabelLayoutRefusal = ErrorLabel("LabelLayoutRefusal");
  column->addWidget(LabelSheetSize);
  column->addWidget(LabelSheetCount);
  column->addWidget(LabelLayoutRefusal);
}

QVBoxLayout* LayoutsDialog::BuildPreviewColumn() {
  // The layout preview is parentless until picture_row places it.
  Preview = new LayoutPreview;
  ButtonFit = Named(new QPushButton(Text("По размеру окна")), "ButtonFit");
  auto* view_row = new QHBoxLayout;
  view_row->addWidget(ButtonFit);
  view_row->addWidget(new QLabel(Text("колесо мыши или Ctrl+плюс/минус: масштаб; перетаскивание: сдвиг")), 1);
  // The marking table beside the developments it gives the figures of.
  auto* picture_row = new QHBoxLayout;
  picture_row->addWidget(Preview, 1);
  // The marking group keeps its natural width, and the stretch below it pins the group to the top
  // beside the preview.
  auto* marking_column = new QVBoxLayout;
  marking_column->addWidget(BuildMarkingGroup());
  marking_column->addStretch(1);
  picture_row->addLayout(marking_column);
  auto* layout_tab = new QWidget;
  auto* layout_box = new QVBoxLayout(layout_tab);
  layout_box->addLayout(picture_row, 1);
  layout_box->addLayout(view_row);
  // Tab indexes are 0 for the layout stack, 1 for the sheets and 2 for 3D. The ComboSheet
  // activated handler relies on 1 and 0.
  ViewTabs = Named(new QTabWidget, "ViewTabs");
  // From pipe the tab shows the pipe's development and cut plan instead.
  LayoutStack = Named(new QStackedWidget, "LayoutStack");
  // Page 0 is the sheet layout, page 1 the pipe page.
  LayoutStack->addWidget(layout_tab);
  LayoutStack->addWidget(PipeTab = new PipePage);
  ViewTabs->addTab(LayoutStack, Text("Раскрой"));
  ViewTabs->addTab(BuildSheetsTab(), Text("Листы"));
  ViewTabs->addTab(BuildSolidTab(), Text("3D"));
  auto* right = new QVBoxLayout;
  right->addWidget(ViewTabs, 1);
  // The cuts group sits under the tabs without stretch, so the tabs take the extra height.
  right->addWidget(BuildCutsGroup());
  return right;
}

// The «Листы» view: the progress of the plan, the sheets, the summary.
QWidget* LayoutsDialog::BuildSheetsTab() {
  Planner = new SheetPlanner(this);
  Planner->setObjectName(QStringLiteral("Planner"));
  Sheets = new SheetsView;
  // Resizable with the horizontal bar off, so the sheets fit the tab's width and scroll only
  // vertically.
  auto* scroll = Named(new QScrollArea, "SheetsScroll");
  scroll->setWidget(Sheets);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LabelSheetStatus = Named(new QLabel, "LabelSheetStatus");
  LabelSheetStatus->setWordWrap(true);
  LabelSheetStatus->setTextFormat(Qt::PlainText);
  ProgressSheets = Named(new QProgressBar, "ProgressSheets");
  // "%v" is the value and "%m" the maximum, both set from Planner's Progress. Placed 3 of 12 reads
  // "3 из 12".
  ProgressSheets->setFormat(Text("%v из %m"));
  ProgressSheets->hide();
  // The cancel button starts disabled.
  ButtonCancelSheets = Named(new QPushButton(Text("Прервать раскрой")), "ButtonCancelSheets");
  ButtonCancelSheets->setEnabled(false);
  auto* status_row = new QHBoxLayout;
  status_row->addWidget(LabelSheetStatus, 1);
  status_row->addWidget(ProgressSheets);
  status_row->addWidget(ButtonCancelSheets);
  // The plan summary starts hidden under the sheets.
  LabelSheetPlan = Named(new PlanSummary, "LabelSheetPlan");
  LabelSheetPlan->hide();
  auto* tab = new QWidget;
  auto* box = new QVBoxLayout(tab);
  box->addLayout(status_row);
  box->addWidget(scroll, 1);
  box->addWidget(LabelSheetPlan);
  return tab;
}

// The «3D» view: the elbow as it is welded, turned by dragging.
QWidget* LayoutsDialog::BuildSolidTab() {
  // The 3D view takes stretch 1 in its tab; the reset button and hint row sit below it.
  Solid = new SolidView;
  ButtonResetSolid = Named(new QPushButton(Text("Исходный вид")), "ButtonResetSolid");
  auto* row = new QHBoxLayout;
  row->addWidget(ButtonResetSolid);
  row->addWidget(new QLabel(Text("перетаскивание: поворот; колесо мыши после щелчка по виду: масштаб")), 1);
  auto* tab = new QWidget;
  auto* box = new QVBoxLayout(tab);
  box->addWidget(Solid, 1);
  box->addLayout(row);
  return tab;
}

// Eight action buttons go on the left in the order listed, then a stretch, then reset and close at
// the right edge.
QHBoxLayout* LayoutsDialog::BuildButtonRow() {
  ButtonSaveDxf = Named(new QPushButton(Text("Сохранить DXF")), "ButtonSaveDxf");
  ButtonSavePdf = Named(new QPushButton(Text("Сохранить PDF")), "ButtonSavePdf");
  ButtonSaveSvg = Named(new QPushButton(Text("Сохранить SVG")), "ButtonSaveSvg");
  ButtonSave3d = Named(new QPushButton(Text("Сохранить 3D")), "ButtonSave3d");
  ButtonSave3d->setToolTip(Text("Собранный отвод телом стенки в STL (мм), звенья отдельными телами"));
  ButtonSaveAll = Named(new QPushButton(Text("Сохранить всё")), "ButtonSaveAll");
  ButtonSaveAll->setToolTip(Text("Ctrl+S: DXF, PDF и SVG в выбранную папку"));
  ButtonOpenPdf = Named(new QPushButton(Text("Открыть PDF")), "ButtonOpenPdf");
  ButtonOpenPdf->setToolTip(Text("Записать PDF и открыть его для печати"));
  ButtonPrint = Named(new QPushButton(Text("Печать…")), "ButtonPrint");
  ButtonPrint->setToolTip(Text("Ctrl+P: напечатать шаблон в масштабе 100 % на выбранном принтере"));
  ButtonCalibration = Named(new QPushButton(Text("Калибровка принтера…")), "ButtonCalibration");
  ButtonResetOptions = Named(new QPushButton(Text("Сбросить настройки")), "ButtonResetOptions");
  ButtonResetOptions->setToolTip(
      Text("Вернуть исходные швы, припуски, деления, метки, общий рез, основания, бумагу, папку, "
           "лист, зазор, отступ и калибровку"));
  ButtonClose = Named(new QPushButton(Text("Закрыть")), "ButtonClose");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {ButtonSaveDxf, ButtonSavePdf, ButtonSaveSvg, ButtonSave3d, ButtonSaveAll,
                              ButtonOpenPdf, ButtonPrint, ButtonCalibration})
    buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(ButtonResetOptions);
  buttons->addWidget(ButtonClose);
  return buttons;
}

// Changes fan out to four handlers. OptionsChanged handles making controls and pipe shape,
// InputsChanged the four elbow fields and their bases, SheetOptionsChanged sheet and pipe plan
// settings, and PaperChanged the paper. currentIndexChanged and textChanged also fire on changes
// made by code, unlike activated.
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
  // D, Rsr, S and Beta and both bases all go through InputsChanged, not OptionsChanged.
  for (QLineEdit* edit : {EditD, EditRsr, EditS, EditBeta})
    connect(edit, &QLineEdit::textChanged, this, [this] { InputsChanged(); });
  for (QComboBox* combo : {ComboDiameterBasis, ComboRadiusBasis})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { InputsChanged(); });
  connect(ComboPaper, &QComboBox::currentIndexChanged, this, [this] { PaperChanged(); });
  // Every change of sheet, by the user or by code, refreshes the plan's options; only the user's
  // pick switches the tab below.
  connect(ComboSheet, &QComboBox::currentIndexChanged, this, [this] { SheetOptionsChanged(); });
  // The user's choice of a sheet shows the sheets; of none, the layout.
  connect(ComboSheet, &QComboBox::activated, this,
          [this] { ViewTabs->setCurrentIndex(SheetsChosen() ? 1 : 0); });
  // On an editable combo this fires on each keystroke as well as on a choice from the list.
  connect(ComboGap, &QComboBox::currentTextChanged, this, [this] { SheetOptionsChanged(); });
  for (QLineEdit* edit : {EditSheetSize, EditMargin, EditNestSeconds, EditQuantity})
    connect(edit, &QLineEdit::textChanged, this, [this] { SheetOptionsChanged(); });
  // The pipe controls' two signals go apart: a shape change takes the OptionsChanged path and a
  // pipe change the sheet-plan path.
  connect(Pipe, &PipeControls::ShapeChanged, this, [this] { OptionsChanged(); });
  connect(Pipe, &PipeControls::PipeChanged, this, [this] { SheetOptionsChanged(); });
  // Cancel goes straight to the planner's slot, not through a dialog handler.
  connect(ButtonCancelSheets, &QPushButton::clicked, Planner, &SheetPlanner::Cancel);
  // The range is reset on each report, so the total may change between reports.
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
  connect(ButtonSave3d, &QPushButton::clicked, this, [this] { Save3d(); });
  connect(ButtonResetSolid, &QPushButton::clicked, Solid, &SolidView::ResetView);
  connect(ButtonSaveAll, &QPushButton::clicked, this, [this] { SaveAll(); });
  connect(ButtonOpenPdf, &QPushButton::clicked, this, [this] { OpenPdf(); });
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { Print(); });
  connect(ButtonCalibration, &QPushButton::clicked, this, [this] { Calibrate(); });
  connect(ButtonResetOptions, &QPushButton::clicked, this, [this] { ResetOptions(); });
  // Close rejects the dialog.
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
  // The kind controls are connected last, once every other control already has its handlers.
  ConnectKindControls();
}

void LayoutsDialog::AddShortcuts() {
  // QKeySequence::Save is the platform's save key. A shortcut is not disabled along with its
  // button, so the handler checks the button's enabled state first; Print below does the same.
  auto* save_all = new QShortcut(QKeySequence::Save, this);
  connect(save_all, &QShortcut::activated, this, [this] {
    if (ButtonSaveAll->isEnabled()) SaveAll();
  });
  connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] {
    if (ButtonPrint->isEnabled()) Print();
  });
  // Three keys zoom in: Ctrl with plus, Ctrl with "=" (plus unshifted on many layouts), and Ctrl
  // with keypad plus. Zoom out has Ctrl with minus and with keypad minus.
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

}  // namespace otvod4::app
