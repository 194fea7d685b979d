#include "app/layouts_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/layout_preview.h"
#include "app/platform_dialogs.h"
#include "common/atomic_file.h"
#include "common/fixed_text.h"
#include "export/dxf_writer.h"
#include "export/pdf_loader.h"
#include "export/svg_writer.h"

namespace otvod4::app {
namespace {

// Opened at a size that fits a 1366 × 768 screen with its title bar and a
// panel; never larger than the screen it opens on.
constexpr int kStartWidth = 1200;
constexpr int kStartHeight = 660;
constexpr int kOptionsWidth = 370;

FileOpener& Opener() {
  static FileOpener opener;
  return opener;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Figure(double value) { return Text(FixedText(value, 9, 2, '.')); }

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

}  // namespace

FileOpener SetFileOpener(FileOpener opener) {
  FileOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

LayoutsDialog::LayoutsDialog(ExecuteRequest request, const ElbowParams& params, ExecuteOutcome outcome,
                             const QString& folder, QWidget* parent)
    : QDialog(parent), request_(std::move(request)), params_(params), outcome_(std::move(outcome)) {
  setObjectName(QStringLiteral("LayoutsDialog"));
  setWindowTitle(Text(kLayoutsDialogCaption));
  setModal(true);
  setSizeGripEnabled(true);
  if (parent) setFont(parent->font());
  BuildControls();
  EditFolder->setText(QDir::toNativeSeparators(folder));

  QSize size(kStartWidth, kStartHeight);
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);  // frame and title bar
    size = size.boundedTo(room);
  }
  resize(size);
  OptionsChanged();
}

LayoutsDialog::~LayoutsDialog() { Preview->SetLayout(nullptr); }

// The dialog is built group by group, top left to bottom right; a new
// group of controls gets a builder of its own, called here in the place it
// takes on screen (the order of the layouts is the order of the Tab key).
void LayoutsDialog::BuildControls() {
  auto* left = new QVBoxLayout;
  left->addWidget(BuildOptionsGroup());
  left->addWidget(BuildMarkingGroup());
  AddSheetLabels(left);
  left->addStretch(1);
  auto* left_panel = new QWidget;
  left_panel->setLayout(left);
  left->setContentsMargins(0, 0, 0, 0);
  left_panel->setFixedWidth(kOptionsWidth);

  auto* top = new QHBoxLayout;
  top->addWidget(left_panel);
  top->addLayout(BuildPreviewColumn(), 1);

  LabelWritten = Named(new QLabel, "LabelWritten");
  LabelWritten->setWordWrap(true);
  LabelWritten->setTextFormat(Qt::PlainText);
  LabelWritten->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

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
  void Add(const char* caption, QWidget* field) {
    auto* label = new QLabel(Text(caption));
    label->setBuddy(field);
    grid_->addWidget(label, row_, 0);
    grid_->addWidget(field, row_++, 1);
  }
  void Span(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, 2); }
  void Span(QLayout* layout) { grid_->addLayout(layout, row_++, 0, 1, 2); }

 private:
  QGridLayout* grid_;
  int row_ = 0;
};

QGroupBox* LayoutsDialog::BuildOptionsGroup() {
  auto* options = new QGroupBox(Text("Параметры"));
  OptionRows rows(new QGridLayout(options));
  AddShapeRows(rows);
  AddPaperRows(rows);
  AddFolderRows(rows);
  return options;
}

void LayoutsDialog::AddShapeRows(OptionRows& rows) {
  SpinSegments = Named(new QSpinBox, "SpinSegments");
  SpinSegments->setRange(kMinSegments, kMaxSegments);
  SpinSegments->setValue(kDefaultSegments);
  ComboSeams = Named(new QComboBox, "ComboSeams");
  ComboSeams->addItem(Text("чередовать"), static_cast<int>(SeamPlacement::kAlternate));
  ComboSeams->addItem(Text("все внутри"), static_cast<int>(SeamPlacement::kInner));
  ComboSeams->addItem(Text("все снаружи"), static_cast<int>(SeamPlacement::kOuter));
  EditSeamAllowance = Named(new QLineEdit(QStringLiteral("0")), "EditSeamAllowance");
  LabelSeamAllowanceError = ErrorLabel("LabelSeamAllowanceError");
  EditJointAllowance = Named(new QLineEdit(QStringLiteral("0")), "EditJointAllowance");
  LabelJointAllowanceError = ErrorLabel("LabelJointAllowanceError");
  rows.Add("Число звеньев:", SpinSegments);
  rows.Add("Расположение швов:", ComboSeams);
  rows.Add("Припуск на продольный шов, мм:", EditSeamAllowance);
  rows.Span(LabelSeamAllowanceError);
  rows.Add("Припуск на стык, мм:", EditJointAllowance);
  rows.Span(LabelJointAllowanceError);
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
  return marking;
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
  auto* right = new QVBoxLayout;
  right->addWidget(Preview, 1);
  right->addLayout(view_row);
  return right;
}

QHBoxLayout* LayoutsDialog::BuildButtonRow() {
  ButtonSaveDxf = Named(new QPushButton(Text("Сохранить DXF")), "ButtonSaveDxf");
  ButtonSavePdf = Named(new QPushButton(Text("Сохранить PDF")), "ButtonSavePdf");
  ButtonSaveSvg = Named(new QPushButton(Text("Сохранить SVG")), "ButtonSaveSvg");
  ButtonSaveAll = Named(new QPushButton(Text("Сохранить всё")), "ButtonSaveAll");
  ButtonSaveAll->setToolTip(Text("Ctrl+S: DXF, PDF и SVG в выбранную папку"));
  ButtonOpenPdf = Named(new QPushButton(Text("Открыть PDF")), "ButtonOpenPdf");
  ButtonOpenPdf->setToolTip(Text("Записать PDF и открыть его для печати"));
  ButtonClose = Named(new QPushButton(Text("Закрыть")), "ButtonClose");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {ButtonSaveDxf, ButtonSavePdf, ButtonSaveSvg, ButtonSaveAll, ButtonOpenPdf})
    buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(ButtonClose);
  return buttons;
}

void LayoutsDialog::ConnectControls() {
  connect(SpinSegments, &QSpinBox::valueChanged, this, [this] { OptionsChanged(); });
  connect(ComboSeams, &QComboBox::currentIndexChanged, this, [this] { OptionsChanged(); });
  connect(EditSeamAllowance, &QLineEdit::textChanged, this, [this] { OptionsChanged(); });
  connect(EditJointAllowance, &QLineEdit::textChanged, this, [this] { OptionsChanged(); });
  connect(ComboPaper, &QComboBox::currentIndexChanged, this, [this] { PaperChanged(); });
  connect(ButtonChooseFolder, &QPushButton::clicked, this, [this] { ChooseFolder(); });
  connect(ButtonFit, &QPushButton::clicked, Preview, &LayoutPreview::FitToView);
  connect(ButtonSaveDxf, &QPushButton::clicked, this, [this] { SaveDxf(); });
  connect(ButtonSavePdf, &QPushButton::clicked, this, [this] { SavePdf(); });
  connect(ButtonSaveSvg, &QPushButton::clicked, this, [this] { SaveSvg(); });
  connect(ButtonSaveAll, &QPushButton::clicked, this, [this] { SaveAll(); });
  connect(ButtonOpenPdf, &QPushButton::clicked, this, [this] { OpenPdf(); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

void LayoutsDialog::AddShortcuts() {
  auto* save_all = new QShortcut(QKeySequence::Save, this);
  connect(save_all, &QShortcut::activated, this, [this] {
    if (ButtonSaveAll->isEnabled()) SaveAll();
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

QString LayoutsDialog::TargetPath(const char* extension) const {
  const std::string name = ExportFileName(request_.d, request_.rsr, request_.s, request_.beta, extension);
  const QString folder = QDir::fromNativeSeparators(EditFolder->text());
  return QDir::cleanPath(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath(Text(name)));
}

void LayoutsDialog::OptionsChanged() {
  ElbowShape shape;
  shape.segments = SpinSegments->value();
  shape.seams = static_cast<SeamPlacement>(ComboSeams->currentData().toInt());
  const OrRefusal<double> seam = ParseSeamAllowance(EditSeamAllowance->text().toStdString());
  const OrRefusal<double> joint = ParseJointAllowance(EditJointAllowance->text().toStdString());
  ShowError(LabelSeamAllowanceError, RefusalOf(seam));
  ShowError(LabelJointAllowanceError, RefusalOf(joint));

  // The preview lets go of the old layout before it is replaced.
  Preview->SetLayout(nullptr);
  input_.reset();
  std::optional<Refusal> layout_refusal;
  if (!RefusalOf(seam) && !RefusalOf(joint)) {
    shape.seam_allowance = std::get<double>(seam);
    shape.joint_allowance = std::get<double>(joint);
    OrRefusal<ExportInput> made = MakeExportInput(request_, params_, outcome_, shape);
    if (const Refusal* refused = RefusalOf(made)) {
      layout_refusal = *refused;
    } else {
      input_ = std::move(std::get<ExportInput>(made));
    }
  }
  ShowError(LabelLayoutRefusal, layout_refusal ? &*layout_refusal : nullptr);
  Preview->SetLayout(input_ ? &input_->layout : nullptr);
  ShowMarkingTable();
  if (input_) {
    LabelSheetSize->setText(Text("Размер раскроя: ") + Text(FixedText(input_->layout.width, 9, 1, '.')) +
                            Text(" × ") + Text(FixedText(input_->layout.height, 9, 1, '.')) + Text(" мм"));
  } else {
    LabelSheetSize->setText(Text("Размер раскроя: —"));
  }
  PaperChanged();
}

void LayoutsDialog::PaperChanged() {
  const Paper paper = ChosenPaper();
  const QString on_paper = Text("PDF на бумаге ") + Text(PaperSizeOf(paper).text) + Text(": ");
  plan_.reset();
  if (!input_) {
    LabelSheetCount->setText(on_paper + Text("—"));
  } else {
    TilePlan plan = PlanTiles(input_->layout, paper);
    if (const auto refused = PlanRefusal(plan)) {
      LabelSheetCount->setText(on_paper + DisplayText(refused->message));
    } else {
      LabelSheetCount->setText(on_paper + Text(SheetCountText(plan.page_count())));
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
  const bool type_ii = input_ && input_->layout.shape.segments > 2;
  for (int row = 0; row < kMarkingRows; ++row) {
    if (!input_) {
      set(row, 0, Text("—"));
      set(row, 1, Text("—"));
      continue;
    }
    const Development& dev = input_->results.dev;
    const double value = row == 0 ? dev.A : row == 1 ? dev.B : dev.h[static_cast<std::size_t>(row - 2)];
    set(row, 0, Figure(value));
    // The middle segments share the step and the width; their heights are
    // the same h, set off up and down from the centre line.
    set(row, 1, !type_ii ? Text("—") : row < 2 ? Figure(value) : Text("±") + Figure(value));
  }
}

void LayoutsDialog::UpdateButtons() {
  const bool ready = input_.has_value();
  const bool pdf = ready && plan_.has_value();
  ButtonSaveDxf->setEnabled(ready);
  ButtonSaveSvg->setEnabled(ready);
  ButtonSavePdf->setEnabled(pdf);
  ButtonOpenPdf->setEnabled(pdf);
  ButtonSaveAll->setEnabled(pdf);
}

std::vector<QString> LayoutsDialog::Save(const std::vector<Format>& formats) {
  std::vector<QString> written;
  if (!input_) return written;
  const bool wants_pdf = std::find(formats.begin(), formats.end(), Format::kPdf) != formats.end();
  if (wants_pdf && !plan_) return written;
  std::string failures;
  QStringList lines;
  {
    BusyCursor busy;
    for (Format format : formats) {
      const char* extension = format == Format::kDxf ? ".dxf" : format == Format::kPdf ? ".pdf" : ".svg";
      const QString path = TargetPath(extension);
      const std::string target = QFile::encodeName(path).toStdString();
      std::optional<FileWriteError> failure;
      switch (format) {
        case Format::kDxf:
          failure = WriteDxf(target, *input_);
          break;
        case Format::kPdf:
          failure = WritePdfWithModule(target, *input_, *plan_);
          break;
        case Format::kSvg:
          failure = WriteSvg(target, *input_);
          break;
      }
      if (failure) {
        if (!failures.empty()) failures += "\r";
        failures += FileWriteFailedMessage(*failure);
        lines << Text("Не записан: ") + QDir::toNativeSeparators(path);
      } else {
        written.push_back(path);
        lines << Text("Записан: ") + QDir::toNativeSeparators(path);
      }
    }
  }
  LabelWritten->setText(lines.join(QLatin1Char('\n')));
  if (!failures.empty()) ShowMessage(failures);
  return written;
}

void LayoutsDialog::SaveDxf() { Save({Format::kDxf}); }
void LayoutsDialog::SavePdf() { Save({Format::kPdf}); }
void LayoutsDialog::SaveSvg() { Save({Format::kSvg}); }
void LayoutsDialog::SaveAll() { Save({Format::kDxf, Format::kPdf, Format::kSvg}); }

void LayoutsDialog::OpenPdf() {
  const std::vector<QString> written = Save({Format::kPdf});
  if (written.empty()) return;
  const QString& path = written.front();
  const bool opened = Opener() ? Opener()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  if (!opened) {
    ShowMessage((Text("Не удалось открыть файл ") + QDir::toNativeSeparators(path) +
                 Text(":\rнет программы для просмотра PDF"))
                    .toStdString());
  }
}

void LayoutsDialog::ChooseFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(this, Text("Папка для файлов раскроя"),
                                                           QDir::fromNativeSeparators(EditFolder->text()));
  if (!chosen.isEmpty()) EditFolder->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace otvod4::app
