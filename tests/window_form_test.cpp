// The main window driven the way a user drives it: keys and mouse on the
// real controls, the settings file in the working directory, the script
// written next to it.  Message boxes go to a recording sink, so no test can
// wait on a modal loop; the tests of the boxes themselves close each one by
// its key, with a watchdog behind it.  Tables are _data() rows, so that a
// failure names its row and the other rows still run.
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/drawing_data.h"
#include "app/drawing_picture.h"
#include "app/main_window.h"
#include "app/platform_dialogs.h"
#include "app/qt_translations.h"
#include "app/report_label.h"
#include "calc/execute.h"
#include "calc/input_rules.h"
#include "calc/report.h"
#include "common/settings_file.h"
#include "config_home.h"
#include "layout/stroke_font.h"
#include "read_file.h"
#include "requests.h"

using namespace otvod4;
using namespace otvod4::app;

namespace {

// Set before the application starts: the layouts dialog opened from the
// window keeps its options there.
const otvod4::testing::ConfigHome kConfigHome;

// Every expected Russian text in the tests is a UTF-8 literal, so each goes through this
// conversion before it is compared with what a widget shows.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The whole of a file, as the tests' one reader gives it.
QByteArray ReadFile(const char* path) { return QByteArray::fromStdString(otvod4::testing::ReadFile(path)); }

// Truncate makes a second write replace the settings file rather than add to it. A failed check
// returns from this helper only; the calling test is already marked failed but goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Runs the calculation core on the same inputs without any window, so a test can compare the
// window's report with it. The default osmode matches the line init() writes into Kav_ini.txt.
ExecuteOutcome CoreOutcome(const char* d, const char* rsr, const char* s, const char* beta, Task task,
                           const char* osmode = "4133") {
  return Execute(otvod4::testing::Request(d, rsr, s, beta, task, osmode));
}

// setText puts the text in as it stands, with no key events, so the field's key filter never sees
// it. A comma stays a comma here, which the "comma" row of errorBoxLeavesWindowUsable needs. The
// fields' change handling still runs, as changedFieldsDimTheReport shows.
void SetFields(TForm1& form, const QString& d, const QString& rsr, const QString& s, const QString& beta) {
  form.EditD->setText(d);
  form.EditRsr->setText(rsr);
  form.EditS->setText(s);
  form.EditBeta->setText(beta);
}
// Lets the tables and tests pass UTF-8 literals straight in.
void SetFields(TForm1& form, const char* d, const char* rsr, const char* s, const char* beta) {
  SetFields(form, U(d), U(rsr), U(s), U(beta));
}

// QAbstractButton covers both the push buttons and the radio buttons. Pictures match none of the
// casts and give an empty text, which is what their rows in controls_data expect.
QString ControlText(const QWidget* control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

// An object name for comparisons; "(none)" makes a failure readable when no widget has focus.
QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("(none)");
}

// The user's regional settings for the separator the window starts with:
// LC_ALL is what SystemDecimalSeparator reads first.
class ScopedLocale {
 public:
  // The old value is kept only when LC_ALL was set, so the destructor knows whether to restore it
  // or unset it. The object must be made before Open() for the window to start with this
  // separator.
  explicit ScopedLocale(const char* name) {
    if (const char* old = std::getenv("LC_ALL")) saved_ = old;
    setenv("LC_ALL", name, 1);
  }
  // Runs at the end of the test's scope, after the window from Open() is destroyed, so later tests
  // start with the locale they had.
  ~ScopedLocale() {
    if (saved_)
      setenv("LC_ALL", saved_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  // Empty when LC_ALL was unset at construction.
  std::optional<std::string> saved_;
};

// Shows a real message box with `show`, hands it to `inspect` once it is
// open and closes it with `closing_key`; a watchdog closes it otherwise.
// Returns whether the key closed it.
bool CloseRealBox(const std::function<void()>& show, const std::function<void(QMessageBox&)>& inspect,
                  Qt::Key closing_key) {
  // SetMessageSink returns the sink it replaces, here the recording sink from initTestCase.
  // Clearing it lets the box really open, and the kept sink is put back at the end.
  const MessageSink recording = SetMessageSink(nullptr);
  bool seen = false;
  bool watchdog_fired = false;
  // The zero-delay timer can only fire once an event loop runs. That first happens inside the
  // modal loop that show() enters, so by then the box is the active modal widget.
  QTimer open;
  open.setSingleShot(true);
  QObject::connect(&open, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // If no modal box is open, `seen` stays false and the function returns false, so the test
    // fails rather than passing on nothing.
    if (!box) return;
    seen = true;
    inspect(*box);
    // Closing the box ends its modal loop, so show() returns and the code below runs.
    QTest::keyClick(box, closing_key);
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    // Any modal dialog is ended, not only a message box, so a box the key did not close cannot
    // hang the whole run.
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      watchdog_fired = true;
      box->done(0);
    }
  });
  // Both timers are started before show() because show() blocks until the box is closed.
  open.start(0);
  watchdog.start(5000);
  show();
  // Stopped so that it cannot fire later, during another test, after this box is gone.
  watchdog.stop();
  SetMessageSink(recording);
  // True only when the box was open when the timer fired and the key, not the watchdog, closed it.
  return seen && !watchdog_fired;
}

// What a test does to a field: a key typed, a named key, a key with its
// modifiers, a key press carrying a composed character (a dead key as the
// X server delivers it without an input method), or an input-method event
// with its text being composed and its committed text.
struct Composed {
  // Text carried by a key press with no key code.
  QString text;
};
struct Commit {
  // Text shown while still being composed; the "dead key through the input method" row sends an
  // accent here with nothing committed.
  QString preedit;
  // Text the input method hands over as typed; a commit can carry several characters at once, such
  // as "4,5".
  QString text;
  // Start of the text the commit replaces, relative to the cursor. With "200" and the cursor at
  // the end, -1 with a length of 1 covers the last "0".
  int replace_from = 0;
  int replace_length = 0;
};
using Key = std::variant<char, Qt::Key, QKeyCombination, Composed, Commit>;
using Keys = std::vector<Key>;

// A variant holds one alternative, so exactly one of the get_if branches below sends an event.
void Press(QLineEdit* field, const Key& key) {
  if (auto* typed = std::get_if<char>(&key)) QTest::keyClick(field, *typed);
  if (auto* named = std::get_if<Qt::Key>(&key)) QTest::keyClick(field, *named);
  // Keeps the modifiers, so a keypad comma arrives with KeypadModifier, the way the "keypad comma"
  // rows need it.
  if (auto* combo = std::get_if<QKeyCombination>(&key))
    QTest::keyClick(field, combo->key(), combo->keyboardModifiers());
  if (auto* composed = std::get_if<Composed>(&key))
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, composed->text, Qt::NoModifier);
  if (auto* commit = std::get_if<Commit>(&key)) {
    // No preedit attributes are needed; sendEvent delivers the event at once, so the field's text
    // can be checked on the next line.
    QInputMethodEvent event(commit->preedit, {});
    event.setCommitString(commit->text, commit->replace_from, commit->replace_length);
    QApplication::sendEvent(field, &event);
  }
}

// The report of an elbow at the edge of what a double holds: every number
// in the scientific form with all nine digits and a three-digit exponent,
// the widest text a number of the report can take.
std::string WidestReport() {
  // Nine significant digits with an exponent of three digits. Multiplied by 1e6 for the areas it
  // becomes 9.87654321e305, still below the largest double (about 1.8e308), so no value overflows.
  const double widest = 9.87654321e299;
  Results results;
  results.dev.Dn = widest;
  results.dev.A = widest;
  results.dev.B = widest;
  // Every h entry gets the widest value, so each line that prints h is at its longest.
  results.dev.h.fill(widest);
  results.blank_area_i = widest * 1e6;
  results.full_area_i = widest * 1e6;
  results.blank_weights = {widest, widest, widest};
  results.full_weights = {widest, widest, widest};
  // The point as separator gives the report in the same form the tests compute with Execute.
  return BuildReport(results, '.');
}

// The height the report takes in the label's font when it is wrapped at
// the label's width, measured apart from the label's own layout.
int WrappedHeight(const QLabel& label, const QFont& font) {
  // The height of 100000 leaves the measure unclipped, so the result is the full wrapped height at
  // the label's content width. Tests compare it with the label's height or with where the stale
  // note starts.
  return QFontMetrics(font)
      .boundingRect(QRect(0, 0, label.contentsRect().width(), 100000),
                    Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label.text())
      .height();
}

}  // namespace

// QFETCH needs these types known to the meta-type system to carry them through the _data()
// columns.
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(const otvod4::app::Drawing*)

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The start directory is kept for cleanup(), since init() moves into a temporary one for each
  // test.
  void initTestCase() {
    start_dir_ = QDir::currentPath();
    // Every message the window would show is recorded here for the whole run, so no test blocks on
    // a modal box. Only CloseRealBox takes the sink away, and it puts it back.
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
    QVERIFY2(InstallQtTranslations(*QCoreApplication::instance()), "qt6-translations-l10n is not installed");
  }
  // Runs before each data row as well as each test, so each row gets its own empty directory with
  // a fresh settings file. Making it current is how the window finds Kav_ini.txt and where it
  // writes scripts.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
    WriteFile(QStringLiteral("Kav_ini.txt"), "4133\r\n");
    shown_.clear();
  }
  // The working directory is moved out before the temporary directory is removed.
  void cleanup() {
    QDir::setCurrent(start_dir_);
    dir_.reset();
  }

  void startState();
  void controls_data();
  void controls();
  void drawingAreas_data();
  void drawingAreas();
  void pictureFitRule();
  void drawingTexts_data();
  void drawingTexts();
  void drawingLetteringPlaces_data();
  void drawingLetteringPlaces();
  void resizingKeepsPlacesAndScrolls();
  void keyFilter_data();
  void keyFilter();
  void tabOrderAndButtonKeys();
  void refusedValue_data();
  void refusedValue();
  void errorBoxLeavesWindowUsable_data();
  void errorBoxLeavesWindowUsable();
  void executeFillsReport();
  void reportFitsItsArea_data();
  void reportFitsItsArea();
  void reportCanBeSelectedAndCopied();
  void changedFieldsDimTheReport();
  void typedCommaComputesTheDecimal();
  void secondTaskWritesScript();
  void scriptThatCannotBeWritten();
  void creditLabel();
  void settingsMissing();
  void settingsFileBytes_data();
  void settingsFileBytes();
  void settingsFileThatCannotBeRead();
  void aboutBox();
  void aboutBoxLinesFitTheBox();
  void messageBoxes_data();
  void messageBoxes();
  void qtTextsAreRussian();
  void applicationTitle_data();
  void applicationTitle();

 private:
  // Shows a window and lets its first activation read the settings.
  std::unique_ptr<TForm1> Open() {
    // Open() lets the activation handling, which reads the settings, run before any test looks at
    // the window. A window that never becomes active gives nullptr, which every test checks with
    // QVERIFY(form).
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    QCoreApplication::processEvents();
    return form;
  }
  // Plain() and Errors() are used where a test must tell message boxes from error boxes among
  // everything recorded.
  std::vector<ShownMessage> Plain() const { return Of(ShownMessage::Kind::kPlain); }
  std::vector<ShownMessage> Errors() const { return Of(ShownMessage::Kind::kError); }
  std::vector<ShownMessage> Of(ShownMessage::Kind kind) const {
    std::vector<ShownMessage> out;
    for (const ShownMessage& m : shown_)
      if (m.kind == kind) out.push_back(m);
    return out;
  }

  // Restored by cleanup() after each test.
  QString start_dir_;
  // Owned per test; resetting it removes the directory and whatever the test wrote there.
  std::unique_ptr<QTemporaryDir> dir_;
  // Filled by the sink set in initTestCase and cleared by init(), so each test sees only its own
  // messages.
  std::vector<ShownMessage> shown_;
};

// The state right after the first activation has read a valid settings file.
void WindowTest::startState() {
  auto form = Open();
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), U("Отвод цилиндрический 4-х звенный"));
  // The window's start position is fixed, not left to the window manager.
  QCOMPARE(form->pos(), QPoint(187, 115));
  QVERIFY(form->windowIcon().availableSizes().contains(QSize(16, 16)));
  QVERIFY(form->windowIcon().availableSizes().contains(QSize(32, 32)));
  QCOMPARE(form->RButRazv->parentWidget(), form->GrBoxZadacha);
  QVERIFY(form->RButRazv->isChecked());
  QVERIFY(!form->RButRazvScr->isChecked());
  QVERIFY(!form->LabelZZZ->isVisible());
  QVERIFY(form->ButtonRaschetRazv->isEnabled());
  // With no default button, Enter in a field presses nothing; keyFilter checks this too.
  QVERIFY(!form->ButtonRaschetRazv->isDefault() && !form->ButtonAboutProgram->isDefault());
  // Focus starts in the diameter field with its whole text selected, so typing replaces it.
  QCOMPARE(FocusName(), QStringLiteral("EditD"));
  QCOMPARE(form->EditD->selectedText(), QStringLiteral("200"));
  // Reading a valid settings file shows nothing.
  QVERIFY(shown_.empty());
}

// The kinds are kept in an int column and compared as ints in controls().
enum ControlKind { kPicture, kLabel, kEdit, kButton, kGroup, kRadio };

// Each row's name is the control's object name, which controls() finds through the data tag. Boxes
// are in parent coordinates: the two radio rows are inside GrBoxZadacha, as startState checks.
void WindowTest::controls_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QRect>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("font_pixels");  // 0: no font of its own
  QTest::addColumn<bool>("bold");
  const struct {
    const char* name;
    ControlKind kind;
    QRect box;
    const char* text;
    int font_pixels;
    bool bold;
  } rows[] = {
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
  // int{row.kind} matches the int column type exactly, which QFETCH requires.
  for (const auto& row : rows)
    QTest::newRow(row.name) << int{row.kind} << row.box << U(row.text) << row.font_pixels << row.bold;
}

void WindowTest::controls() {
  QFETCH(int, kind);
  QFETCH(QRect, box);
  QFETCH(QString, text);
  QFETCH(int, font_pixels);
  QFETCH(bool, bold);
  auto form = Open();
  QVERIFY(form);
  // The data tag doubles as the object name, so a row that names no control fails here.
  const QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(control);
  // Pictures are this program's own class and are checked with dynamic_cast; the Qt classes are
  // checked by class name.
  const bool kind_ok = kind == kPicture  ? dynamic_cast<const DrawingPicture*>(control) != nullptr
                       : kind == kLabel  ? control->inherits("QLabel")
                       : kind == kEdit   ? control->inherits("QLineEdit")
                       : kind == kButton ? control->inherits("QPushButton")
                       : kind == kGroup  ? control->inherits("QGroupBox")
                                         : control->inherits("QRadioButton");
  QVERIFY(kind_ok);
  // geometry() is in the parent's coordinates, as the rows are.
  QCOMPARE(control->geometry(), box);
  QCOMPARE(ControlText(control), text);
  // A row with 0 pixels uses the inherited font and skips both font checks.
  if (font_pixels) {
    QCOMPARE(control->font().pixelSize(), font_pixels);
    QCOMPARE(control->font().bold(), bold);
  }
}

void WindowTest::drawingAreas_data() {
  // The areas the window was designed with, in the window's coordinates.
  QTest::addColumn<QRect>("area");
  QTest::newRow("ImagePerexod") << QRect(-108, 27, 501, 298);  // proportional, centred in height
  QTest::newRow("ImageRazv1") << QRect(312, 28, 350, 209);     // proportional, top-left, the height limits it
  QTest::newRow("ImageRazv2") << QRect(276, 220, 445, 213);    // fills its box, stretched in width
}

void WindowTest::drawingAreas() {
  QFETCH(QRect, area);
  auto form = Open();
  QVERIFY(form);
  const auto* picture = form->findChild<DrawingPicture*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(picture);
  // DrawingArea is in the picture's own coordinates; moving it by the picture's position gives the
  // window's. For ImagePerexod at (-108, -4), the expected (-108, 27) means the area starts 31 px
  // down, about (361 - 298) / 2, so it is centred in height.
  QCOMPARE(picture->DrawingArea().translated(picture->pos()), area);
}

// Each case is checked by its whole rectangle, including the negative x of the last one, so any
// change in how the flags combine or how sizes round shows as a failure.
void WindowTest::pictureFitRule() {
  // The shapes of the rule that the window's own drawings do not take.
  QCOMPARE(PlacePicture({300, 600}, {100, 100}, {true, true, false}), QRect(0, 0, 50, 100));
  QCOMPARE(PlacePicture({300, 600}, {100, 150}, {true, true, true}), QRect(12, 0, 75, 150));
  QCOMPARE(PlacePicture({200, 100}, {101, 100}, {false, false, true}), QRect(-50, 0, 200, 100));
}

// The drawings' texts, in the order they are drawn, and the face has every
// character of them, so none comes out as "?".
void WindowTest::drawingTexts_data() {
  // A pointer to a drawing constant; the metatype declared above lets it pass through the table.
  QTest::addColumn<const Drawing*>("drawing");
  QTest::addColumn<QString>("texts");
  QTest::newRow("ImagePerexod") << &kElbowDrawing << U("I|II|II|I|D|Rср|S|Beta/3|15<=Beta<=90");
  QTest::newRow("ImageRazv1") << &kEndDevelopmentsDrawing << U("h1|h4|h7|h4|h1|h7|h4|h1|h4|h7|A|B|I");
  QTest::newRow("ImageRazv2") << &kMiddleDevelopmentsDrawing
                              << U("h1|h1|h4|h4|h7|h7|h4|h4|h1|h1|h7|h7|h4|h4|h1|h1|h4|h4|h7|h7|II");
}

// Each text must have every character in the stroke font and must letter to at least one stroke on
// its own. The joined list then checks the drawing order as well.
void WindowTest::drawingTexts() {
  QFETCH(const Drawing*, drawing);
  QFETCH(QString, texts);
  QStringList found;
  for (const DrawingText& text : drawing->texts) {
    // The text is UTF-8 with an explicit length, so "Rср" converts as Cyrillic.
    found << QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size()));
    QCOMPARE(QString::fromStdString(StrokeFontMissing(text.text)), QString());
    // A drawing with the same view that holds only this one text, so any strokes it gives belong
    // to it.
    const Drawing one{drawing->view, {}, {&text, 1}};
    // On failure the message names the text that came out with no strokes.
    QVERIFY2(!DrawingLettering(one).empty(), qPrintable(found.back()));
  }
  QCOMPARE(found.join(QLatin1Char('|')), texts);
}

// Where the elbow's lettering stands, in the drawing's (and the window's)
// pixels, as the window was designed: each text lies in its box, to a
// pixel, and is centred in it to a few.  Where no line of the drawing
// crosses the box, the painted picture is dark there: the lettering is
// painted, not only set.
void WindowTest::drawingLetteringPlaces_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRectF>("box");
  QTest::addColumn<bool>("alone");
  QTest::newRow("D along the diameter's line") << U("D") << QRectF(22, 152, 13, 12) << true;
  // The box holds the capitals; "р" descends below it, down to 284.
  QTest::newRow("Rср over the radius's line") << U("Rср") << QRectF(116, 269, 30, 15) << true;
  QTest::newRow("S over the leader's end") << U("S") << QRectF(246, 169, 8, 11) << true;
  QTest::newRow("the range along the outer arc") << U("15<=Beta<=90") << QRectF(137, 47, 88, 53) << false;
}

// Locates the row's text in the elbow drawing, letters it alone and checks where its strokes fall.
// For texts no line crosses, it then checks that the painted picture is dark there.
void WindowTest::drawingLetteringPlaces() {
  QFETCH(QString, text);
  QFETCH(QRectF, box);
  QFETCH(bool, alone);
  const DrawingText* found = nullptr;
  for (const DrawingText& t : kElbowDrawing.texts)
    if (QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size())) == text) found = &t;
  QVERIFY(found);
  QRectF bounds;
  // A default QRectF is empty, and uniting with it gives the other rectangle, so the first stroke
  // sets the bounds.
  for (const LetteringStroke& stroke : DrawingLettering({kElbowDrawing.view, {}, {found, 1}}))
    bounds |= stroke.points.boundingRect();
  // The box may be exceeded by one pixel on each side; on failure the real bounds are printed.
  QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(bounds), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                                       .arg(bounds.x())
                                                                       .arg(bounds.y())
                                                                       .arg(bounds.width())
                                                                       .arg(bounds.height())));
  // Centring is looser than containment: within 3 px on each axis.
  QVERIFY(std::abs(bounds.center().x() - box.center().x()) <= 3);
  QVERIFY(std::abs(bounds.center().y() - box.center().y()) <= 3);
  // Texts crossed by a line of the drawing end here, because dark pixels there would not show that
  // the lettering itself was painted.
  if (!alone) return;

  auto form = Open();
  QVERIFY(form);
  auto* picture = form->findChild<DrawingPicture*>(QStringLiteral("ImagePerexod"));
  QVERIFY(picture);
  // grab() renders the picture as the user would see it.
  const QImage image = picture->grab().toImage();
  const QRect area = picture->DrawingArea();
  const QRectF& view = kElbowDrawing.view;
  // A linear map from the drawing's view rectangle onto the picture's drawing area, the same
  // mapping the painted picture uses for the lettering's position.
  const auto to_picture = [&](QPointF p) {
    return QPointF(area.x() + (p.x() - view.x()) * area.width() / view.width(),
                   area.y() + (p.y() - view.y()) * area.height() / view.height());
  };
  // toAlignedRect rounds outwards, so no edge pixel of the lettering is left out.
  const QRect in_picture =
      QRectF(to_picture(bounds.topLeft()), to_picture(bounds.bottomRight())).toAlignedRect();
  int dark = 0;
  for (int y = in_picture.top(); y <= in_picture.bottom(); ++y)
    for (int x = in_picture.left(); x <= in_picture.right(); ++x)
      if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128) ++dark;
  // At least ten dark pixels are needed; the count is printed on failure.
  QVERIFY2(dark >= 10, qPrintable(QString::number(dark)));
}

// Growing the window neither moves nor stretches the controls; shrinking it brings both scroll
// bars and leaves the controls their size.
void WindowTest::resizingKeepsPlacesAndScrolls() {
  auto form = Open();
  QVERIFY(form);
  // The first scroll area found; the form's content is expected to sit in one.
  auto* scroll = form->findChild<QScrollArea*>();
  QVERIFY(scroll);
  // Positions are taken in the form's coordinates before any resize, to compare with after it.
  const QPoint edit_at = form->EditD->mapTo(form.get(), QPoint(0, 0));
  const QPoint report_at = form->LabelSpravka->mapTo(form.get(), QPoint(0, 0));

  form->resize(1200, 900);
  // QTRY_ waits because the scroll area shows or hides its bars only after the resize's layout
  // events.
  QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible());
  QCOMPARE(form->EditD->mapTo(form.get(), QPoint(0, 0)), edit_at);
  QCOMPARE(form->LabelSpravka->mapTo(form.get(), QPoint(0, 0)), report_at);
  // The report keeps its designed size at any window size.
  QCOMPARE(form->LabelSpravka->size(), QSize(733, 133));

  form->resize(400, 300);
  QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible() && scroll->verticalScrollBar()->isVisible());
  QCOMPARE(form->EditD->size(), QSize(65, 24));
}

// Each row starts every one of the four fields with `start`, cursor at the end, presses `keys` and
// expects `text`.
void WindowTest::keyFilter_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<Keys>("keys");
  QTest::addColumn<QString>("text");
  const QString e_acute = U("é");
  const QString a_umlaut = U("ä");
  // Letters are dropped.
  QTest::newRow("letters") << "" << Keys{'a', 'E', 'z'} << "";
  QTest::newRow("minus, plus, blank") << "5" << Keys{'-', '+', ' '} << "5";
  // A dropped comma once made 4,5 read as 45.
  QTest::newRow("comma becomes the point") << "" << Keys{'4', ',', '5'} << "4.5";
  // The decimal key of a Russian keypad types a comma.
  QTest::newRow("keypad comma becomes the point")
      << "" << Keys{'4', QKeyCombination(Qt::KeypadModifier, Qt::Key_Comma), '5'} << "4.5";
  QTest::newRow("keypad point") << "" << Keys{'4', QKeyCombination(Qt::KeypadModifier, Qt::Key_Period), '5'}
                                << "4.5";
  // Shift+Home selects all of "0.5", so the typed "1,5" replaces it and the comma becomes the
  // point.
  QTest::newRow("comma over the selection")
      << "0.5" << Keys{Qt::ShiftModifier | Qt::Key_Home, '1', ',', '5'} << "1.5";
  QTest::newRow("input method comma") << "" << Keys{Commit{"", "4,5"}} << "4.5";
  QTest::newRow("digits and the point")
      << "" << Keys{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.'} << "0123456789.";
  // Editing keys pass through the filter.
  QTest::newRow("backspace") << "123" << Keys{Qt::Key_Backspace} << "12";
  // Traced: "123", Home, Delete gives "23"; End then Left puts the cursor before the "3", and "7"
  // gives "273".
  QTest::newRow("delete and arrows") << "123"
                                     << Keys{Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Left, '7'}
                                     << "273";
  QTest::newRow("enter and esc") << "60" << Keys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape} << "60";
  // The clipboard holds " 12,5 ", set in keyFilter(); pasting keeps its blanks and its comma.
  QTest::newRow("paste is not filtered") << "" << Keys{Qt::ControlModifier | Qt::Key_V} << " 12,5 ";
  QTest::newRow("dead key as a key press") << "200" << Keys{Composed{e_acute}} << "200";
  // The fault: composed letters reached the fields as 200éä.
  QTest::newRow("dead key through the input method")
      << "200" << Keys{Commit{U("´"), ""}, Commit{"", e_acute}, Commit{"", a_umlaut}} << "200";
  // A committed digit is added at the cursor like a typed one.
  QTest::newRow("input method digits") << "200" << Keys{Commit{"", "5"}} << "2005";
  // Only the characters that pass are kept from one commit: "1é2.ä" gives "12.".
  QTest::newRow("commit keeps what passes") << "" << Keys{Commit{"", U("1é2.ä")}} << "12.";
  // A refused commit does not remove the text it would have replaced, so the last "0" stays.
  QTest::newRow("refused commit replaces nothing") << "200" << Keys{Commit{"", e_acute, -1, 1}} << "200";
  // The digit commit takes the place of the last "0": "200" becomes "205".
  QTest::newRow("digit commit keeps its replacement") << "200" << Keys{Commit{"", "5", -1, 1}} << "205";
}

// Runs one keyFilter_data row against all four fields and then checks that Enter and Esc neither
// ran the command nor showed a message.
void WindowTest::keyFilter() {
  QFETCH(QString, start);
  QFETCH(Keys, keys);
  QFETCH(QString, text);
  auto form = Open();
  QVERIFY(form);
  // Set before any key, so the paste row has a known clipboard text.
  QApplication::clipboard()->setText(QStringLiteral(" 12,5 "));
  for (QLineEdit* field : {form->EditD, form->EditRsr, form->EditS, form->EditBeta}) {
    field->setText(start);
    // Mouse focus does not select the field's text as Tab focus does, so each row starts with
    // nothing selected.
    field->setFocus(Qt::MouseFocusReason);
    // The cursor is put at the end so typed keys add to `start`.
    field->setCursorPosition(static_cast<int>(field->text().size()));
    for (const Key& key : keys) Press(field, key);
    QCOMPARE(field->text(), text);
  }
  // Enter and Esc in a field neither run the command nor show anything.
  QVERIFY(form->LabelSpravka->text().isEmpty());
  QVERIFY(shown_.empty());
}

// Eight Tabs from EditD visit every stop once and come back to EditD. The report label and the
// second radio button are not in the order.
void WindowTest::tabOrderAndButtonKeys() {
  auto form = Open();
  QVERIFY(form);
  QStringList visited;
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusName();
    // Every field reached by Tab has its whole text selected.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
      QVERIFY2(edit->selectedText() == edit->text(), qPrintable(edit->objectName()));
  }
  QCOMPARE(visited, QStringList({"EditRsr", "EditS", "EditBeta", "ButtonRaschetRazv", "ButtonRaskroy",
                                 "ButtonAboutProgram", "RButRazv", "EditD"}));

  // The arrow keys move the choice inside the group.
  form->RButRazv->setFocus(Qt::TabFocusReason);
  // The arrow keys move the check between the two radio buttons.
  QTest::keyClick(form->RButRazv, Qt::Key_Down);
  QVERIFY(form->RButRazvScr->isChecked());
  QTest::keyClick(form->RButRazvScr, Qt::Key_Up);
  QVERIFY(form->RButRazv->isChecked());

  // Enter and Space on the focused execute button press it.
  form->ButtonRaschetRazv->setFocus(Qt::TabFocusReason);
  // A non-empty report shows that the key ran the command.
  QTest::keyClick(form->ButtonRaschetRazv, Qt::Key_Return);
  QVERIFY(!form->LabelSpravka->text().isEmpty());
  // Cleared so that the Space press has to produce its own report.
  form->LabelSpravka->clear();
  QTest::keyClick(form->ButtonRaschetRazv, Qt::Key_Space);
  QVERIFY(!form->LabelSpravka->text().isEmpty());
  QVERIFY(shown_.empty());
}

// Each row holds values the input rules refuse, the message expected and the field that must take
// the focus.
void WindowTest::refusedValue_data() {
  QTest::addColumn<QString>("d");
  QTest::addColumn<QString>("rsr");
  QTest::addColumn<QString>("s");
  QTest::addColumn<QString>("beta");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("field");
  // Both S = 0.05 and Beta = 100 are refused, yet only the thickness message is expected.
  QTest::newRow("only the first refusal is told") << "200"
                                                  << "300"
                                                  << "0.05"
                                                  << "100" << U(kThicknessMessage) << "EditS";
  QTest::newRow("angle below 15") << "200"
                                  << "300"
                                  << "0.5"
                                  << "14.9" << U(kAngleMessage) << "EditBeta";
  QTest::newRow("angle above 90") << "200"
                                  << "300"
                                  << "0.5"
                                  << "90.1" << U(kAngleMessage) << "EditBeta";
  QTest::newRow("diameter") << "0.09"
                            << "300"
                            << "0.5"
                            << "60" << U(kDiameterMessage) << "EditD";
  QTest::newRow("radius") << "20"
                          << "10.9"
                          << "1"
                          << "60" << U(kRadiusMessage) << "EditRsr";
}

// Checks how the window refuses out-of-range input: a default report is computed first, then the
// row's values are set and the button is pressed twice.
void WindowTest::refusedValue() {
  QFETCH(QString, d);
  QFETCH(QString, rsr);
  QFETCH(QString, s);
  QFETCH(QString, beta);
  QFETCH(QString, message);
  QFETCH(QString, field);
  auto form = Open();
  QVERIFY(form);
  // A valid report is made first, so the test can show that a refusal leaves it in place.
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  const QString report = form->LabelSpravka->text();
  QVERIFY(!report.isEmpty());

  SetFields(*form, d, rsr, s, beta);
  for (int press = 0; press < 2; ++press) {  // a second press without an edit tells it again
    shown_.clear();
    QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
    // Exactly one box per press, even when several values are refused.
    QCOMPARE(shown_.size(), size_t{1});
    QCOMPARE(shown_[0].kind, ShownMessage::Kind::kPlain);
    QCOMPARE(shown_[0].caption, ApplicationTitle());
    QCOMPARE(shown_[0].text, DisplayText(message.toStdString()));
    // The refused field takes the focus with its whole text selected, ready to be retyped.
    QCOMPARE(FocusName(), field);
    auto* edit = static_cast<QLineEdit*>(QApplication::focusWidget());
    QCOMPARE(edit->selectedText(), edit->text());
    QCOMPARE(form->LabelSpravka->text(), report);
    QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
  }
}

// Each row holds inputs that end the calculation in an error box, with the English text of that
// box.
void WindowTest::errorBoxLeavesWindowUsable_data() {
  QTest::addColumn<QString>("d");
  QTest::addColumn<QString>("rsr");
  QTest::addColumn<QString>("s");
  QTest::addColumn<QString>("beta");
  QTest::addColumn<QString>("text");
  QTest::newRow("not a number") << "1.2.3"
                                << "300"
                                << "0.5"
                                << "60"
                                << "'1.2.3' is not a valid floating point value.";
  // An empty field gives the number error even though Beta = 100 would be refused, so a value that
  // is not a number is caught before the range rules.
  QTest::newRow("empty, before the angle's refusal") << "200"
                                                     << "300"
                                                     << ""
                                                     << "100"
                                                     << "'' is not a valid floating point value.";
  QTest::newRow("comma") << "200"
                         << "300"
                         << "0,5"
                         << "60"
                         << "'0,5' is not a valid floating point value.";
  // 1e400 does not fit in a double when read.
  QTest::newRow("beyond a double") << "1e400"
                                   << "300"
                                   << "0.5"
                                   << "60"
                                   << "Floating point overflow.";
  // These values read as doubles; the overflow comes from the calculation itself.
  QTest::newRow("overflow in the development") << "1e300"
                                               << "1e300"
                                               << "1"
                                               << "60"
                                               << "Floating point overflow.";
}

// After an error box the focus stays on the button, unlike a refusal, which moves it to a field.
// The old report stays.
void WindowTest::errorBoxLeavesWindowUsable() {
  QFETCH(QString, d);
  QFETCH(QString, rsr);
  QFETCH(QString, s);
  QFETCH(QString, beta);
  QFETCH(QString, text);
  auto form = Open();
  QVERIFY(form);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  const QString report = form->LabelSpravka->text();

  SetFields(*form, d, rsr, s, beta);
  shown_.clear();
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QCOMPARE(shown_.size(), size_t{1});
  QCOMPARE(shown_[0].kind, ShownMessage::Kind::kError);
  QCOMPARE(shown_[0].caption, ApplicationTitle());
  QCOMPARE(shown_[0].text, text);
  QCOMPARE(FocusName(), QStringLiteral("ButtonRaschetRazv"));
  QCOMPARE(form->LabelSpravka->text(), report);

  // With the default values the window computes normally again and gives the same report as the
  // first press.
  shown_.clear();
  SetFields(*form, "200", "300", "0.5", "60");
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QVERIFY(shown_.empty());
  QCOMPARE(form->LabelSpravka->text(), report);
}

// Pressing with the start values fills the report with the core's report in display form, shows
// nothing else and leaves the credit label hidden.
void WindowTest::executeFillsReport() {
  auto form = Open();
  QVERIFY(form);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  const ExecuteOutcome core = CoreOutcome("200", "300", "0.5", "60", Task::kCalculation);
  QCOMPARE(form->LabelSpravka->text(), DisplayText(core.report));
  // Six line breaks: the seven lines of the report.
  QCOMPARE(form->LabelSpravka->text().count(QLatin1Char('\n')), 6);
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
  QVERIFY(shown_.empty());
  QVERIFY(!form->LabelZZZ->isVisible());

  // Choosing the other task alone changes nothing until the next press.
  QTest::mouseClick(form->RButRazvScr, Qt::LeftButton);
  QVERIFY(form->RButRazvScr->isChecked());
  // QDir() is the test's temporary directory; Dirs is included so that nothing named *.scr of any
  // kind may appear.
  QCOMPARE(QDir().entryList({"*.scr"}, QDir::Files | QDir::Dirs), QStringList());
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
}

// A row with no field texts is shown through ShowReport as it is; the others are computed by
// pressing the button.
void WindowTest::reportFitsItsArea_data() {
  // Field texts that the execute button is pressed with, or (no texts) a
  // report shown as it is.  `window_font`: the report fits at the window
  // font itself, with the face the install brings.
  QTest::addColumn<QString>("d");
  QTest::addColumn<QString>("rsr");
  QTest::addColumn<QString>("s");
  QTest::addColumn<QString>("beta");
  QTest::addColumn<QByteArray>("report");
  QTest::addColumn<bool>("window_font");
  QTest::newRow("default elbow") << "200"
                                 << "300"
                                 << "0.5"
                                 << "60" << QByteArray() << true;
  // The fault: one wrapped line pushed the whole-elbow line out of the area.
  QTest::newRow("one line wraps") << "8020"
                                  << "12000"
                                  << "80"
                                  << "90" << QByteArray() << true;
  // These reports need a font smaller than the window's to fit.
  QTest::newRow("largest fixed lengths, weights in the scientific form") << "99999999"
                                                                         << "99999999"
                                                                         << "99999"
                                                                         << "90" << QByteArray() << false;
  QTest::newRow("every number in the scientific form") << "1e154"
                                                       << "1e154"
                                                       << "1"
                                                       << "60" << QByteArray() << false;
  // Empty field texts select the ShowReport path in reportFitsItsArea.
  QTest::newRow("every number at its widest") << ""
                                              << ""
                                              << ""
                                              << "" << QByteArray::fromStdString(WidestReport()) << false;
}

// Checks that each row's report fits the label's area, at the window font when it can, otherwise
// at the largest smaller size that fits.
void WindowTest::reportFitsItsArea() {
  QFETCH(QString, d);
  QFETCH(QString, rsr);
  QFETCH(QString, s);
  QFETCH(QString, beta);
  QFETCH(QByteArray, report);
  QFETCH(bool, window_font);
  auto form = Open();
  QVERIFY(form);
  QLabel* label = form->LabelSpravka;
  if (d.isEmpty()) {
    // ShowReport takes the report's text as it is, with no calculation and no change to the
    // fields.
    form->ShowReport(report.toStdString());
  } else {
    SetFields(*form, d, rsr, s, beta);
    QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
    QVERIFY(shown_.empty());
    // The expected report comes from the core with the same texts, as the button computed it.
    report = QByteArray::fromStdString(
        Execute(otvod4::testing::Request(qPrintable(d), qPrintable(rsr), qPrintable(s), qPrintable(beta)))
            .report);
  }
  QCOMPARE(label->text(), DisplayText(report.toStdString()));
  QCOMPARE(label->geometry(), QRect(8, 416, 733, 133));
  // QFontInfo gives the face actually found, so this fails if Liberation Sans is not installed.
  QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));

  // All seven lines, wrapped, lie inside the area; a smaller font is taken
  // only when the window font would not do, and no smaller than needed.
  const QFont font = label->font();
  QVERIFY2(WrappedHeight(*label, font) <= label->height(),
           qPrintable(QString::number(WrappedHeight(*label, font))));
  if (window_font) {
    QCOMPARE(font.pixelSize(), 13);
  } else {
    // The shrunk size is the largest that fits: one pixel more would overflow the area.
    QVERIFY(font.pixelSize() < 13);
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    QVERIFY(WrappedHeight(*label, larger) > label->height());
  }

  // The next ordinary report is back at the window font.
  form->ShowReport(CoreOutcome("200", "300", "0.5", "60", Task::kCalculation).report);
  QCOMPARE(label->font().pixelSize(), 13);
}

// The report can be selected with the keys, the mouse and its context menu, and copied, without
// changing its text, place or look.
void WindowTest::reportCanBeSelectedAndCopied() {
  auto form = Open();
  QVERIFY(form);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QLabel* label = form->LabelSpravka;
  const QString report = label->text();
  const QString first_line = report.section(QLatin1Char('\n'), 0, 0);
  // The look before any selection, compared at the end once the selection is cleared.
  const QImage before = label->grab().toImage();
  QApplication::clipboard()->clear();

  // The keys, once the label has been clicked: Shift+End selects from the
  // start to the end of the first line; Ctrl+A and Ctrl+C copy it all.
  QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(1, 2));
  QCOMPARE(FocusName(), QStringLiteral("LabelSpravka"));
  QTest::keyClick(label, Qt::Key_End, Qt::ShiftModifier);
  QCOMPARE(label->selectedText(), first_line);
  QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), report);

  // The mouse: a double click selects the word under it.
  QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 6));
  QCOMPARE(label->selectedText(), QStringLiteral("A"));

  // The context menu, in Russian, copies the selection.
  QApplication::clipboard()->clear();
  QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
  // Sent straight to the label, so its standard context menu opens as a popup that can be read at
  // once.
  QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(label, &menu_event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu);
  QStringList items;
  QAction* copy = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    items << action->text();
    // The item's text ends with its shortcut, so it is found by its start.
    if (action->text().startsWith(U("&Копировать"))) copy = action;
  }
  QCOMPARE(items, QStringList({U("&Копировать\tCtrl+C"), U("Выделить всё\tCtrl+A")}));
  QVERIFY(copy);
  copy->trigger();
  menu->close();
  QCOMPARE(QApplication::clipboard()->text(), report);

  // Selecting leaves the report as it was, in its place and its look, and
  // Tab still goes from field to field past it.
  QCOMPARE(label->text(), report);
  QCOMPARE(label->geometry(), QRect(8, 416, 733, 133));
  // Clearing the selection and moving the focus away must bring back exactly the first image.
  label->setSelection(0, 0);
  form->EditD->setFocus(Qt::OtherFocusReason);
  QCOMPARE(label->grab().toImage(), before);
  // Click focus only, which is why Tab passes over the label in tabOrderAndButtonKeys.
  QCOMPARE(label->focusPolicy(), Qt::ClickFocus);
  QVERIFY(shown_.empty());
}

// A report stays in view after its inputs are changed, so it must not pass
// for the new ones: dimmed, with the inputs it was computed for, until the
// next execute; its own seven lines untouched.
void WindowTest::changedFieldsDimTheReport() {
  auto form = Open();
  QVERIFY(form);
  // LabelSpravka is taken to be a ReportLabel for the stale-state calls below.
  auto* report = static_cast<ReportLabel*>(form->LabelSpravka);
  QLabel* note = report->StaleNote();
  QCOMPARE(note->objectName(), QStringLiteral("LabelSpravkaStale"));
  // A change before any report marks nothing.
  form->EditD->setText(QStringLiteral("201"));  // before any report: nothing to dim
  QVERIFY(!report->IsStale());
  form->EditD->setText(QStringLiteral("200"));
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  const QString shown = report->text();
  const QColor current = report->palette().color(QPalette::WindowText);
  QVERIFY(!report->IsStale());

  form->EditS->setFocus(Qt::TabFocusReason);
  form->EditS->selectAll();
  // The text was selected, so these keys replace it with "4.5", which differs from the report's
  // 0.5.
  for (char key : {'4', ',', '5'}) QTest::keyClick(form->EditS, key);
  QVERIFY(report->IsStale());
  QVERIFY(note->isVisible());
  QCOMPARE(note->text(),
           U("Отчет для D = 200, Rsr = 300, S = 0.5, Beta = 60; размеры изменены: нажмите «Выполнить!»"));
  QCOMPARE(report->text(), shown);
  // A stale report is drawn in the palette's disabled text colour.
  QCOMPARE(report->palette().color(QPalette::WindowText),
           report->palette().color(QPalette::Disabled, QPalette::WindowText));
  QVERIFY(report->palette().color(QPalette::WindowText) != current);
  // The note takes the area's last line, in the window font, and the seven
  // lines stay clear of it.
  QVERIFY(report->rect().contains(note->geometry()));
  // The note's bottom edge is the report area's bottom edge.
  QCOMPARE(note->geometry().bottom(), report->rect().bottom());
  QCOMPARE(note->font().pixelSize(), 13);
  // The report's wrapped lines end above the note's top.
  QVERIFY(WrappedHeight(*report, report->font()) <= note->y());

  // The very inputs again: the report is theirs.
  form->EditS->setText(QStringLiteral("0.5"));
  QVERIFY(!report->IsStale());
  QCOMPARE(report->palette().color(QPalette::WindowText), current);

  // A refused execute keeps the old report, still marked.
  form->EditBeta->setText(QStringLiteral("100"));
  QVERIFY(report->IsStale());
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  // The one message is the refusal of Beta = 100.
  QCOMPARE(shown_.size(), size_t{1});
  QVERIFY(report->IsStale());
  QCOMPARE(report->text(), shown);

  form->EditBeta->setText(QStringLiteral("45"));
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  QVERIFY(!report->IsStale());
  QVERIFY(!note->isVisible());
  QVERIFY(report->text() != shown);

  // A report that fills its area makes room for the note in a smaller size.
  SetFields(*form, "1e154", "1e154", "1", "60");
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  const int filling = report->font().pixelSize();
  form->EditD->setText(QStringLiteral("2e154"));
  QVERIFY(report->IsStale());
  // Once stale, the report shrinks further to leave the note its line.
  QVERIFY(report->font().pixelSize() < filling);
  QVERIFY(WrappedHeight(*report, report->font()) <= note->y());
}

// Typed with the comma key or the keypad's decimal key, 4,5 is computed as
// 4.5: the same report as the point gives, never the tenfold 45.
void WindowTest::typedCommaComputesTheDecimal() {
  // The report for the comma typed on the main keys and on the keypad must equal the core's report
  // for S = 4.5.
  auto form = Open();
  QVERIFY(form);
  const std::string wanted = Execute(otvod4::testing::Request("200", "300", "4.5", "60")).report;
  const QKeyCombination keypad_comma(Qt::KeypadModifier, Qt::Key_Comma);
  for (bool keypad : {false, true}) {
    form->EditS->setFocus(Qt::TabFocusReason);
    form->EditS->selectAll();
    QTest::keyClick(form->EditS, '4');
    if (keypad) {
      QTest::keyClick(form->EditS, keypad_comma.key(), keypad_comma.keyboardModifiers());
    } else {
      QTest::keyClick(form->EditS, ',');
    }
    QTest::keyClick(form->EditS, '5');
    QCOMPARE(form->EditS->text(), QStringLiteral("4.5"));
    // Cleared so that the next comparison proves a fresh report.
    form->LabelSpravka->clear();
    QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
    QVERIFY(shown_.empty());
    QCOMPARE(form->LabelSpravka->text(), DisplayText(wanted));
  }
}

// Typing four values, choosing the script task and pressing execute writes the script and puts its
// name on the button.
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
  // The name is the four inputs joined by "x" with the .scr extension.
  QCOMPARE(form->ButtonRaschetRazv->text(), QStringLiteral("530x800x3x90.scr"));
  // The written script must equal the stored reference byte for byte.
  QCOMPARE(ReadFile("530x800x3x90.scr"), ReadFile(OTVOD4_TEST_DATA "/530x800x3x90.scr"));
  QCOMPARE(form->LabelSpravka->text(),
           DisplayText(CoreOutcome("530", "800", "3", "90", Task::kCalculationAndScript).report));

  // The first task leaves the name on the button; any edit puts the
  // command back.
  QTest::mouseClick(form->RButRazv, Qt::LeftButton);
  QTest::mouseClick(form->ButtonRaschetRazv, Qt::LeftButton);
  // Going back to the first task and pressing again leaves the file name on the button.
  QCOMPARE(form->ButtonRaschetRazv->text(), QStringLiteral("530x800x3x90.scr"));
  form->EditBeta->setFocus(Qt::MouseFocusReason);
  // end(false) puts the cursor after the text without selecting it, so Backspace removes only the
  // last "0".
  form->EditBeta->end(false);
  QTest::keyClick(form->EditBeta, Qt::Key_Backspace);
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
  QTest::keyClick(form->EditBeta, '0');
  // Typing the "0" back, so Beta is 90 again, does not restore the file name.
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
}

// A script that cannot be written still gives the calculation's report, keeps the command on the
// button and is reported in one plain box, not an error box.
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
  // The text is the file name and a line break, then the reason the system gives.
  QVERIFY2(Plain()[0].text.startsWith(U("Не удалось записать файл 200x300x0.5x60.scr:\n")),
           qPrintable(Plain()[0].text));
  QVERIFY(Errors().empty());
}

// Whether the credit label appears depends on the inputs, and once shown it stays.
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

// With no settings file the window says so once, disables the button, reads no osmode and takes
// the separator from the locale.
void WindowTest::settingsMissing() {
  QVERIFY(QFile::remove(QStringLiteral("Kav_ini.txt")));
  // ru_RU.UTF-8 gives the comma as the system separator, which the window shows it took.
  const ScopedLocale russian("ru_RU.UTF-8");  // the system's separator is the comma
  auto form = Open();
  QVERIFY(form);
  QCOMPARE(shown_.size(), size_t{1});
  QCOMPARE(shown_[0].kind, ShownMessage::Kind::kPlain);
  QCOMPARE(shown_[0].text, DisplayText(kSettingsMissingMessage));
  QVERIFY(!form->ButtonRaschetRazv->isEnabled());
  QCOMPARE(form->DecimalSeparator(), ',');
  QVERIFY(form->Osmode().empty());

  // The fields still take input and the about box still opens; Tab skips
  // the disabled button.
  form->EditBeta->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->EditBeta, '5');
  QCOMPARE(form->EditBeta->text(), QStringLiteral("5"));
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
  QTest::keyClick(form->EditBeta, Qt::Key_Tab);
  // ButtonRaskroy follows EditBeta because the disabled execute button is skipped.
  QCOMPARE(FocusName(), QStringLiteral("ButtonRaskroy"));
  QTest::keyClick(form->ButtonRaskroy, Qt::Key_Tab);
  QCOMPARE(FocusName(), QStringLiteral("ButtonAboutProgram"));
  QTest::mouseClick(form->ButtonAboutProgram, Qt::LeftButton);
  // The about box opens, as the second recorded message.
  QCOMPARE(shown_.size(), size_t{2});
  QCOMPARE(shown_[1].text, DisplayText(kAboutText));

  // A file that appears later counts from the next start only, and coming
  // back to the window does not read it again.
  WriteFile(QStringLiteral("Kav_ini.txt"), "4133\r\n");
  // Another window takes the activation, so the form is activated a second time.
  QWidget other;
  other.show();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.get()));
  QCoreApplication::processEvents();
  // No new message and the button is still disabled: the settings are read only on the first
  // activation.
  QCOMPARE(shown_.size(), size_t{2});
  QVERIFY(!form->ButtonRaschetRazv->isEnabled());
  QCOMPARE(form->DecimalSeparator(), ',');
}

// Each row is the settings file's bytes and the osmode the window reads from them.
void WindowTest::settingsFileBytes_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QByteArray>("osmode");
  QTest::newRow("CR LF") << QByteArray("4133\r\n") << QByteArray("4133");
  QTest::newRow("no line end") << QByteArray("4133") << QByteArray("4133");
  // Traced: "1\r2\r\n" gives "12".
  QTest::newRow("a lone carriage return is skipped") << QByteArray("1\r2\r\n") << QByteArray("12");
  // The literal is split in two because "\x1a9" would be one hex escape taking the 9. Everything
  // from the Ctrl-Z on is left out, so " \t7" remains.
  QTest::newRow("blanks kept, Ctrl-Z ends the text") << QByteArray(
                                                            " \t7\x1a"
                                                            "9\n")
                                                     << QByteArray(" \t7");
  // Only the first ten characters are kept.
  QTest::newRow("ten characters at most") << QByteArray("12345678901234\r\n") << QByteArray("1234567890");
  QTest::newRow("empty: the calculation stays on") << QByteArray("") << QByteArray("");
}

// Any readable settings file, even an empty one, enables the button and gives the point as
// separator under the Russian locale.
void WindowTest::settingsFileBytes() {
  QFETCH(QByteArray, bytes);
  QFETCH(QByteArray, osmode);
  WriteFile(QStringLiteral("Kav_ini.txt"), bytes);
  const ScopedLocale russian("ru_RU.UTF-8");
  auto form = Open();
  QVERIFY(form);
  QCOMPARE(QByteArray::fromStdString(form->Osmode()), osmode);
  QVERIFY(shown_.empty());
  QVERIFY(form->ButtonRaschetRazv->isEnabled());
  QCOMPARE(form->DecimalSeparator(), '.');
}

// A directory at the settings path shows no message and keeps the button enabled, with no osmode
// and the point as separator.
void WindowTest::settingsFileThatCannotBeRead() {
  // A settings file that exists but cannot be read is no missing file.
  QVERIFY(QFile::remove(QStringLiteral("Kav_ini.txt")));
  QVERIFY(QDir().mkdir(QStringLiteral("Kav_ini.txt")));
  auto form = Open();
  QVERIFY(form);
  QVERIFY(shown_.empty());
  QVERIFY(form->ButtonRaschetRazv->isEnabled());
  QVERIFY(form->Osmode().empty());
  QCOMPARE(form->DecimalSeparator(), '.');
}

// The about box can be opened more than once and shows the same text each time.
void WindowTest::aboutBox() {
  auto form = Open();
  QVERIFY(form);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(form->ButtonAboutProgram, Qt::LeftButton);
  QCOMPARE(shown_.size(), size_t{2});
  for (const ShownMessage& shown : shown_) {
    QCOMPARE(shown.kind, ShownMessage::Kind::kPlain);
    QCOMPARE(shown.text, DisplayText(kAboutText));
  }
  const QString about = U(kAboutText);
  // kAboutText separates its lines with lone carriage returns; the shown text splits on '\n', so
  // the box is given line breaks instead.
  QCOMPARE(about.count(QLatin1Char('\r')), 11);  // twelve lines, single carriage returns
  QVERIFY(!about.contains(QLatin1Char('\n')));
  const QStringList lines = shown_[0].text.split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 12);
  // OTVOD4_VERSION is a string literal joined to the text.
  QCOMPARE(lines[0], QStringLiteral("otvod4 " OTVOD4_VERSION));
  QCOMPARE(lines[1], U("\"Отвод цилиндрический 4-х звенный\""));
  QCOMPARE(lines[6], U("Программа распространяется по лицензии MIT:"));
  // Opening the box leaves the report, the fields and the button as they were.
  QVERIFY(form->LabelSpravka->text().isEmpty());
  QCOMPARE(form->EditD->text(), QStringLiteral("200"));
  QCOMPARE(form->ButtonRaschetRazv->text(), U("Выполнить!"));
}

// Every line of the real about box fits the width of the box's label, so its twelve lines take
// exactly twelve lines on screen.
void WindowTest::aboutBoxLinesFitTheBox() {
  // The real box wraps a line wider than its limit (half the screen's
  // width at most); the fault was "otvod4." alone on a thirteenth line.
  QStringList too_wide;
  int lines_shown = 0;
  const bool closed = CloseRealBox(
      [] { ShowMessage(kAboutText); },
      [&](QMessageBox& box) {
        // Qt's message box names its text label this way. If the label is not found, lines_shown
        // stays 0 and the count check fails.
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label) return;
        const QFontMetrics metrics(label->font());
        const int width = label->contentsRect().width();
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        for (const QString& line : lines)
          if (metrics.horizontalAdvance(line) > width) too_wide << line;
        // The wrapped height divided by the line spacing gives the number of lines shown; twelve
        // means none wrapped.
        lines_shown =
            metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, label->text()).height() /
            metrics.lineSpacing();
      },
      Qt::Key_Escape);
  QVERIFY(closed);
  QVERIFY2(too_wide.isEmpty(), qPrintable(too_wide.join(QLatin1Char('|'))));
  QCOMPARE(lines_shown, 12);
}

// Each row holds the box kind, the text sent, the text expected on screen, the icon and the key
// that closes it.
void WindowTest::messageBoxes_data() {
  QTest::addColumn<bool>("error");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("icon");
  QTest::addColumn<int>("closing_key");
  // A lone '\r' in a message is shown as a line break.
  QTest::newRow("plain box, Esc") << false << "first\rsecond"
                                  << "first\nsecond" << int{QMessageBox::NoIcon} << int{Qt::Key_Escape};
  QTest::newRow("plain box, Enter") << false << "first\rsecond"
                                    << "first\nsecond" << int{QMessageBox::NoIcon} << int{Qt::Key_Return};
  // The error box adds a full stop to a text that lacks one.
  QTest::newRow("error box, Esc") << true << "Floating point overflow"
                                  << "Floating point overflow." << int{QMessageBox::Critical}
                                  << int{Qt::Key_Escape};
}

// Opens one real box per row, reads its title, text, icon, buttons and position, and closes it by
// the row's key.
void WindowTest::messageBoxes() {
  QFETCH(bool, error);
  QFETCH(QString, message);
  QFETCH(QString, text);
  QFETCH(int, icon);
  QFETCH(int, closing_key);
  QString title, shown_text;
  // The starting values are ones the box should not produce, so a box never inspected fails the
  // checks.
  QMessageBox::Icon shown_icon = QMessageBox::Question;
  QStringList buttons;
  bool ok_is_default_and_escape = false;
  QPoint offset_from_screen_centre(-1000, -1000);
  const std::string utf8 = message.toStdString();
  const bool closed = CloseRealBox(
      [&] { error ? ShowErrorBox(utf8) : ShowMessage(utf8); },
      [&](QMessageBox& box) {
        title = box.windowTitle();
        shown_text = box.text();
        shown_icon = box.icon();
        for (QAbstractButton* b : box.buttons()) buttons << b->text();
        ok_is_default_and_escape = box.buttons().size() == 1 && box.defaultButton() == box.buttons()[0] &&
                                   box.escapeButton() == box.buttons()[0];
        // The box is centred on the screen's available area; a pixel of difference either way is
        // allowed.
        offset_from_screen_centre = box.frameGeometry().center() - box.screen()->availableGeometry().center();
      },
      static_cast<Qt::Key>(closing_key));
  QVERIFY(closed);  // the key closed it
  QCOMPARE(title, ApplicationTitle());
  QCOMPARE(shown_text, text);
  QCOMPARE(int{shown_icon}, icon);
  QCOMPARE(buttons, QStringList{"OK"});
  QVERIFY(ok_is_default_and_escape);
  QVERIFY2(
      qAbs(offset_from_screen_centre.x()) <= 1 && qAbs(offset_from_screen_centre.y()) <= 1,
      qPrintable(
          QStringLiteral("%1,%2").arg(offset_from_screen_centre.x()).arg(offset_from_screen_centre.y())));
}

// Qt's own texts are Russian when its translations are installed; initTestCase requires them.
void WindowTest::qtTextsAreRussian() {
  // Qt's own texts, whatever the locale the tests run under.
  QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), U("Открыть"));
  QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), U("Сохранить"));
  QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), U("Отмена"));

  auto form = Open();
  QVERIFY(form);
  // The field's standard context menu is created without being shown and deleted with the
  // unique_ptr.
  std::unique_ptr<QMenu> menu(form->EditD->createStandardContextMenu());
  QStringList items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) items << action->text();
  QCOMPARE(items, QStringList({U("&Отменить действие\tCtrl+Z"), U("&Повторить действие\tCtrl+Y"),
                               U("&Вырезать\tCtrl+X"), U("&Копировать\tCtrl+C"), U("В&ставить\tCtrl+V"),
                               U("Удалить"), U("Выделить всё\tCtrl+A")}));
}

// The rows show the rule: the file name is cut at its first point, every character but the first
// is lowered, and the first keeps its case.
void WindowTest::applicationTitle_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("lower case") << "/usr/bin/otvod4"
                              << "otvod4";
  QTest::newRow("upper case with extension") << "C:/Program Files/OTVOD4.EXE"
                                             << "Otvod4";
  QTest::newRow("cut at the first point") << "/opt/kav/Kav.Otvod.bin"
                                          << "Kav";
  QTest::newRow("the first character stays as it is") << "/opt/kav/oTVOD"
                                                      << "otvod";
}

void WindowTest::applicationTitle() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(ApplicationTitleFor(path), title);
}

// The namespace-scope kConfigHome is built before this main runs, so the application starts with
// it in place.
QTEST_MAIN(WindowTest)
#include "window_form_test.moc"
