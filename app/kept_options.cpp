/*
 * Builds the layouts dialog's kept options as one table of rows, each with a store key, a read
 * that sets a dialog control from a stored value, a write that gives the control's value in stored
 * form, and a default. KeptOptionControls gathers the dialog's control pointers so the free read
 * and write functions can reach each control through a member pointer. The ReadNamed, WriteNamed,
 * ReadText and WriteText templates make the rows for enum combos and plain fields. Load, Save and
 * Reset walk the rows in table order, with the dialog's signals blocked during Load and Reset by
 * SilentControls. The user's own sheets are read before the chosen sheet, so that the chosen size
 * already has an item to match.
 */
#include "app/kept_options.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "app/calibration_dialog.h"
#include "app/layouts_dialog.h"
#include "app/options_store.h"
#include "app/pipe_controls.h"
#include "common/figure_text.h"
#include "layout/elbow_shape.h"
#include "layout/sheet_plan.h"

namespace otvod4::app {

// The controls the table reads and fills, which the dialog keeps to itself.
struct KeptOptionControls {
  // Copies pointers from the dialog, including the common-cut box from its fitting-kind controls
  // and the making and shop fields from its pipe controls, so those must already be built when any
  // row runs.
  explicit KeptOptionControls(const LayoutsDialog& dialog)
      : SpinSegments(dialog.SpinSegments),
        ComboDiameterBasis(dialog.ComboDiameterBasis),
        ComboRadiusBasis(dialog.ComboRadiusBasis),
        ComboSeams(dialog.ComboSeams),
        EditSeamAngle(dialog.EditSeamAngle),
        EditSeamAllowance(dialog.EditSeamAllowance),
        EditJointAllowance(dialog.EditJointAllowance),
        ComboDivisions(dialog.ComboDivisions),
        ComboMarks(dialog.ComboMarks),
        ComboPaper(dialog.ComboPaper),
        EditFolder(dialog.EditFolder),
        ComboSheet(dialog.ComboSheet),
        EditSheetSize(dialog.EditSheetSize),
        ComboGap(dialog.ComboGap),
        EditMargin(dialog.EditMargin),
        EditNestSeconds(dialog.EditNestSeconds),
        CheckCommonCut(dialog.Kinds->CommonCutBox()),
        ComboMaking(dialog.Pipe->ComboMaking),
        EditRootGap(dialog.Pipe->EditRootGap),
        EditKerf(dialog.Pipe->EditKerf),
        EditPipeLengths(dialog.Pipe->EditPipeLengths),
        EditRemnants(dialog.Pipe->EditRemnants),
        EditBevel(dialog.Pipe->EditBevel),
        EditLand(dialog.Pipe->EditLand) {}
  // Pointers only: the widgets belong to the dialog, and a KeptOptionControls is made afresh for
  // each use and lives no longer than that use.
  QSpinBox* SpinSegments;
  QComboBox* ComboDiameterBasis;
  QComboBox* ComboRadiusBasis;
  QComboBox* ComboSeams;
  QLineEdit* EditSeamAngle;
  QLineEdit* EditSeamAllowance;
  QLineEdit* EditJointAllowance;
  QComboBox* ComboDivisions;
  QComboBox* ComboMarks;
  QComboBox* ComboPaper;
  QLineEdit* EditFolder;
  QComboBox* ComboSheet;
  QLineEdit* EditSheetSize;
  QComboBox* ComboGap;
  QLineEdit* EditMargin;
  QLineEdit* EditNestSeconds;
  QCheckBox* CheckCommonCut;
  // How the elbow is made, and the pipe's shop options.
  QComboBox* ComboMaking;
  QLineEdit* EditRootGap;
  QLineEdit* EditKerf;
  QLineEdit* EditPipeLengths;
  QLineEdit* EditRemnants;
  QLineEdit* EditBevel;
  QLineEdit* EditLand;
};

namespace {

// Only pointers are copied, so building the struct on every call costs little; the const dialog
// still yields pointers through which controls can be set.
KeptOptionControls Of(const LayoutsDialog& dialog) { return KeptOptionControls(dialog); }

// The length comes from the view, so the text need not end in a null character.
QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The item of `combo` whose data is `data`, or the one it shows now.
void ChooseData(QComboBox* combo, const QVariant& data) {
  // findData gives -1 for data no item holds, and the combo then keeps the item it already shows
  // rather than being left with none.
  const int index = combo->findData(data);
  if (index >= 0) combo->setCurrentIndex(index);
}

// A combo of the dialog whose items hold an enum, stored as the enum's name
// on the command line.
template <typename Enum, auto FromName, QComboBox* KeptOptionControls::*Combo>
void ReadNamed(LayoutsDialog& dialog, const QVariant& value) {
  // A name FromName does not know gives nothing, and the combo is left as it is; the combo's items
  // hold the enum's int value as data.
  if (const std::optional<Enum> named = FromName(value.toString().toStdString()))
    ChooseData(Of(dialog).*Combo, static_cast<int>(*named));
}
// The reverse of ReadNamed: the current item's data is cast back to the enum and written as that
// enum's command-line name.
template <typename Enum, auto Name, QComboBox* KeptOptionControls::*Combo>
QVariant WriteNamed(const LayoutsDialog& dialog) {
  return Text(Name(static_cast<Enum>((Of(dialog).*Combo)->currentData().toInt())));
}

// A field of the dialog, stored as typed.
template <QLineEdit* KeptOptionControls::*Field>
void ReadText(LayoutsDialog& dialog, const QVariant& value) {
  (Of(dialog).*Field)->setText(value.toString());
}
// The text is stored exactly as typed, whether or not it reads, so a field that does not read
// comes back unchanged next time.
template <QLineEdit* KeptOptionControls::*Field>
QVariant WriteText(const LayoutsDialog& dialog) {
  return (Of(dialog).*Field)->text();
}

// QSpinBox::setValue clamps to the box's range, and text that is not a number converts to 0 and is
// clamped the same way.
void ReadSegments(LayoutsDialog& dialog, const QVariant& value) {
  Of(dialog).SpinSegments->setValue(value.toInt());
}
QVariant WriteSegments(const LayoutsDialog& dialog) { return Of(dialog).SpinSegments->value(); }

// The common cut, kept as "true" or "false".
void ReadCommonCut(LayoutsDialog& dialog, const QVariant& value) {
  // Any stored text other than these two words leaves the box as it is.
  const QString kept = value.toString();
  if (kept == QLatin1String("true") || kept == QLatin1String("false"))
    Of(dialog).CheckCommonCut->setChecked(kept == QLatin1String("true"));
}
QVariant WriteCommonCut(const LayoutsDialog& dialog) {
  return Of(dialog).CheckCommonCut->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
}

// Goes by the paper's name, as PaperFromName reads it; an unknown name leaves the combo unchanged.
void ReadPaper(LayoutsDialog& dialog, const QVariant& value) {
  if (const auto named = PaperFromName(value.toString().toStdString()))
    ChooseData(Of(dialog).ComboPaper, static_cast<int>(*named));
}
// Writes the name of the paper the dialog reports as chosen, not the combo's raw data.
QVariant WritePaper(const LayoutsDialog& dialog) { return Text(PaperSizeOf(dialog.ChosenPaper()).name); }

// The stored text is set as the combo's edit text and is not matched against its items.
void ReadGap(LayoutsDialog& dialog, const QVariant& value) {
  Of(dialog).ComboGap->setEditText(value.toString());
}
QVariant WriteGap(const LayoutsDialog& dialog) { return Of(dialog).ComboGap->currentText(); }

// None is kept as no text.
void ReadCalibration(LayoutsDialog& dialog, const QVariant& value) {
  // CalibrationOfSetting turns the stored text into a calibration before the dialog takes it.
  dialog.SetCalibration(CalibrationOfSetting(value.toString()));
}
QVariant WriteCalibration(const LayoutsDialog& dialog) {
  const Calibration& calibration = dialog.ChosenCalibration();
  // The identity calibration writes empty text, which equals the row's default, so Save removes
  // the key.
  return calibration.identity() ? QString() : CalibrationSetting(calibration);
}

// The seams by the command line's names; a seam angle is the dialog's
// choice "под углом", kept as "angle".
void ReadSeams(LayoutsDialog& dialog, const QVariant& value) {
  // Stored text arrives as a QString and is converted to std::string to match the core's names.
  const std::string kept = value.toString().toStdString();
  // The kAngle placement is matched by its own name before SeamPlacementFromName is asked.
  const std::optional<SeamPlacement> named = kept == SeamPlacementName(SeamPlacement::kAngle)
                                                 ? std::optional<SeamPlacement>(SeamPlacement::kAngle)
                                                 : SeamPlacementFromName(kept);
  // Nothing matched leaves the seams combo as it is.
  if (named) ChooseData(Of(dialog).ComboSeams, static_cast<int>(*named));
}

// "auto" or the count.
void ReadDivisions(LayoutsDialog& dialog, const QVariant& value) {
  // The stored text is either the word "auto" or a plain count.
  const QString kept = value.toString();
  bool number = false;
  const int count = kept.toInt(&number);
  // "auto" fails toInt, so at most one of these two lines takes effect; "12", for example, chooses
  // the item whose data is 12, if there is one.
  if (kept == QLatin1String("auto")) ChooseData(Of(dialog).ComboDivisions, kAutoDivisions);
  if (number) ChooseData(Of(dialog).ComboDivisions, count);
}
QVariant WriteDivisions(const LayoutsDialog& dialog) {
  // The combo's data holds the count, with kAutoDivisions standing for the automatic choice.
  const int count = Of(dialog).ComboDivisions->currentData().toInt();
  return count == kAutoDivisions ? QStringLiteral("auto") : QString::number(count);
}

// The folder only while it still is one; the default is the working folder
// the dialog opened with.
void ReadFolder(LayoutsDialog& dialog, const QVariant& value) {
  // An empty folder, or one that is no longer a directory, falls back to the working folder the
  // dialog opened with.
  const QString kept = value.toString();
  const QString folder = !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : dialog.WorkingFolder();
  Of(dialog).EditFolder->setText(QDir::toNativeSeparators(folder));
}
QVariant WriteFolder(const LayoutsDialog& dialog) {
  // Separators are turned to '/' and both paths cleaned before they are compared, so "C:\work\"
  // and "C:/work" count as the same folder; the working folder writes empty text, the default, and
  // its key is removed.
  const QString folder = QDir::fromNativeSeparators(Of(dialog).EditFolder->text());
  return QDir::cleanPath(folder) == QDir::cleanPath(dialog.WorkingFolder()) ? QString() : folder;
}

// A linear search of kStockSheets using SheetSize's equality.
bool Stock(const SheetSize& size) {
  return std::find(std::begin(kStockSheets), std::end(kStockSheets), size) != std::end(kStockSheets);
}

// "sheet" or "pipe", as the command line's --from-pipe is absent or given.
constexpr const char* kMakingNames[] = {"sheet", "pipe"};
// Each stored name is compared with kMakingNames at the index of each making, and the match is
// chosen by its data.
void ReadMaking(LayoutsDialog& dialog, const QVariant& value) {
  for (const int making : {kFromSheet, kFromPipe})
    if (value.toString() == QLatin1String(kMakingNames[making])) ChooseData(Of(dialog).ComboMaking, making);
}
// Any making but kFromPipe writes "sheet".
QVariant WriteMaking(const LayoutsDialog& dialog) {
  return QLatin1String(kMakingNames[Of(dialog).ComboMaking->currentData().toInt() == kFromPipe ? 1 : 0]);
}

// The size typed beside the list when "Свой размер…" is chosen and the core
// reads it, as the list shows sizes; empty otherwise.
QString TypedSheet(const LayoutsDialog& dialog) {
  // Empty unless the chosen item is the own-size item and the typed text parses; the result is
  // written in SheetSizeText's form, so one size typed two ways stores one text.
  if (Of(dialog).ComboSheet->currentData().toString() != QLatin1String(kOwnSheetItem)) return {};
  const OrRefusal<SheetSize> typed = ParseSheetSize(Of(dialog).EditSheetSize->text().toStdString());
  return RefusalOf(typed) ? QString() : Text(SheetSizeText(std::get<SheetSize>(typed)));
}

// The user's own sizes go between the stock sheets and "Свой размер…",
// each once and only as the core reads it, the latest first.
void ReadUserSheets(LayoutsDialog& dialog, const QVariant& value) {
  // Earlier user sizes are removed first, so reading twice does not duplicate them.
  QComboBox* sheets = Of(dialog).ComboSheet;
  // Runs from the end down to 1, so a removal never shifts an item not yet visited, and item 0 is
  // never touched.
  for (int i = sheets->count() - 1; i > 0; --i) {
    const QString data = sheets->itemData(i).toString();
    const OrRefusal<SheetSize> size = ParseSheetSize(data.toStdString());
    // Items whose data does not parse, the own-size item among them, and stock sizes stay in the
    // list.
    if (!RefusalOf(size) && !Stock(std::get<SheetSize>(size))) sheets->removeItem(i);
  }
  // Each new size is inserted before the own-size item, and own_at moves on each time, so the
  // stored order is kept.
  int own_at = sheets->findData(QLatin1String(kOwnSheetItem));
  for (const QString& text : value.toStringList()) {
    const OrRefusal<SheetSize> size = ParseSheetSize(text.toStdString());
    if (RefusalOf(size)) continue;
    const QString shown = Text(SheetSizeText(std::get<SheetSize>(size)));
    // A size whose text is already in the list, a stock one included, is skipped.
    if (sheets->findData(shown) >= 0) continue;
    sheets->insertItem(own_at++, shown, shown);
  }
}
// A size typed beside the list joins the user's own, the latest first.
QVariant WriteUserSheets(const LayoutsDialog& dialog) {
  // Item 0 is skipped here, matching ReadUserSheets, which never removes it.
  QStringList own;
  for (int i = 1; i < Of(dialog).ComboSheet->count(); ++i) {
    const QString data = Of(dialog).ComboSheet->itemData(i).toString();
    const OrRefusal<SheetSize> size = ParseSheetSize(data.toStdString());
    if (!RefusalOf(size) && !Stock(std::get<SheetSize>(size))) own << data;
  }
  // A typed size that is not stock moves to the front, replacing its older place in the list; for
  // example [a, b] with b typed becomes [b, a], then is trimmed to kMaxUserSheets.
  const QString typed = TypedSheet(dialog);
  if (!typed.isEmpty() && !Stock(std::get<SheetSize>(ParseSheetSize(typed.toStdString())))) {
    own.removeAll(typed);
    own.prepend(typed);
    while (own.size() > kMaxUserSheets) own.removeLast();
  }
  return own;
}

// The size of the list (empty: no sheet plan); a typed size is chosen next
// time as the list's item it joined.
void ReadSheet(LayoutsDialog& dialog, const QVariant& value) {
  const QString kept = value.toString();
  // Item 0 is chosen first, so an empty or unknown stored sheet, or the own-size marker, leaves
  // the first item.
  Of(dialog).ComboSheet->setCurrentIndex(0);
  if (kept != QLatin1String(kOwnSheetItem)) ChooseData(Of(dialog).ComboSheet, kept);
}
QVariant WriteSheet(const LayoutsDialog& dialog) {
  // A typed size is stored as its own text, and on the next load it is found as the item
  // ReadUserSheets added for it.
  const QString chosen = Of(dialog).ComboSheet->currentData().toString();
  return chosen == QLatin1String(kOwnSheetItem) ? TypedSheet(dialog) : chosen;
}

// The table.  A new kept option is a row here (and a sample value in the
// window test that loops over the table).
const std::vector<KeptOption>& Rows() {
  using K = KeptOptionControls;
  // Built once on the first call; the row order is the read order, and user_sheets must come
  // before sheet.
  static const std::vector<KeptOption> rows = {
      // The elbow's shape.
      {"layouts/segments", ReadSegments, WriteSegments, kDefaultSegments},
      {"layouts/diameter_basis", ReadNamed<DiameterBasis, DiameterBasisFromName, &K::ComboDiameterBasis>,
       WriteNamed<DiameterBasis, DiameterBasisName, &K::ComboDiameterBasis>,
       Text(DiameterBasisName(DiameterBasis::kOuter))},
      {"layouts/radius_basis", ReadNamed<RadiusBasis, RadiusBasisFromName, &K::ComboRadiusBasis>,
       WriteNamed<RadiusBasis, RadiusBasisName, &K::ComboRadiusBasis>,
       Text(RadiusBasisName(RadiusBasis::kAxis))},
      {"layouts/seams", ReadSeams, WriteNamed<SeamPlacement, SeamPlacementName, &K::ComboSeams>,
       Text(SeamPlacementName(SeamPlacement::kAlternate))},
      {"layouts/seam_angle", ReadText<&K::EditSeamAngle>, WriteText<&K::EditSeamAngle>, QStringLiteral("0")},
      {"layouts/seam_allowance", ReadText<&K::EditSeamAllowance>, WriteText<&K::EditSeamAllowance>,
       QStringLiteral("0")},
      {"layouts/joint_allowance", ReadText<&K::EditJointAllowance>, WriteText<&K::EditJointAllowance>,
       QStringLiteral("0")},
      {"layouts/divisions", ReadDivisions, WriteDivisions, QString::number(kDefaultDivisions)},
      {"layouts/marks", ReadNamed<MatchMarks, MatchMarksFromName, &K::ComboMarks>,
       WriteNamed<MatchMarks, MatchMarksName, &K::ComboMarks>, Text(MatchMarksName(MatchMarks::kNone))},
      {"layouts/common_cut", ReadCommonCut, WriteCommonCut, QStringLiteral("false")},
      // How it is made: the root gap of both, the pipe's own options.
      {"layouts/making", ReadMaking, WriteMaking, QStringLiteral("sheet")},
      {"layouts/root_gap", ReadText<&K::EditRootGap>, WriteText<&K::EditRootGap>, QStringLiteral("0")},
      {"layouts/kerf", ReadText<&K::EditKerf>, WriteText<&K::EditKerf>, QStringLiteral("0")},
      {"layouts/pipe_lengths", ReadText<&K::EditPipeLengths>, WriteText<&K::EditPipeLengths>, QString()},
      {"layouts/remnants", ReadText<&K::EditRemnants>, WriteText<&K::EditRemnants>, QString()},
      {"layouts/bevel", ReadText<&K::EditBevel>, WriteText<&K::EditBevel>, QStringLiteral("0")},
      {"layouts/land", ReadText<&K::EditLand>, WriteText<&K::EditLand>, QStringLiteral("0")},
      // The files.
      {"layouts/paper", ReadPaper, WritePaper, Text(kPaperRows[0].name)},
      {"layouts/folder", ReadFolder, WriteFolder, QString()},
      // The sheet plan.
      {"layouts/user_sheets", ReadUserSheets, WriteUserSheets, QStringList()},
      {"layouts/sheet", ReadSheet, WriteSheet, QString()},
      {"layouts/gap", ReadGap, WriteGap, QStringLiteral("10")},
      {"layouts/margin", ReadText<&K::EditMargin>, WriteText<&K::EditMargin>, QStringLiteral("10")},
      {"layouts/nest_seconds", ReadText<&K::EditNestSeconds>, WriteText<&K::EditNestSeconds>,
       Text(ShortestText(kDefaultNestSeconds))},
      // The printer, shared with the calibration dialog.
      {kCalibrationSettingKey, ReadCalibration, WriteCalibration, QString()},
  };
  // The vector is static, so the span KeptOptions returns stays valid for the program's life.
  return rows;
}

// The dialog's controls say nothing while the table fills them.
class SilentControls {
 public:
  // Only combos, spin boxes, line edits and check boxes are blocked, and only those not already
  // blocked are recorded.
  explicit SilentControls(LayoutsDialog& dialog) {
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
      const bool option = qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
                          qobject_cast<QLineEdit*>(control) || qobject_cast<QCheckBox*>(control);
      if (option && !control->signalsBlocked()) {
        control->blockSignals(true);
        silenced_.push_back(control);
      }
    }
  }
  // Unblocks only the controls this object blocked, so a control that was already blocked stays
  // blocked.
  ~SilentControls() {
    for (QWidget* control : silenced_) control->blockSignals(false);
  }
  // Not copyable, so one set of controls is never unblocked twice.
  SilentControls(const SilentControls&) = delete;
  SilentControls& operator=(const SilentControls&) = delete;

 private:
  std::vector<QWidget*> silenced_;
};

// Kept outside the table, so ResetKeptOptions leaves the dialog size alone.
constexpr const char* kDialogSizeKey = "layouts/dialog_size";

}  // namespace

std::span<const KeptOption> KeptOptions() { return Rows(); }

void LoadKeptOptions(LayoutsDialog& dialog) {
  // QSettings::value is const and gives the row's default when the key is absent.
  const QSettings store = OptionsStore();
  // The signals stay blocked until the function returns, when the controls are unblocked.
  const SilentControls silent(dialog);
  for (const KeptOption& row : KeptOptions())
    row.read(dialog, store.value(QLatin1String(row.key), row.initial));
}

void SaveKeptOptions(const LayoutsDialog& dialog) {
  QSettings store = OptionsStore();
  for (const KeptOption& row : KeptOptions()) {
    const QVariant value = row.write(dialog);
    // A value equal to the default is removed rather than stored, so only what differs stays in
    // the store.
    if (value == row.initial) {
      store.remove(QLatin1String(row.key));
    } else {
      store.setValue(QLatin1String(row.key), value);
    }
  }
}

QSize KeptDialogSize(const QSize& room) {
  // Nothing stored converts to an invalid size.
  const QSize kept = OptionsStore().value(QLatin1String(kDialogSizeKey)).toSize();
  // An invalid or empty kept size gives `room`; otherwise the size is bounded, so 1200×900 kept in
  // a 1000×800 room gives 1000×800.
  return kept.isValid() && !kept.isEmpty() ? kept.boundedTo(room) : room;
}

void KeepDialogSize(const QSize& size) { OptionsStore().setValue(QLatin1String(kDialogSizeKey), size); }

void ResetKeptOptions(LayoutsDialog& dialog) {
  QSettings store = OptionsStore();
  const SilentControls silent(dialog);
  for (const KeptOption& row : KeptOptions()) {
    // Each control takes its default, and then its key is removed.
    row.read(dialog, row.initial);
    store.remove(QLatin1String(row.key));
  }
}

}  // namespace otvod4::app
