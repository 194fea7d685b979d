#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/auto_select_edit.h"
#include "app/drawing_picture.h"
#include "app/field_keys.h"
#include "app/help_window.h"
#include "app/layouts_dialog.h"
#include "app/platform_dialogs.h"
#include "app/report_label.h"
#include "app/wheel_guard.h"
#include "calc/execute.h"
#include "common/decimal_separator.h"
#include "script/development_script.h"

// The compiled-in drawings and icons live in a static library, so the
// resource registration is pulled in by name.
static void InitWindowResources() { Q_INIT_RESOURCE(otvod4); }

namespace otvod4::app {

// Wrapped by hand so that no line is wrapped again by the message box,
// which breaks lines longer than about half the screen's width.
const char* const kAboutText = "otvod4 " OTVOD4_VERSION
                               "\r"
                               "\"Отвод цилиндрический 4-х звенный\"\r"
                               "Развертки концевых и средних звеньев отвода,\r"
                               "площади и вес заготовок, файл 2D развертки.\r"
                               "Разработчики: команда проекта otvod4.\r"
                               "Замечания и предложения: страница проекта.\r"
                               "Программа распространяется по лицензии MIT:\r"
                               "ее можно свободно использовать, изменять\r"
                               "и передавать другим вместе с текстом лицензии.\r"
                               "Программа предоставляется \"как есть\", без\r"
                               "гарантий; разработчики не отвечают за ущерб.\r"
                               "Перед раскроем металла проверьте размеры.";

namespace {

// The window is laid out for a frame 753 x 587 with a 4-pixel border and a
// 30-pixel title bar; the controls reach x 741 and y 549.
constexpr int kLeft = 187;
constexpr int kTop = 115;
constexpr int kClientWidth = 753 - 2 * 4;
constexpr int kClientHeight = 587 - 4 - 30;
constexpr int kContentWidth = 741;
constexpr int kContentHeight = 549;
constexpr int kWindowFontPixels = 13;
// A report shrunk to fit its area stops here; at this size every line of
// the widest report fits the width unwrapped, so it is never reached.
constexpr int kSmallestReportPixels = 8;

// The face of the window font "MS Sans Serif": that face where it is
// installed, else the first of its stand-ins that is.  The labels were
// sized for a narrow face with Cyrillic, and the stand-ins come in that
// order: Liberation Sans and Arimo share its widths, Nimbus Sans is as
// wide but sets its lines further apart.  Failing all, fontconfig's own
// sans face.  The face is looked up once by its own name, which spares
// every font of the window fontconfig's fallback search for a family that
// is not there.
const QString& WindowFontFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* name :
         {"MS Sans Serif", "Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans Condensed"}) {
      const QString face = QString::fromLatin1(name);
      if (installed.contains(face)) return face;
    }
    return QString();
  }();
  return family;
}

QFont SansFont(int pixels, bool bold = false) {
  QFont font(WindowFontFamily());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The window's icon at the sizes rendered from the drawing in the build.
// They are read as PNG, with no guessing of the format: a guess asks every
// installed image plugin (SVG among them) to look at the file first, and
// loading them cost the window's start more than the rest of its icon.
QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

QIcon WindowIcon() {
  QIcon icon;
  for (const char* name : {":/icons/otvod4-16.png", ":/icons/otvod4-32.png"})
    icon.addPixmap(ReadPng(QString::fromLatin1(name)));
  return icon;
}

// The Fusion style draws a group box's frame from a PNG of Qt's own, which
// it loads by file name, with the format guessed: that guess loads every
// installed image plugin (SVG, JPEG, GIF, ICO) at the window's first paint.
// The same picture read as PNG is put where QPixmap::load looks first, its
// pixmap cache, under the key it would file it under itself; should a Qt
// file it otherwise, the style loads it as before and draws the same.
void PreloadGroupBoxFrame() {
  const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
  const QFileInfo info(path);
  if (!info.exists()) return;
  // Each number as its hex digits, the lowest first, all of its width.
  const auto hex = [](quint64 value, int bytes) {
    QString digits;
    for (int i = 0; i < 2 * bytes; ++i, value >>= 4) digits += QString::number(value & 0xf, 16);
    return digits;
  };
  // The file's time, its size and the pixmap type (0, a plain pixmap).
  const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                      hex(static_cast<uint>(info.lastModified().toSecsSinceEpoch()), 4) +
                      hex(static_cast<quint64>(info.size()), 8) + hex(0, 4);
  // A picture that did not read is left to the style, never a blank frame.
  if (const QPixmap frame = ReadPng(path); !frame.isNull()) QPixmapCache::insert(key, frame);
}

// A line edit lays out its text once in its constructor, before it takes
// its own font, in the application's default face, which Qt then loads
// (opens its file, looks up its rendering settings) for that layout alone:
// the window shows no text in that face.  While the window builds its
// controls the default is the window's own face, which the first paint
// needs anyway; the default is put back before the window is shown, and
// every control of the window has its font from the window itself.
class WindowFontAsDefault {
 public:
  explicit WindowFontAsDefault(const QFont& font) : saved_(QApplication::font()) {
    QApplication::setFont(font);
  }
  ~WindowFontAsDefault() { QApplication::setFont(saved_); }
  WindowFontAsDefault(const WindowFontAsDefault&) = delete;
  WindowFontAsDefault& operator=(const WindowFontAsDefault&) = delete;

 private:
  QFont saved_;
};

template <class Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(left, top, width, height);
  return control;
}

template <class Label = QLabel>
Label* MakeLabel(QWidget* parent, const char* name, QRect box, const QString& text, bool word_wrap) {
  auto* label = Place(new Label(parent), name, box.x(), box.y(), box.width(), box.height());
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(word_wrap);
  label->setAutoFillBackground(true);  // opaque: the window colour under the text
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect box, const char* text) {
  auto* edit = Place(new AutoSelectEdit(parent), name, box.x(), box.y(), box.width(), box.height());
  edit->setFont(SansFont(16, true));
  edit->setText(Text(text));
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect box, const char* caption) {
  auto* button =
      Place(new QPushButton(Text(caption), parent), name, box.x(), box.y(), box.width(), box.height());
  // Enter on a focused button clicks it, as Space does; there is no
  // default button that Enter would press from elsewhere.
  button->setAutoDefault(true);
  button->setDefault(false);
  return button;
}

bool IsField(const TForm1& form, const QObject* object) {
  return object == form.EditD || object == form.EditRsr || object == form.EditS || object == form.EditBeta;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), decimal_separator_(SystemDecimalSeparator()) {
  InitWindowResources();
  const WindowFontAsDefault window_font(SansFont(kWindowFontPixels));
  GuardWheel();
  SetWindowLook();
  BuildScrollArea();
  BuildControls(content_);
  SetTabOrder();
  ConnectHandlers();
  resize(kClientWidth, kClientHeight);
  move(kLeft, kTop);
  EditD->setFocus(Qt::OtherFocusReason);
  EditD->selectAll();
}

// Name, caption, icon, the colour of the window's face and its font.
void TForm1::SetWindowLook() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Text(kWindowCaption));
  // Not the drawing itself: that would load Qt's SVG support at start for
  // a 32-pixel picture the build has already rendered.
  setWindowIcon(WindowIcon());
  PreloadGroupBoxFrame();
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setFont(SansFont(kWindowFontPixels));
}

void TForm1::BuildScrollArea() {
  // Scroll bars appear when the window is smaller than its content; the
  // content never grows, so the controls keep their places when it is larger.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_area_ = new QScrollArea(this);
  scroll_area_->setFrameShape(QFrame::NoFrame);
  scroll_area_->setFocusPolicy(Qt::NoFocus);
  scroll_area_->setWidgetResizable(false);
  scroll_area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(scroll_area_);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("Content"));
  content_->setFixedSize(kContentWidth, kContentHeight);
  scroll_area_->setWidget(content_);
}

void TForm1::BuildControls(QWidget* w) {
  // In creation order: the pictures and labels overlap, a later one over an
  // earlier one; the fields, buttons and the group are raised above them all.
  ImagePerexod =
      Place(new DrawingPicture(kElbowDrawing, {true, true, true}, w), "ImagePerexod", -108, -4, 501, 361);
  LabelVvod = MakeLabel(w, "LabelVvod", {63, 4, 234, 35},
                        Text("Введите размеры отвода в мм (десятичный разделитель ТОЧКА) :"), true);
  ImageRazv1 = Place(new DrawingPicture(kEndDevelopmentsDrawing, {true, true, false}, w), "ImageRazv1", 312,
                     28, 353, 209);
  LabelSpravka = MakeLabel<ReportLabel>(w, "LabelSpravka", {8, 416, 733, 133}, QString(), true);
  LabelZZZ = MakeLabel(w, "LabelZZZ", {343, 4, 202, 33}, Text(kCreditText), true);
  LabelZZZ->setFont(SansFont(11));
  LabelZZZ->setVisible(false);
  LabelGradus = MakeLabel(w, "LabelGradus", {248, 52, 65, 20}, Text("градусов"), false);
  ImageRazv2 = Place(new DrawingPicture(kMiddleDevelopmentsDrawing, {true, false, true}, w), "ImageRazv2",
                     276, 220, 445, 213);
  EditD = MakeEdit(w, "EditD", {9, 216, 65, 24}, "200");
  EditRsr = MakeEdit(w, "EditRsr", {176, 263, 65, 24}, "300");
  EditS = MakeEdit(w, "EditS", {260, 160, 50, 24}, "0.5");
  ButtonAboutProgram = MakeButton(w, "ButtonAboutProgram", {600, 8, 141, 25}, "О программе");
  EditBeta = MakeEdit(w, "EditBeta", {180, 45, 65, 24}, "60");
  GrBoxZadacha = Place(new QGroupBox(Text("Выберите задачу:"), w), "GrBoxZadacha", 0, 304, 273, 73);
  RButRazv = Place(new QRadioButton(Text("расчет развертки"), GrBoxZadacha), "RButRazv", 8, 24, 149, 17);
  RButRazvScr = Place(new QRadioButton(Text("расчет и файл 2D развертки"), GrBoxZadacha), "RButRazvScr", 8,
                      48, 209, 17);
  RButRazv->setChecked(true);
  ButtonRaschetRazv = MakeButton(w, "ButtonRaschetRazv", {0, 380, 273, 33}, kExecuteCaption);
  // The strip under the about button that no drawing uses.
  ButtonRaskroy = MakeButton(w, "ButtonRaskroy", {600, 40, 141, 25}, kLayoutsCaption);
  ButtonRaskroy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  // Beside the about button, over the empty top of the drawings; reached by
  // F1 from the keyboard, so the fields' Tab order stays as it was.
  ButtonSpravka = MakeButton(w, "ButtonSpravka", {452, 8, 141, 25}, "Справка");
  ButtonSpravka->setFocusPolicy(Qt::NoFocus);
  ButtonSpravka->setToolTip(Text("F1: руководство пользователя"));
  AddHelpKey(this);
  for (QWidget* control :
       std::initializer_list<QWidget*>{EditD, EditRsr, EditS, ButtonAboutProgram, EditBeta, GrBoxZadacha,
                                       ButtonRaschetRazv, ButtonRaskroy, ButtonSpravka})
    control->raise();
}

void TForm1::SetTabOrder() {
  setTabOrder(EditD, EditRsr);
  setTabOrder(EditRsr, EditS);
  setTabOrder(EditS, EditBeta);
  setTabOrder(EditBeta, ButtonRaschetRazv);
  setTabOrder(ButtonRaschetRazv, ButtonRaskroy);
  setTabOrder(ButtonRaskroy, ButtonAboutProgram);
  setTabOrder(ButtonAboutProgram, RButRazv);
  setTabOrder(RButRazv, RButRazvScr);
}

void TForm1::ConnectHandlers() {
  for (QLineEdit* field : {EditD, EditRsr, EditS, EditBeta}) {
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this] { RunHandler([this] { EditDChange(); }); });
  }
  connect(ButtonRaschetRazv, &QPushButton::clicked, this,
          [this] { RunHandler([this] { ButtonRaschetRazvClick(); }); });
  connect(ButtonAboutProgram, &QPushButton::clicked, this,
          [this] { RunHandler([this] { ButtonAboutProgramClick(); }); });
  connect(ButtonSpravka, &QPushButton::clicked, this, [this] { ShowHelp(this); });
  connect(ButtonRaskroy, &QPushButton::clicked, this,
          [this] { RunHandler([this] { ButtonRaskroyClick(); }); });
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !activated_) {
    // Only the first activation reads the settings: closing a message box or
    // coming back from another program activates the window again.  The
    // step runs once the activation itself is done, so that its message box
    // opens over a window that is fully shown.
    activated_ = true;
    QMetaObject::invokeMethod(
        this, [this] { RunHandler([this] { FormActivate(); }); }, Qt::QueuedConnection);
  }
  return QWidget::event(event);
}

QString TForm1::FilterTyped(QObject* field, const QString& typed) {
  QString passed;
  for (QChar key : typed) {
    RunHandler([&] { EditSKeyPress(field, key); });
    if (!key.isNull()) passed += key;
  }
  return passed;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // On X11 a line edit takes Ctrl+E for "end of line"; in the four fields
  // it presses the layouts button instead, as everywhere in the window.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->keyCombination() == ButtonRaskroy->shortcut()[0])
    return true;
  if (!IsField(*this, watched)) return QWidget::eventFilter(watched, event);
  if (FilterFieldEvent(static_cast<QLineEdit*>(watched), event,
                       [&](const QString& typed) { return FilterTyped(watched, typed); }))
    return true;
  return QWidget::eventFilter(watched, event);
}

void TForm1::FormActivate() {
  const SettingsLoad settings = LoadSettingsFile(kSettingsFileName);
  if (settings.status == SettingsStatus::kMissing) {
    // Without the snap mode to restore no script can be finished, so the
    // calculation stays off for the whole run.
    ButtonRaschetRazv->setEnabled(false);
    ShowMessage(kSettingsMissingMessage);
    throw SilentAbort{};
  }
  saved_osmode_ = settings.osmode;
  decimal_separator_ = '.';
}

void TForm1::EditSKeyPress(QObject*, QChar& key) { key = FieldKey(key); }

QStringList TForm1::FieldTexts() const {
  return {EditD->text(), EditRsr->text(), EditS->text(), EditBeta->text()};
}

void TForm1::EditDChange() {
  ButtonRaschetRazv->setText(Text(kExecuteCaption));
  MarkReport();
}

void TForm1::MarkReport() {
  auto* report = static_cast<ReportLabel*>(LabelSpravka);
  const bool stale = !report_fields_.isEmpty() && FieldTexts() != report_fields_;
  if (stale == report->IsStale()) return;
  report->SetStale(!stale
                       ? QString()
                       : Text("Отчет для D = ") + report_fields_[0] + Text(", Rsr = ") + report_fields_[1] +
                             Text(", S = ") + report_fields_[2] + Text(", Beta = ") + report_fields_[3] +
                             Text("; размеры изменены: нажмите «") + Text(kExecuteCaption) + Text("»"));
  FitReport();
}

void TForm1::ButtonAboutProgramClick() { ShowMessage(kAboutText); }

void TForm1::Refuse(QLineEdit* field, std::string_view message) {
  ShowMessage(message);
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  throw SilentAbort{};
}

void TForm1::RefuseThickness(std::string_view message) { Refuse(EditS, message); }
void TForm1::RefuseAngle(std::string_view message) { Refuse(EditBeta, message); }
void TForm1::RefuseDiameter(std::string_view message) { Refuse(EditD, message); }
void TForm1::RefuseRadius(std::string_view message) { Refuse(EditRsr, message); }

void TForm1::ShowRefusal(const ExecuteOutcome& outcome) {
  switch (outcome.focus) {
    case InputField::kS:
      RefuseThickness(outcome.message);
    case InputField::kBeta:
      RefuseAngle(outcome.message);
    case InputField::kD:
      RefuseDiameter(outcome.message);
    case InputField::kRsr:
      RefuseRadius(outcome.message);
  }
  throw SilentAbort{};
}

void TForm1::TakeOutcome(const ExecuteOutcome& outcome) {
  switch (outcome.kind) {
    case ExecuteOutcome::Kind::kReport:
      return;
    case ExecuteOutcome::Kind::kRefused:
      ShowRefusal(outcome);
    case ExecuteOutcome::Kind::kError:
      throw HandlerError(outcome.message);
  }
}

ExecuteRequest TForm1::FieldsRequest(Task task) const {
  return RequestForFields(EditD->text().toStdString(), EditRsr->text().toStdString(),
                          EditS->text().toStdString(), EditBeta->text().toStdString(), task);
}

void TForm1::ButtonRaschetRazvClick() {
  ExecuteRequest request =
      FieldsRequest(RButRazvScr->isChecked() ? Task::kCalculationAndScript : Task::kCalculation);
  request.saved_osmode = saved_osmode_;
  request.separator = decimal_separator_;
  const ExecuteOutcome outcome = Execute(request, params_);

  // The credit line appears and the command still gives its report: a real
  // elbow may have dimensions that hit the trigger sum.
  if (outcome.credit_revealed) LabelZZZ->setVisible(true);
  TakeOutcome(outcome);
  ShowReport(outcome.report);
  report_fields_ = FieldTexts();
  MarkReport();
  if (request.task == Task::kCalculationAndScript)
    WriteDevelopmentScript(outcome.script_name, outcome.script_text);
}

void TForm1::ShowReport(std::string_view report) {
  LabelSpravka->setText(DisplayText(report));
  FitReport();
}

void TForm1::FitReport() {
  // A stale report leaves the area's last line to its note.
  const auto* label = static_cast<ReportLabel*>(LabelSpravka);
  const int room = label->height() - (label->IsStale() ? label->StaleNote()->height() : 0);
  LabelSpravka->setFont(SansFont(kWindowFontPixels));
  for (int pixels = kWindowFontPixels - 1;
       pixels >= kSmallestReportPixels && LabelSpravka->heightForWidth(LabelSpravka->width()) > room;
       --pixels)
    LabelSpravka->setFont(SansFont(pixels));
}

void TForm1::WriteDevelopmentScript(const std::string& name, const std::string& text) {
  ButtonRaschetRazv->setText(QString::fromUtf8(name));
  if (const auto failure = SaveScriptFile(name, text)) {
    // The name on the button says the file is there; when it is not, the
    // button goes back to its command and the user is told why.
    ButtonRaschetRazv->setText(Text(kExecuteCaption));
    ShowWriteFailures({*failure});
  }
}

void TForm1::ButtonRaskroyClick() {
  ExecuteRequest request = FieldsRequest(Task::kCalculation);
  // The fields are typed with the point, as the caption above them says;
  // without the settings file the separator would still be the system's.
  request.separator = '.';
  const ExecuteOutcome outcome = Execute(request, params_);
  TakeOutcome(outcome);
  LayoutsDialog dialog(request, params_, outcome, QDir::currentPath(), this);
  dialog.exec();
}

}  // namespace otvod4::app
