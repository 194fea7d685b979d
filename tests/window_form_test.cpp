// The main window driven the way a user drives it: keys and mouse on the
// real controls, the settings file in the working directory, the script
// written next to it.  Message boxes go to a recording sink, so no test can
// wait on a modal loop; the test of the boxes themselves closes each one by
// its key, with a watchdog behind it.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <variant>
#include <vector>

#include "app/main_window.h"
#include "app/platform_dialogs.h"
#include "app/svg_picture.h"
#include "calc/execute.h"
#include "calc/input_rules.h"
#include "common/decimal_separator.h"
#include "common/settings_file.h"
#include "requests.h"

using namespace otvod4;
using namespace otvod4::app;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

ExecuteOutcome CoreOutcome(const char* d, const char* rsr, const char* s, const char* beta, Task task,
                           const char* osmode = "4133") {
  return Execute(otvod4::testing::Request(d, rsr, s, beta, task, osmode));
}

void SetFields(TForm1& form, const char* d, const char* rsr, const char* s, const char* beta) {
  form.EditD->setText(U(d));
  form.EditRsr->setText(U(rsr));
  form.EditS->setText(U(s));
  form.EditBeta->setText(U(beta));
}

QString ControlText(const QWidget* control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("(none)");
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    start_dir_ = QDir::currentPath();
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
  }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
    WriteFile(QStringLiteral("Kav_ini.txt"), "4133\r\n");
    shown_.clear();
  }
  void cleanup() {
    QDir::setCurrent(start_dir_);
    dir_.reset();
    SetDecimalSeparator('.');
  }

  void startState();
  void drawingAreas();
  void resizingKeepsPlacesAndScrolls();
  void keyFilter();
  void tabOrderAndButtonKeys();
  void refusedValue();
  void errorBoxLeavesWindowUsable();
  void executeFillsReport();
  void secondTaskWritesScript();
  void scriptThatCannotBeWritten();
  void creditLabel();
  void settingsMissing();
  void settingsFileBytes();
  void aboutBox();
  void messageBoxes();
  void applicationTitle();

 private:
  // Shows a window and lets its first activation read the settings.
  std::unique_ptr<TForm1> Open() {
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    QCoreApplication::processEvents();
    return form;
  }
  std::vector<ShownMessage> Plain() const { return Of(ShownMessage::Kind::kPlain); }
  std::vector<ShownMessage> Errors() const { return Of(ShownMessage::Kind::kError); }
  std::vector<ShownMessage> Of(ShownMessage::Kind kind) const {
    std::vector<ShownMessage> out;
    for (const ShownMessage& m : shown_)
      if (m.kind == kind) out.push_back(m);
    return out;
  }

  QString start_dir_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<ShownMessage> shown_;
};

void WindowTest::startState() {
  auto form = Open();
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), U("Отвод цилиндрический 4-х звенный"));
  QCOMPARE(form->pos(), QPoint(187, 115));
  QVERIFY(form->windowIcon().availableSizes().contains(QSize(16, 16)));
  QVERIFY(form->windowIcon().availableSizes().contains(QSize(32, 32)));

  enum Kind { kPicture, kLabel, kEdit, kButton, kGroup, kRadio };
  struct Row {
    const char* name;
    Kind kind;
    QRect box;
    const char* text;
    int font_pixels;
    bool bold;
  };
  const Row rows[] = {
      {"ImagePerexod", kPicture, {-108, -4, 501, 361}, "", 0, false},
      {"LabelVvod",
       kLabel,
       {63, 4, 234, 35},
       "Введите размеры отвода в мм (десятичный разделитель ТОЧКА) :",
       13,
       false},
      {"ImageRazv1", kPicture, {312, 28, 353, 209}, "", 0, false},
      {"LabelSpravka", kLabel, {8, 416, 733, 133}, "", 13, false},
      {"LabelZZZ", kLabel, {343, 4, 202, 33}, kCreditText, 11, false},
      {"LabelGradus", kLabel, {248, 52, 65, 20}, "градусов", 13, false},
      {"ImageRazv2", kPicture, {276, 220, 445, 213}, "", 0, false},
      {"EditD", kEdit, {9, 216, 65, 24}, "200", 16, true},
      {"EditRsr", kEdit, {176, 263, 65, 24}, "300", 16, true},
      {"EditS", kEdit, {260, 160, 50, 24}, "0.5", 16, true},
      {"ButtonAboutProgram", kButton, {600, 8, 141, 25}, "О программе", 13, false},
      {"EditBeta", kEdit, {180, 45, 65, 24}, "60", 16, true},
      {"GrBoxZadacha", kGroup, {0, 304, 273, 73}, "Выберите задачу:", 13, false},
      {"RButRazv", kRadio, {8, 24, 149, 17}, "расчет развертки", 13, false},
      {"RButRazvScr", kRadio, {8, 48, 209, 17}, "расчет и файл 2D развертки", 13, false},
      {"ButtonRaschetRazv", kButton, {0, 380, 273, 33}, "Выполнить!", 13, false},
  };
  for (const Row& row : rows) {
    const QString name = QString::fromLatin1(row.name);
    const QWidget* control = form->findChild<QWidget*>(name);
    QVERIFY2(control, row.name);
    const bool kind_ok = row.kind == kPicture  ? dynamic_cast<const SvgPicture*>(control) != nullptr
                         : row.kind == kLabel  ? control->inherits("QLabel")
                         : row.kind == kEdit   ? control->inherits("QLineEdit")
                         : row.kind == kButton ? control->inherits("QPushButton")
                         : row.kind == kGroup  ? control->inherits("QGroupBox")
                                               : control->inherits("QRadioButton");
    QVERIFY2(kind_ok, row.name);
    QCOMPARE(control->geometry(), row.box);
    QCOMPARE(ControlText(control), U(row.text));
    if (row.font_pixels) {
      QCOMPARE(control->font().pixelSize(), row.font_pixels);
      QCOMPARE(control->font().bold(), row.bold);
    }
  }
  QCOMPARE(form->RButRazv->parentWidget(), form->GrBoxZadacha);
  QVERIFY(form->RButRazv->isChecked());
  QVERIFY(!form->RButRazvScr->isChecked());
  QVERIFY(!form->LabelZZZ->isVisible());
  QVERIFY(form->ButtonRaschetRazv->isEnabled());
  QVERIFY(!form->ButtonRaschetRazv->isDefault() && !form->ButtonAboutProgram->isDefault());
  QCOMPARE(FocusName(), QStringLiteral("EditD"));
  QCOMPARE(form->EditD->selectedText(), QStringLiteral("200"));
  QVERIFY(shown_.empty());
}

void WindowTest::drawingAreas() {
  auto form = Open();
  QVERIFY(form);
  // Each box places its drawing by its own switches; these are the areas
  // the window was designed with, in the window's coordinates.
  const struct {
    SvgPicture* picture;
    QRect area;
  } rows[] = {
      {form->ImagePerexod, {-108, 27, 501, 298}},  // proportional, centred in height
      {form->ImageRazv1, {312, 28, 350, 209}},     // proportional, top-left, the height limits it
      {form->ImageRazv2, {276, 220, 445, 213}},    // fills its box, stretched in width
  };
  for (const auto& row : rows) {
    QVERIFY2(row.picture->IsValid(), qPrintable(row.picture->objectName()));
    QCOMPARE(row.picture->DrawingArea().translated(row.picture->pos()), row.area);
  }
  // The other shapes of the rule.
  QCOMPARE(PlacePicture({300, 600}, {100, 100}, {true, true, false}), QRect(0, 0, 50, 100));
  QCOMPARE(PlacePicture({300, 600}, {100, 150}, {true, true, true}), QRect(12, 0, 75, 150));
  QCOMPARE(PlacePicture({200, 100}, {101, 100}, {false, false, true}), QRect(-50, 0, 200, 100));
}

void WindowTest::resizingKeepsPlacesAndScrolls() {
  auto form = Open();
  QVERIFY(form);
  auto* scroll = form->findChild<QScrollArea*>();
  QVERIFY(scroll);
  const QPoint edit_at = form->EditD->mapTo(form.get(), QPoint(0, 0));
  const QPoint report_at = form->LabelSpravka->mapTo(form.get(), QPoint(0, 0));

  form->resize(1200, 900);
  QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible());
  QCOMPARE(form->EditD->mapTo(form.get(), QPoint(0, 0)), edit_at);
  QCOMPARE(form->LabelSpravka->mapTo(form.get(), QPoint(0, 0)), report_at);
  QCOMPARE(form->LabelSpravka->size(), QSize(733, 133));

  form->resize(400, 300);
  QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible() && scroll->verticalScrollBar()->isVisible());
  QCOMPARE(form->EditD->size(), QSize(65, 24));
}

void WindowTest::keyFilter() {
  auto form = Open();
  QVERIFY(form);
  QApplication::clipboard()->setText(QStringLiteral(" 12,5 "));
  using Key = std::variant<char, Qt::Key, QKeyCombination>;
  const struct {
    const char* what;
    const char* start;
    std::vector<Key> keys;
    const char* text;
  } cases[] = {
      {"letters", "", {'a', 'E', 'z'}, ""},
      {"comma, minus, plus, blank", "5", {',', '-', '+', ' '}, "5"},
      {"digits and the point", "", {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.'}, "0123456789."},
      {"backspace", "123", {Qt::Key_Backspace}, "12"},
      {"delete and arrows", "123", {Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Left, '7'}, "273"},
      {"enter and esc", "60", {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}, "60"},
      {"paste is not filtered", "", {Qt::ControlModifier | Qt::Key_V}, " 12,5 "},
  };
  for (const auto& c : cases) {
    for (QLineEdit* field : {form->EditD, form->EditBeta}) {
      field->setText(U(c.start));
      field->setFocus(Qt::MouseFocusReason);
      field->setCursorPosition(field->text().size());
      for (const Key& key : c.keys) {
        if (auto* typed = std::get_if<char>(&key)) QTest::keyClick(field, *typed);
        if (auto* named = std::get_if<Qt::Key>(&key)) QTest::keyClick(field, *named);
        if (auto* combo = std::get_if<QKeyCombination>(&key))
          QTest::keyClick(field, combo->key(), combo->keyboardModifiers());
      }
      QVERIFY2(field->text() == U(c.text), c.what);
    }
  }
  // Enter and Esc in a field neither run the command nor show anything.
  QVERIFY(form->LabelSpravka->text().isEmpty());
  QVERIFY(shown_.empty());
}

void WindowTest::tabOrderAndButtonKeys() {
  auto form = Open();
  QVERIFY(form);
  QStringList visited;
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusName();
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
      QVERIFY2(edit->selectedText() == edit->text(), qPrintable(edit->objectName()));
  }
  QCOMPARE(visited, QStringList({"EditRsr", "EditS", "EditBeta", "ButtonRaschetRazv", "ButtonRaskroy",
                                 "ButtonAboutProgram", "RButRazv", "EditD"}));

  // The arrow keys move the choice inside the group.
  form->RButRazv->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->RButRazv, Qt::Key_Down);
  QVERIFY(form->RButRazvScr->isChecked());
  QTest::keyClick(form->RButRazvScr, Qt::Key_Up);
  QVERIFY(form->RButRazv->isChecked());

  // Enter and Space on the focused execute button press it.
  form->ButtonRaschetRazv->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->ButtonRaschetRazv, Qt::Key_Return);
  QVERIFY(!form->LabelSpravka->text().isEmpty());
  form->LabelSpravka->clear();
  QTest::keyClick(form->ButtonRaschetRazv, Qt::Key_Space);
  QVERIFY(!form->LabelSpravka->text().isEmpty());
  QVERIFY(shown_.empty());
}

void WindowTest::refusedValue() {
  auto form = Open();
  QVERIFY(form);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  const QString report = form->LabelSpravka->text();
  QVERIFY(!report.isEmpty());

  const struct {
    const char *d, *rsr, *s, *beta;
    const char* message;
    const char* field;
  } cases[] = {
      {"200", "300", "0.05", "100", kThicknessMessage, "EditS"},  // only the first refusal is told
      {"200", "300", "0.5", "14.9", kAngleMessage, "EditBeta"},
      {"200", "300", "0.5", "90.1", kAngleMessage, "EditBeta"},
      {"0.09", "300", "0.5", "60", kDiameterMessage, "EditD"},
      {"20", "10.9", "1", "60", kRadiusMessage, "EditRsr"},
  };
  for (const auto& c : cases) {
    SetFields(*form, c.d, c.rsr, c.s, c.beta);
    for (int press = 0; press < 2; ++press) {  // a second press without an edit tells it again
      shown_.clear();
      QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
      QCOMPARE(shown_.size(), size_t{1});
      QCOMPARE(shown_[0].kind, ShownMessage::Kind::kPlain);
      QCOMPARE(shown_[0].caption, ApplicationTitle());
      QCOMPARE(shown_[0].text, DisplayText(c.message));
      QCOMPARE(FocusName(), QString::fromLatin1(c.field));
      auto* field = static_cast<QLineEdit*>(QApplication::focusWidget());
      QCOMPARE(field->selectedText(), field->text());
      QCOMPARE(form->LabelSpravka->text(), report);
      QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
    }
  }
}

void WindowTest::errorBoxLeavesWindowUsable() {
  auto form = Open();
  QVERIFY(form);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  const QString report = form->LabelSpravka->text();

  const struct {
    const char *d, *rsr, *s, *beta;
    const char* text;
  } cases[] = {
      {"1.2.3", "300", "0.5", "60", "'1.2.3' is not a valid floating point value."},
      {"200", "300", "", "100", "'' is not a valid floating point value."},  // before the angle's refusal
      {"200", "300", "0,5", "60", "'0,5' is not a valid floating point value."},
      {"1e400", "300", "0.5", "60", "Floating point overflow."},
      {"1e300", "1e300", "1", "60", "Floating point overflow."},  // in the development itself
  };
  for (const auto& c : cases) {
    SetFields(*form, c.d, c.rsr, c.s, c.beta);
    shown_.clear();
    QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
    QCOMPARE(shown_.size(), size_t{1});
    QCOMPARE(shown_[0].kind, ShownMessage::Kind::kError);
    QCOMPARE(shown_[0].caption, ApplicationTitle());
    QCOMPARE(shown_[0].text, U(c.text));
    QCOMPARE(FocusName(), QStringLiteral("ButtonRaschetRazv"));
    QCOMPARE(form->LabelSpravka->text(), report);
  }
  shown_.clear();
  SetFields(*form, "200", "300", "0.5", "60");
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QVERIFY(shown_.empty());
  QCOMPARE(form->LabelSpravka->text(), report);
}

void WindowTest::executeFillsReport() {
  auto form = Open();
  QVERIFY(form);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  const ExecuteOutcome core = CoreOutcome("200", "300", "0.5", "60", Task::kCalculation);
  QCOMPARE(form->LabelSpravka->text(), DisplayText(core.report));
  QCOMPARE(form->LabelSpravka->text().count(QLatin1Char('\n')), 6);
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
  QVERIFY(shown_.empty());
  QVERIFY(!form->LabelZZZ->isVisible());

  // Choosing the other task alone changes nothing until the next press.
  QTest::mouseClick(form->RButRazvScr, Qt::LeftButton);
  QVERIFY(form->RButRazvScr->isChecked());
  QCOMPARE(QDir().entryList({"*.scr"}, QDir::Files | QDir::Dirs), QStringList());
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
}

void WindowTest::secondTaskWritesScript() {
  auto form = Open();
  QVERIFY(form);
  const struct {
    QLineEdit* field;
    const char* typed;
  } typing[] = {{form->EditD, "530"}, {form->EditRsr, "800"}, {form->EditS, "3"}, {form->EditBeta, "90"}};
  for (const auto& t : typing) {
    t.field->setFocus(Qt::TabFocusReason);  // entering by Tab selects the text, typing replaces it
    QTest::keyClicks(t.field, QString::fromLatin1(t.typed));
  }
  QTest::mouseClick(form->RButRazvScr, Qt::LeftButton);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);

  QVERIFY(shown_.empty());
  QCOMPARE(form->ButtonRaschetRazv->text(), QStringLiteral("530x800x3x90.scr"));
  QCOMPARE(ReadFile(QStringLiteral("530x800x3x90.scr")),
           ReadFile(QStringLiteral(OTVOD4_TEST_DATA "/530x800x3x90.scr")));
  QCOMPARE(form->LabelSpravka->text(),
           DisplayText(CoreOutcome("530", "800", "3", "90", Task::kCalculationAndScript).report));

  // The first task leaves the name on the button; any edit puts the
  // command back.
  QTest::mouseClick(form->RButRazv, Qt::LeftButton);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QCOMPARE(form->ButtonRaschetRazv->text(), QStringLiteral("530x800x3x90.scr"));
  form->EditBeta->setFocus(Qt::MouseFocusReason);
  form->EditBeta->end(false);
  QTest::keyClick(form->EditBeta, Qt::Key_Backspace);
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
  QTest::keyClick(form->EditBeta, '0');
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
}

void WindowTest::scriptThatCannotBeWritten() {
  auto form = Open();
  QVERIFY(form);
  QVERIFY(QDir().mkdir(QStringLiteral("200x300x0.5x60.scr")));  // a folder where the file should go
  QTest::mouseClick(form->RButRazvScr, Qt::LeftButton);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);

  QCOMPARE(form->LabelSpravka->text(),
           DisplayText(CoreOutcome("200", "300", "0.5", "60", Task::kCalculation).report));
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
  QCOMPARE(Plain().size(), size_t{1});
  QVERIFY2(Plain()[0].text.startsWith(U("Не удалось записать файл 200x300x0.5x60.scr:\n")),
           qPrintable(Plain()[0].text));
  QVERIFY(Errors().empty());
}

void WindowTest::creditLabel() {
  auto form = Open();
  QVERIFY(form);
  SetFields(*form, "1000", "1465.1", "3", "60");  // misses the trigger sum by 0.1
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QVERIFY(!form->LabelZZZ->isVisible());
  QVERIFY(!form->LabelSpravka->text().isEmpty());

  SetFields(*form, "1000", "1465", "3", "60");
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QVERIFY(form->LabelZZZ->isVisible());
  QCOMPARE(form->LabelZZZ->text(), U(kCreditText));
  // The report of these dimensions still comes.
  QCOMPARE(form->LabelSpravka->text(),
           DisplayText(CoreOutcome("1000", "1465", "3", "60", Task::kCalculation).report));

  SetFields(*form, "200", "300", "0.5", "60");
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QVERIFY(form->LabelZZZ->isVisible());  // once shown, it stays
  QVERIFY(shown_.empty());
}

void WindowTest::settingsMissing() {
  QVERIFY(QFile::remove(QStringLiteral("Kav_ini.txt")));
  SetDecimalSeparator(',');
  auto form = Open();
  QVERIFY(form);
  QCOMPARE(shown_.size(), size_t{1});
  QCOMPARE(shown_[0].kind, ShownMessage::Kind::kPlain);
  QCOMPARE(shown_[0].text, DisplayText(kSettingsMissingMessage));
  QVERIFY(!form->ButtonRaschetRazv->isEnabled());
  QCOMPARE(DecimalSeparator(), ',');
  QVERIFY(form->Osmode().empty());

  // The fields still take input and the about box still opens; Tab skips
  // the disabled button.
  form->EditBeta->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->EditBeta, '5');
  QCOMPARE(form->EditBeta->text(), QStringLiteral("5"));
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
  QTest::keyClick(form->EditBeta, Qt::Key_Tab);
  QCOMPARE(FocusName(), QStringLiteral("ButtonRaskroy"));
  QTest::keyClick(form->ButtonRaskroy, Qt::Key_Tab);
  QCOMPARE(FocusName(), QStringLiteral("ButtonAboutProgram"));
  QTest::mouseClick(form->ButtonAboutProgram, Qt::LeftButton);
  QCOMPARE(shown_.size(), size_t{2});
  QCOMPARE(shown_[1].text, DisplayText(kAboutText));

  // A file that appears later counts from the next start only, and coming
  // back to the window does not read it again.
  WriteFile(QStringLiteral("Kav_ini.txt"), "4133\r\n");
  QWidget other;
  other.show();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.get()));
  QCoreApplication::processEvents();
  QCOMPARE(shown_.size(), size_t{2});
  QVERIFY(!form->ButtonRaschetRazv->isEnabled());
  QCOMPARE(DecimalSeparator(), ',');
}

void WindowTest::settingsFileBytes() {
  const struct {
    QByteArray bytes;
    std::string osmode;
  } cases[] = {
      {"4133\r\n", "4133"},
      {"4133", "4133"},    // no line end
      {"1\r2\r\n", "12"},  // a lone carriage return is skipped
      {" \t7\x1a"
       "9\n",
       " \t7"},                              // blanks kept, Ctrl-Z ends the text
      {"12345678901234\r\n", "1234567890"},  // ten characters at most
      {"", ""},                              // empty: the calculation stays on
  };
  for (const auto& c : cases) {
    WriteFile(QStringLiteral("Kav_ini.txt"), c.bytes);
    SetDecimalSeparator(',');
    shown_.clear();
    auto form = Open();
    QVERIFY(form);
    QVERIFY2(form->Osmode() == c.osmode, c.bytes.constData());
    QVERIFY(shown_.empty());
    QVERIFY(form->ButtonRaschetRazv->isEnabled());
    QCOMPARE(DecimalSeparator(), '.');
  }
  // A settings file that exists but cannot be read is no missing file.
  QVERIFY(QFile::remove(QStringLiteral("Kav_ini.txt")));
  QVERIFY(QDir().mkdir(QStringLiteral("Kav_ini.txt")));
  shown_.clear();
  auto form = Open();
  QVERIFY(form);
  QVERIFY(shown_.empty());
  QVERIFY(form->ButtonRaschetRazv->isEnabled());
  QVERIFY(form->Osmode().empty());
}

void WindowTest::aboutBox() {
  auto form = Open();
  QVERIFY(form);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(form->ButtonAboutProgram, Qt::LeftButton);
  QCOMPARE(shown_.size(), size_t{2});
  for (const ShownMessage& shown : shown_) {
    QCOMPARE(shown.kind, ShownMessage::Kind::kPlain);
    QCOMPARE(shown.text, DisplayText(kAboutText));
  }
  const QStringList lines = shown_[0].text.split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 12);
  QCOMPARE(lines[0], QStringLiteral("otvod4"));
  QCOMPARE(lines[1], U("\"Отвод цилиндрический 4-х звенный\""));
  QVERIFY(form->LabelSpravka->text().isEmpty());
  QCOMPARE(form->EditD->text(), QStringLiteral("200"));
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
}

void WindowTest::messageBoxes() {
  // The real boxes this time.
  const MessageSink recording = SetMessageSink(nullptr);
  const struct {
    void (*show)();
    QMessageBox::Icon icon;
    const char* text;
    Qt::Key closing_key;
  } cases[] = {
      {[] { ShowMessage("first\rsecond"); }, QMessageBox::NoIcon, "first\nsecond", Qt::Key_Escape},
      {[] { ShowMessage("first\rsecond"); }, QMessageBox::NoIcon, "first\nsecond", Qt::Key_Return},
      {[] { ShowErrorBox("Floating point overflow"); }, QMessageBox::Critical, "Floating point overflow.",
       Qt::Key_Escape},
  };
  for (const auto& c : cases) {
    QMessageBox* seen = nullptr;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Question;
    QStringList buttons;
    bool ok_is_default_and_escape = false;
    QPoint offset_from_screen_centre(-1000, -1000);
    bool watchdog_fired = false;

    QTimer inspect;
    inspect.setSingleShot(true);
    connect(&inspect, &QTimer::timeout, [&] {
      seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!seen) return;
      title = seen->windowTitle();
      text = seen->text();
      icon = seen->icon();
      for (QAbstractButton* b : seen->buttons()) buttons << b->text();
      ok_is_default_and_escape = seen->buttons().size() == 1 && seen->defaultButton() == seen->buttons()[0] &&
                                 seen->escapeButton() == seen->buttons()[0];
      offset_from_screen_centre =
          seen->frameGeometry().center() - seen->screen()->availableGeometry().center();
      QTest::keyClick(seen, c.closing_key);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        watchdog_fired = true;
        box->done(0);
      }
    });
    inspect.start(0);
    watchdog.start(5000);
    c.show();
    watchdog.stop();

    QVERIFY(seen);
    QVERIFY(!watchdog_fired);  // the key closed it
    QCOMPARE(title, ApplicationTitle());
    QCOMPARE(text, QString::fromLatin1(c.text));
    QCOMPARE(icon, c.icon);
    QCOMPARE(buttons, QStringList{"OK"});
    QVERIFY(ok_is_default_and_escape);
    QVERIFY2(
        qAbs(offset_from_screen_centre.x()) <= 1 && qAbs(offset_from_screen_centre.y()) <= 1,
        qPrintable(
            QStringLiteral("%1,%2").arg(offset_from_screen_centre.x()).arg(offset_from_screen_centre.y())));
  }
  SetMessageSink(recording);
}

void WindowTest::applicationTitle() {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/bin/otvod4", "otvod4"},
      {"C:/Program Files/OTVOD4.EXE", "Otvod4"},
      {"/opt/kav/Kav.Otvod.bin", "Kav"},  // cut at the first point
      {"/opt/kav/oTVOD", "otvod"},        // the first character stays as it is
  };
  for (const auto& c : cases)
    QCOMPARE(ApplicationTitleFor(QString::fromLatin1(c.path)), QString::fromLatin1(c.title));
}

QTEST_MAIN(WindowTest)
#include "window_form_test.moc"
