/*
 * Keeps the printer calibration, two measured lengths, in OptionsStore under
 * kCalibrationSettingKey as text, and offers a dialog to edit it. The constructor fills the fields
 * from KeptCalibration. OK calls accept, which runs Typed to parse both fields with
 * ParseMeasuredLength. A refusal puts its message under the fields, grows the dialog to fit and
 * leaves it open; a success stores the pair with KeepCalibration and closes. The reset button only
 * rewrites both fields to 100, so nothing is stored until OK, and Cancel leaves the kept value as
 * it was.
 */
#include "app/calibration_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/options_store.h"
#include "app/platform_dialogs.h"
#include "common/figure_text.h"

namespace otvod4::app {
namespace {

// Every caption in this file goes through here, so the Cyrillic literals are read as UTF-8.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The measured length as the fields show it: "98.6", "100".
QString LengthText(double mm) { return QString::fromStdString(ShortFigureText(mm)); }

}  // namespace

QString CalibrationSetting(const Calibration& calibration) {
  // In a form --calibration reads too, "98.6x100.4".
  return QString::fromStdString(KeptCalibrationText(calibration));
}

// A kept text that does not parse gives the default Calibration{}, and the refusal's message is
// dropped.
Calibration CalibrationOfSetting(const QString& kept) {
  const OrRefusal<Calibration> parsed = ParseKeptCalibration(kept.toStdString());
  if (RefusalOf(parsed)) return {};
  return std::get<Calibration>(parsed);
}

Calibration KeptCalibration() {
  // A new OptionsStore is made for each read, as it is for each write in KeepCalibration.
  return CalibrationOfSetting(OptionsStore().value(QLatin1String(kCalibrationSettingKey)).toString());
}

void KeepCalibration(const Calibration& calibration) {
  OptionsStore().setValue(QLatin1String(kCalibrationSettingKey), CalibrationSetting(calibration));
}

OrRefusal<double> ParseMeasuredLength(const QString& text) {
  // Leading and trailing whitespace is removed before the shared parser sees the text.
  return otvod4::ParseCalibrationLength(text.trimmed().toStdString());
}

CalibrationDialog::CalibrationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CalibrationDialog"));
  setWindowTitle(Text(kCalibrationDialogCaption));
  // Widgets created here without a parent get the dialog as parent once root is installed on it.
  auto* explanation = new QLabel(
      Text("Напечатайте PDF в масштабе 100 %, измерьте на листе синие контрольные отрезки (по 100 мм) "
           "и введите их длину: шаблон будет печататься крупнее или мельче на столько, чтобы принтер "
           "дал истинный размер."));
  explanation->setWordWrap(true);
  EditHorizontal = new QLineEdit;
  EditHorizontal->setObjectName(QStringLiteral("EditHorizontal"));
  EditVertical = new QLineEdit;
  EditVertical->setObjectName(QStringLiteral("EditVertical"));
  LabelError = new QLabel;
  LabelError->setObjectName(QStringLiteral("LabelError"));
  LabelError->setWordWrap(true);
  LabelError->setTextFormat(Qt::PlainText);
  // Only the error label's own palette is changed, to dark red text, so the other widgets keep
  // their colours.
  QPalette red = LabelError->palette();
  red.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  LabelError->setPalette(red);
  // The label stays hidden until accept refuses a field.
  LabelError->hide();

  auto* fields = new QFormLayout;
  fields->addRow(Text("Отрезок по горизонтали (вверху листа), мм:"), EditHorizontal);
  fields->addRow(Text("Отрезок по вертикали (слева), мм:"), EditVertical);

  auto* buttons = new QDialogButtonBox;
  ButtonOk = buttons->addButton(Text("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonCancel = buttons->addButton(Text("Отмена"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // ResetRole has no signal of its own on the button box, so the button is connected directly
  // below.
  ButtonReset = buttons->addButton(Text("Без калибровки"), QDialogButtonBox::ResetRole);
  ButtonReset->setObjectName(QStringLiteral("ButtonReset"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CalibrationDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CalibrationDialog::reject);
  // Only the fields change here: the kept value is written by accept, so Cancel after reset keeps
  // the old calibration.
  connect(ButtonReset, &QPushButton::clicked, this, [this] {
    EditHorizontal->setText(QStringLiteral("100"));
    EditVertical->setText(QStringLiteral("100"));
  });

  auto* root = new QVBoxLayout(this);
  root->addWidget(explanation);
  root->addLayout(fields);
  root->addWidget(LabelError);
  root->addWidget(buttons);

  const Calibration kept = KeptCalibration();
  // Shown in short form, e.g. 98.6 or 100.
  EditHorizontal->setText(LengthText(kept.x));
  EditVertical->setText(LengthText(kept.y));
  // Taking the parent's font keeps the dialog's text the same size as the main window's.
  if (parent) setFont(parent->font());
}

void CalibrationDialog::FitWrappedLines() {
  // A window's layout does not grow it for the lines a word-wrapped label
  // needs at its width: it would squeeze the instruction and the error line
  // under each other.  The dialog grows to the height they need.
  layout()->activate();
  // activate first, so the total height uses the current texts, including the error message that
  // was just set.
  const int needed = layout()->totalHeightForWidth(width());
  // The dialog is only ever grown here, never shrunk.
  if (needed > height()) resize(width(), needed);
}

OrRefusal<Calibration> CalibrationDialog::Typed() const {
  // The horizontal field is checked first; if both fields are bad, only its message is shown.
  const OrRefusal<double> x = ParseMeasuredLength(EditHorizontal->text());
  if (const Refusal* refused = RefusalOf(x)) return *refused;
  const OrRefusal<double> y = ParseMeasuredLength(EditVertical->text());
  if (const Refusal* refused = RefusalOf(y)) return *refused;
  return Calibration{std::get<double>(x), std::get<double>(y)};
}

void CalibrationDialog::accept() {
  const OrRefusal<Calibration> typed = Typed();
  if (const Refusal* refused = RefusalOf(typed)) {
    LabelError->setText(DisplayText(refused->message));
    LabelError->show();
    // Called after show, so the height needed includes the error label.
    FitWrappedLines();
    return;
  }
  // Hides a message left from an earlier refused attempt.
  LabelError->hide();
  KeepCalibration(std::get<Calibration>(typed));
  QDialog::accept();
}

}  // namespace otvod4::app
