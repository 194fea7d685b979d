// The fitting's kind in the dialog "Раскрой и печать": the plain elbow, the
// reducing elbow («D на выходе») and the two cone reducers, what each
// leaves on and off, their refusals beside their fields or as the
// layout's, the common cut's box, and their files, which must be the
// command line's byte for byte.  No modal box is ever opened: messages go
// to a recording sink and the question before a replace is answered here.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <variant>
#include <vector>

#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "app/platform_dialogs.h"
#include "common/figure_text.h"
#include "common/typed_number.h"
#include "config_home.h"
#include "layout/cone_reducer.h"
#include "layout/elbow_model.h"
#include "layout/reducing_elbow.h"
#include "opened_dialog.h"
#include "read_file.h"

using namespace otvod4;
using namespace otvod4::app;
using C = otvod4::app::LayoutsControl;
using otvod4::testing::OpenDialog;
using otvod4::testing::OpenedDialog;
using otvod4::testing::Run;

namespace {

const otvod4::testing::ConfigHome kConfigHome;

constexpr LayoutsControl kSaveButtons[] = {C::kSaveDxf, C::kSavePdf, C::kSaveSvg, C::kSaveAll};
// What means nothing for a reducer.
constexpr LayoutsControl kElbowOnly[] = {C::kRsr,        C::kBeta,     C::kRadiusBasis, C::kPreset,
                                         C::kSegments,   C::kSeams,    C::kSeamAngle,   C::kTangentIn,
                                         C::kTangentOut, C::kCommonCut};

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Converts the path to the platform's file-name encoding before handing it to the shared reader,
// so a temporary folder with non-ASCII characters still opens.
QByteArray ReadFile(const QString& path) {
  return QByteArray::fromStdString(otvod4::testing::ReadFile(QFile::encodeName(path).toStdString()));
}

// A PDF's bytes but for the second it was made in; other files as they are.
QByteArray WithoutCreationDate(QByteArray bytes) {
  const QByteArray key = "/CreationDate (D:";
  const qsizetype at = bytes.indexOf(key);
  const qsizetype end = at < 0 ? -1 : bytes.indexOf(')', at);
  if (end >= 0) bytes.remove(at, end - at);
  return bytes;
}

// The core's refusal of a reducer, as the dialog shows it.
QString ConeRefusal(ConeRequest request) {
  // Asks the core directly, so each expected text is the core's own message rather than a copy; an
  // accepted request yields "(accepted)", which no dialog refusal equals, so such a row fails
  // visibly.
  const OrRefusal<ConeReducer> made = DeriveConeReducer(request);
  const Refusal* refused = RefusalOf(made);
  return refused ? DisplayText(refused->message) : QStringLiteral("(accepted)");
}

}  // namespace

class KindsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before every test function: each test gets a fresh folder, an empty record
  // of messages, a sink that records instead of showing a box, and an automatic "replace" answer.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    shown_.clear();
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
    SetReplaceQuestion([](const QStringList&) { return ReplaceAnswer::kReplace; });
    // Clears what was stored under this organisation and application, so a choice a test saves,
    // such as the common cut, cannot leak into the next test.
    QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4")).clear();
  }
  // Called after every test function; dropping the temporary folder deletes the files the test
  // wrote.
  void cleanup() { dir_.reset(); }

  void kindSwitchTurnsTheElbowsControlsOff();
  void reducerShowsItsGeneratorsAndWarning();
  void reducerAreaIsTheFrustums();
  void refusedFittingIsToldAndWritesNothing_data();
  void refusedFittingIsToldAndWritesNothing();
  void commonCutGoesOffWithNotches();
  void filesAreTheCommandLines_data();
  void filesAreTheCommandLines();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  // Every message that reached the sink during the current test; the tests expect it to stay
  // empty, meaning no box would have been shown.
  std::vector<ShownMessage> shown_;
};

void KindsDialogTest::kindSwitchTurnsTheElbowsControlsOff() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // The kind box lists the plain elbow first, then the concentric and the eccentric reducer.
  QCOMPARE(ui.Items(C::kKind),
           (QStringList{U("Отвод"), U("Переход концентрический"), U("Переход эксцентрический")}));
  QVERIFY(ui.Shown(C::kOutletDiameter));
  QVERIFY(!ui.Shown(C::kConeD2));
  // The seam angle is accepted either way, since it may be off even for the elbow in its starting
  // state; every other elbow control must be on.
  for (const LayoutsControl control : kElbowOnly)
    QVERIFY2(ui.Enabled(control) || control == C::kSeamAngle, qPrintable(ui.ObjectName(control)));

  QVERIFY(ui.Choose(C::kKind, static_cast<int>(FittingKind::kConcentric)));
  for (const LayoutsControl control : kElbowOnly)
    QVERIFY2(!ui.Enabled(control), qPrintable(ui.ObjectName(control)));
  QVERIFY(!ui.Shown(C::kOutletDiameter));
  QVERIFY(ui.Shown(C::kConeD2) && ui.Shown(C::kConeSlopeValue));
  QVERIFY(!ui.Shown(C::kFlatSide));
  QCOMPARE(ui.Items(C::kConeSlope), (QStringList{U("Длина L, мм"), U("Половина угла, °")}));
  // Nothing typed yet: the reducer asks for its figures, nothing is drawn.
  QVERIFY(!dialog.Input());
  QVERIFY(ui.Shown(C::kConeD2Error));
  ui.Enter(C::kConeD2, QStringLiteral("325"));
  ui.Enter(C::kConeSlopeValue, QStringLiteral("400"));
  QVERIFY(dialog.Input());
  QVERIFY(!ui.Shown(C::kConeD2Error) && !ui.Shown(C::kConeSlopeError));
  // A reducer's stem is D×S, then "cone" with D2×L; the elbow's 800 mm radius and 90° angle are
  // absent: "530x3-cone325x400".
  QCOMPARE(dialog.TargetStem(), QDir(dir_->path()).filePath(QStringLiteral("530x3-cone325x400")));
  // A reducer develops as a single piece.
  QCOMPARE(dialog.Input()->layout.pieces.size(), std::size_t{1});

  QVERIFY(ui.Choose(C::kKind, static_cast<int>(FittingKind::kEccentric)));
  QVERIFY(ui.Shown(C::kFlatSide));
  QCOMPARE(ui.Items(C::kFlatSide), (QStringList{U("низ"), U("верх")}));
  QVERIFY(ui.Choose(C::kFlatSide, static_cast<int>(FlatSide::kTop)));
  // Turning the reducer eccentric with the flat side on top appends "-ecc-top" to the same stem.
  QCOMPARE(dialog.TargetStem(), QDir(dir_->path()).filePath(QStringLiteral("530x3-cone325x400-ecc-top")));

  // Back to the elbow: its controls, its table and its own layout again.
  QVERIFY(ui.Choose(C::kKind, static_cast<int>(FittingKind::kElbow)));
  for (const LayoutsControl control : kElbowOnly)
    QVERIFY2(ui.Enabled(control) || control == C::kSeamAngle, qPrintable(ui.ObjectName(control)));
  // Switching back rebuilds the elbow's own layout of four pieces, its marking table headed
  // "звенья I" with row "A", and the plain stem made from the four opening figures.
  QVERIFY(dialog.Input() && dialog.Input()->layout.pieces.size() == 4);
  QCOMPARE(ui.Header(C::kMarkingTable, Qt::Horizontal, 0), U("звенья I"));
  QCOMPARE(ui.Header(C::kMarkingTable, Qt::Vertical, 0), QStringLiteral("A"));
  QCOMPARE(dialog.TargetStem(), QDir(dir_->path()).filePath(QStringLiteral("530x800x3x90")));
}

void KindsDialogTest::reducerShowsItsGeneratorsAndWarning() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(ui.Choose(C::kKind, static_cast<int>(FittingKind::kEccentric)));
  ui.Enter(C::kConeD2, QStringLiteral("219"));
  QVERIFY(ui.ChooseText(C::kConeSlope, U("Половина угла, °")));
  ui.Enter(C::kConeSlopeValue, QStringLiteral("35"));
  QVERIFY(dialog.Input());
  // The flat side's generator is the length along the axis; the seam's
  // the longest; the table gives them from the seam to the flat side.
  ConeRequest request;
  // The same figures as typed in the dialog, given as a half-angle rather than a length, so the
  // core's reducer gives the numbers the table must show.
  request.d = 530;
  request.d2 = 219;
  request.s = 3;
  request.half_angle = 35;
  request.eccentric = true;
  const ConeReducer cone = std::get<ConeReducer>(DeriveConeReducer(request));
  QCOMPARE(ui.Header(C::kMarkingTable, Qt::Horizontal, 0), U(kConePieceName));
  // One table row per generator; the last row is the flat side's generator, equal to the axial
  // length as FigureText prints it, and the first, at the seam, is more than 1 mm longer.
  QCOMPARE(ui.Rows(C::kMarkingTable), static_cast<int>(cone.generators.size()));
  QCOMPARE(ui.Cell(C::kMarkingTable, ui.Rows(C::kMarkingTable) - 1, 0),
           QString::fromStdString(FigureText(cone.length)));
  QVERIFY(ui.Cell(C::kMarkingTable, 0, 0).toDouble() > cone.length + 1);
  // The true-size table: the one piece and the reducer's total.
  QCOMPARE(ui.Rows(C::kCutsTable), 2);
  QCOMPARE(ui.Header(C::kCutsTable, Qt::Vertical, 0), U(kConePieceName));
  QCOMPARE(ui.Header(C::kCutsTable, Qt::Vertical, 1), U("Переход"));
  // Steeper than 30°: the codes' warning where the elbow's sector warnings go.
  QVERIFY(!cone.warnings.empty());
  QVERIFY(ui.Shown(C::kSectorWarnings));
  QCOMPARE(ui.Text(C::kSectorWarnings), QString::fromStdString(cone.warnings.front().text));
  // The reducer has no solid and no sheet plan in the dialog.
  QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("ButtonSave3d"))->isEnabled());
  QVERIFY(ui.ChooseText(C::kSheet, U("1500 × 3000")));
  QCOMPARE(ui.Text(C::kSheetStatus),
           U("Раскроя нет: переход раскладывается на листах командой otvod4-cli --cone … --sheet"));
  // With a sheet chosen, the reducer gets only a status text pointing to the command line, and
  // none of the four save actions is available.
  for (const LayoutsControl button : kSaveButtons) QVERIFY(!ui.Enabled(button));
}

// The development of a concentric reducer is the frustum's lateral surface
// on the neutral layer, π (a + b) × slant; with a seam allowance the cut
// grows by the allowance's strip.
void KindsDialogTest::reducerAreaIsTheFrustums() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(ui.Choose(C::kKind, static_cast<int>(FittingKind::kConcentric)));
  ui.Enter(C::kConeD2, QStringLiteral("325"));
  ui.Enter(C::kConeSlopeValue, QStringLiteral("400"));
  ui.Enter(C::kSeamAllowance, QStringLiteral("10"));
  QVERIFY(dialog.Input());
  // Worked numbers: a = 263.5 and b = 161 mm, a − b = 102.5, slant = hypot(400, 102.5) ≈ 412.9 mm,
  // so the lateral area is π·424.5·412.9 / 1e6 ≈ 0.551 m².
  const double a = (530 - 3) / 2.0, b = (325 - 3) / 2.0;  // neutral radii, the wall's middle
  const double slant = std::hypot(400.0, a - b);
  const double lateral = M_PI * (a + b) * slant / 1e6;  // m²
  const QString cell = ui.Cell(C::kCutsTable, 0, 0);    // "cut (development)"
  // The cell reads "cut (development)": the text before the first space is the cut area, and the
  // text after '(' less its closing ')' is the development.
  const double cut = cell.section(QLatin1Char(' '), 0, 0).toDouble();
  const double development = cell.section(QLatin1Char('('), 1).chopped(1).toDouble();
  QVERIFY2(std::abs(development - lateral) < 0.0015, qPrintable(cell));
  // A 10 mm allowance along the slant adds about 10·412.9 / 1e6 ≈ 0.0041 m²; the 0.0015 tolerance
  // absorbs the rounding of the shown figures.
  QVERIFY2(std::abs(cut - development - 10 * slant / 1e6) < 0.0015, qPrintable(cell));
}

void KindsDialogTest::refusedFittingIsToldAndWritesNothing_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("outlet");
  QTest::addColumn<QString>("d2");
  QTest::addColumn<QString>("slope");  // a length
  // Which label must show the refusal: a field's own error label, or the layout's refusal for a
  // fitting the core rejects.
  QTest::addColumn<int>("beside");     // a LayoutsControl, or kLayoutRefusal
  QTest::addColumn<QString>("text");
  const int elbow = static_cast<int>(FittingKind::kElbow);
  const int concentric = static_cast<int>(FittingKind::kConcentric);
  const int eccentric = static_cast<int>(FittingKind::kEccentric);
  // Rows refused by the core are built from these requests: a D2 equal to D, a D2 of 6 mm that is
  // not above 2·S for S = 3, and a zero length.
  ConeRequest base;
  base.d = 530;
  base.s = 3;
  base.length = 400;
  ConeRequest same = base;
  same.d2 = 530;
  ConeRequest thin = base;
  thin.d2 = 6;
  thin.eccentric = true;
  ConeRequest flat = base;
  flat.d2 = 325;
  flat.length = 0;
  QTest::newRow("outlet not a number") << elbow << "3x5"
                                       << ""
                                       << "" << static_cast<int>(C::kOutletDiameterError)
                                       << DisplayText(std::get<Refusal>(ParseOutletDiameter("3x5")).message);
  // "*" marks a text that depends on the opened dialog's own elbow, so the test body computes it
  // from the core.
  QTest::newRow("outlet not above 2 S")
      << elbow << "6"
      << ""
      << "" << static_cast<int>(C::kLayoutRefusal) << QStringLiteral("*");  // the core's text, checked below
  QTest::newRow("D2 missing") << concentric << ""
                              << ""
                              << "400" << static_cast<int>(C::kConeD2Error) << DisplayText("укажите D2");
  QTest::newRow("length not a number")
      << concentric << ""
      << "325"
      << "4OO" << static_cast<int>(C::kConeSlopeError)
      << DisplayText(std::get<Refusal>(TypedValue("4OO", "длина L")).message);
  QTest::newRow("D2 equal to D") << concentric << ""
                                 << "530"
                                 << "400" << static_cast<int>(C::kLayoutRefusal) << ConeRefusal(same);
  QTest::newRow("D2 not above 2 S") << eccentric << ""
                                    << "6"
                                    << "400" << static_cast<int>(C::kLayoutRefusal) << ConeRefusal(thin);
  QTest::newRow("no length") << concentric << ""
                             << "325"
                             << "0" << static_cast<int>(C::kLayoutRefusal) << ConeRefusal(flat);
}

// Each row fills only its kind's fields, then checks that the refusal shows in the expected place,
// that the dialog has no input, that every save action is off, and that even a direct SaveAll
// writes nothing and raises no message.
void KindsDialogTest::refusedFittingIsToldAndWritesNothing() {
  QFETCH(int, kind);
  QFETCH(QString, outlet);
  QFETCH(QString, d2);
  QFETCH(QString, slope);
  QFETCH(int, beside);
  QFETCH(QString, text);
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(ui.Choose(C::kKind, kind));
  ui.Enter(C::kOutletDiameter, outlet);
  ui.Enter(C::kConeD2, d2);
  ui.Enter(C::kConeSlopeValue, slope);
  if (text == QLatin1String("*")) {
    // Rebuilds the elbow the dialog would lay out from the request, parameters and beta it opened
    // with, with only the typed outlet diameter set, and takes the core's refusal text.
    ElbowShape shape;
    shape.outlet_diameter = outlet.toDouble();
    const OrRefusal<ElbowModel> made =
        LaidOut(DeriveElbow(opened.request, opened.params, opened.outcome.beta_degrees, shape));
    QVERIFY(RefusalOf(made));
    text = DisplayText(RefusalOf(made)->message);
  }
  const auto control = static_cast<LayoutsControl>(beside);
  QVERIFY(ui.Shown(control));
  QCOMPARE(ui.Text(control), text);
  QVERIFY(!dialog.Input());
  for (const LayoutsControl button : kSaveButtons) QVERIFY(!ui.Enabled(button));
  dialog.SaveAll();
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList());
  QVERIFY(shown_.empty());
}

void KindsDialogTest::commonCutGoesOffWithNotches() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(!ui.Checked(C::kCommonCut));
  // The common cut starts unchecked; checking it adds common lines to the layout and "-common" to
  // the stem, and the note beside it stays hidden.
  QVERIFY(!dialog.Input()->layout.shape.common_cut);
  ui.Click(C::kCommonCut);
  QVERIFY(dialog.Input()->layout.shape.common_cut);
  QVERIFY(!dialog.Input()->layout.common_lines.empty());
  QVERIFY(dialog.TargetStem().endsWith(QLatin1String("-common")));
  QVERIFY(!ui.Shown(C::kCommonCutNote));

  // Notch marks take the common cut off the layout and disable its box; the box keeps its check,
  // and the note shows the core's reason.
  QVERIFY(ui.Choose(C::kMarks, static_cast<int>(MatchMarks::kNotches)));
  QVERIFY(!ui.Enabled(C::kCommonCut));
  QVERIFY(ui.Checked(C::kCommonCut));  // as chosen, for when it can be had again
  QCOMPARE(ui.Text(C::kCommonCutNote), QString::fromStdString(CommonCutNotchesMessage()));
  QVERIFY(!dialog.Input()->layout.shape.common_cut);
  // Back to ticks, the still-checked box applies again.
  QVERIFY(ui.Choose(C::kMarks, static_cast<int>(MatchMarks::kTicks)));
  QVERIFY(ui.Enabled(C::kCommonCut) && dialog.Input()->layout.shape.common_cut);

  // Stock sheets take common cuts too.
  QVERIFY(ui.ChooseText(C::kSheet, U("1500 × 6000")));
  QVERIFY(ui.Enabled(C::kCommonCut) && dialog.Input()->layout.shape.common_cut);
  QVERIFY(ui.Choose(C::kSheet, QString()));
  // The dialog is rejected, yet the reopened dialog still has the common cut checked and applied.
  dialog.reject();
  // Kept for the next opening.
  OpenedDialog again = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  QVERIFY(LayoutsDialogProbe(*again.dialog).Checked(C::kCommonCut));
  QVERIFY(again.dialog->Input()->layout.shape.common_cut);
}

void KindsDialogTest::filesAreTheCommandLines_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("outlet");
  QTest::addColumn<QString>("d2");
  QTest::addColumn<bool>("half_angle");
  QTest::addColumn<QString>("slope");
  QTest::addColumn<bool>("flat_top");
  QTest::addColumn<QString>("seam_allowance");
  QTest::addColumn<bool>("common_cut");
  QTest::addColumn<QStringList>("cli");
  QTest::addColumn<QString>("stem");
  const int elbow = static_cast<int>(FittingKind::kElbow);
  // The stems follow the arguments: an outlet adds "-to325", five segments "-n5", a half-angle of
  // 20 gives "a20" where a length gives "x400", and a 5 mm allowance adds "-s5".
  QTest::newRow("reducing elbow") << elbow << "325"
                                  << "" << false << "" << false << "0" << false
                                  << QStringList{"--segments", "5",  "--outlet-diameter",
                                                 "325",        "--", "530",
                                                 "800",        "3",  "90"}
                                  << "530x800x3x90-to325-n5";
  QTest::newRow("common cut") << elbow << ""
                              << "" << false << "" << false << "0" << true
                              << QStringList{"--segments", "5", "--common-cut", "--", "530", "800", "3", "90"}
                              << "530x800x3x90-n5-common";
  QTest::newRow("concentric, length")
      << static_cast<int>(FittingKind::kConcentric) << ""
      << "325" << false << "400" << false << "0" << false
      << QStringList{"--cone", "325", "--length", "400", "--", "530", "3"} << "530x3-cone325x400";
  QTest::newRow("eccentric, half-angle, flat top, seam allowance")
      << static_cast<int>(FittingKind::kEccentric) << ""
      << "325" << true << "20" << true << "5" << false
      << QStringList{"--cone",      "325",         "--half-angle", "20",
                     "--eccentric", "--flat-side", "top",          "--seam-allowance",
                     "5",           "--",          "530",          "3"}
      << "530x3-cone325a20-ecc-top-s5";
}

void KindsDialogTest::filesAreTheCommandLines() {
  QFETCH(int, kind);
  QFETCH(QString, outlet);
  QFETCH(QString, d2);
  QFETCH(bool, half_angle);
  QFETCH(QString, slope);
  QFETCH(bool, flat_top);
  QFETCH(QString, seam_allowance);
  QFETCH(bool, common_cut);
  QFETCH(QStringList, cli);
  QFETCH(QString, stem);
  // The dialog and the command line write into separate folders, so each folder's file list can be
  // compared whole.
  const QString folder = QDir(dir_->path()).filePath(QStringLiteral("dialog"));
  const QString reference = QDir(dir_->path()).filePath(QStringLiteral("reference"));
  QVERIFY(QDir().mkpath(folder) && QDir().mkpath(reference));

  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, folder);
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // Five segments for every row: a reducer leaves them out of its files.
  ui.Enter(C::kSegments, 5);
  QVERIFY(ui.Choose(C::kKind, kind));
  ui.Enter(C::kOutletDiameter, outlet);
  ui.Enter(C::kConeD2, d2);
  if (half_angle) QVERIFY(ui.ChooseText(C::kConeSlope, U("Половина угла, °")));
  ui.Enter(C::kConeSlopeValue, slope);
  if (flat_top) QVERIFY(ui.Choose(C::kFlatSide, static_cast<int>(FlatSide::kTop)));
  ui.Enter(C::kSeamAllowance, seam_allowance);
  if (common_cut) ui.Click(C::kCommonCut);
  // On failure, the message shows the layout's refusal.
  QVERIFY2(dialog.Input(), qPrintable(ui.Text(C::kLayoutRefusal)));
  QVERIFY(ui.Enabled(C::kSaveAll));
  dialog.SaveAll();
  QVERIFY(shown_.empty());

  // Runs the command-line program in the reference folder with the same figures and all three
  // formats; it must exit with 0.
  QCOMPARE(Run(QStringLiteral(OTVOD4_CLI), QStringList{"--dxf", "--pdf", "--svg"} + cli, reference), 0);
  const QStringList names = {stem + ".dxf", stem + ".pdf", stem + ".svg"};
  // Both folders must hold exactly the three files, listed in name order: DXF, PDF, SVG.
  QCOMPARE(QDir(reference).entryList(QDir::Files, QDir::Name), names);
  QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), names);
  for (const QString& name : names) {
    const QByteArray mine = ReadFile(folder + "/" + name);
    QVERIFY2(!mine.isEmpty(), qPrintable(name));
    // Each file must be non-empty and byte-equal to the command line's, apart from the PDF's
    // creation time.
    QVERIFY2(WithoutCreationDate(mine) == WithoutCreationDate(ReadFile(reference + "/" + name)),
             qPrintable(name));
  }
}

QTEST_MAIN(KindsDialogTest)
#include "window_kinds_test.moc"
