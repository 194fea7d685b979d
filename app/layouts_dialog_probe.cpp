/*
 * Drives and reads the layouts dialog's controls by a LayoutsControl value instead of by widget
 * type. The constructor finds every control once by the object name kNames gives it and stops the
 * program with qFatal when one is missing. Each action or read then casts the found widget to the
 * type it needs, and a wrong type is also fatal. Compile-time checks keep kNames as long as the
 * enum and in its order, so an index into kNames is a control's value.
 */
#include "app/layouts_dialog_probe.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtGlobal>
#include <utility>

#include "app/layout_preview.h"
#include "app/layouts_dialog.h"
#include "app/plan_summary.h"
#include "app/sheet_planner.h"
#include "app/sheets_view.h"
#include "app/written_list.h"

namespace otvod4::app {
namespace {

using C = LayoutsControl;

// The controls by the names the dialog gives them, in the enum's order.
constexpr std::pair<LayoutsControl, const char*> kNames[] = {
    {C::kD, "EditD"},
    {C::kRsr, "EditRsr"},
    {C::kS, "EditS"},
    {C::kBeta, "EditBeta"},
    {C::kDiameterBasis, "ComboDiameterBasis"},
    {C::kRadiusBasis, "ComboRadiusBasis"},
    {C::kPreset, "ComboPreset"},
    {C::kSegments, "SpinSegments"},
    {C::kSeams, "ComboSeams"},
    {C::kSeamAllowance, "EditSeamAllowance"},
    {C::kJointAllowance, "EditJointAllowance"},
    {C::kSeamAngle, "EditSeamAngle"},
    {C::kTangentIn, "EditTangentIn"},
    {C::kTangentOut, "EditTangentOut"},
    {C::kDivisions, "ComboDivisions"},
    {C::kMarks, "ComboMarks"},
    {C::kKind, "ComboKind"},
    {C::kOutletDiameter, "EditOutletDiameter"},
    {C::kConeD2, "EditConeD2"},
    {C::kConeSlope, "ComboConeSlope"},
    {C::kConeSlopeValue, "EditConeSlope"},
    {C::kFlatSide, "ComboFlatSide"},
    {C::kCommonCut, "CheckCommonCut"},
    {C::kCommonCutNote, "LabelCommonCutNote"},
    {C::kOutletDiameterError, "LabelOutletDiameterError"},
    {C::kConeD2Error, "LabelConeD2Error"},
    {C::kConeSlopeError, "LabelConeSlopeError"},
    {C::kPaper, "ComboPaper"},
    {C::kFolder, "EditFolder"},
    {C::kSheet, "ComboSheet"},
    {C::kSheetSize, "EditSheetSize"},
    {C::kGap, "ComboGap"},
    {C::kMargin, "EditMargin"},
    {C::kNestSeconds, "EditNestSeconds"},
    {C::kQuantity, "EditQuantity"},
    {C::kDError, "LabelDError"},
    {C::kRsrError, "LabelRsrError"},
    {C::kSError, "LabelSError"},
    {C::kBetaError, "LabelBetaError"},
    {C::kSeamAllowanceError, "LabelSeamAllowanceError"},
    {C::kJointAllowanceError, "LabelJointAllowanceError"},
    {C::kSeamAngleError, "LabelSeamAngleError"},
    {C::kTangentInError, "LabelTangentInError"},
    {C::kTangentOutError, "LabelTangentOutError"},
    {C::kSheetSizeError, "LabelSheetSizeError"},
    {C::kGapError, "LabelGapError"},
    {C::kMarginError, "LabelMarginError"},
    {C::kNestSecondsError, "LabelNestSecondsError"},
    {C::kQuantityError, "LabelQuantityError"},
    {C::kBases, "LabelBases"},
    {C::kCentreToEnd, "LabelCentreToEnd"},
    {C::kSectorWarnings, "LabelSectorWarnings"},
    {C::kPresetLine, "LabelPreset"},
    {C::kLayoutSize, "LabelSheetSize"},
    {C::kSheetCount, "LabelSheetCount"},
    {C::kLayoutRefusal, "LabelLayoutRefusal"},
    {C::kSheetStatus, "LabelSheetStatus"},
    {C::kSheetPlan, "LabelSheetPlan"},
    {C::kWritten, "LabelWritten"},
    {C::kViewTabs, "ViewTabs"},
    {C::kProgressSheets, "ProgressSheets"},
    {C::kMarkingTable, "TableMarking"},
    {C::kCutsTable, "TableCuts"},
    {C::kChooseFolder, "ButtonChooseFolder"},
    {C::kFit, "ButtonFit"},
    {C::kCancelSheets, "ButtonCancelSheets"},
    {C::kSaveDxf, "ButtonSaveDxf"},
    {C::kSavePdf, "ButtonSavePdf"},
    {C::kSaveSvg, "ButtonSaveSvg"},
    {C::kSaveAll, "ButtonSaveAll"},
    {C::kOpenPdf, "ButtonOpenPdf"},
    {C::kPrint, "ButtonPrint"},
    {C::kCalibration, "ButtonCalibration"},
    {C::kResetOptions, "ButtonResetOptions"},
    {C::kClose, "ButtonClose"},
};
// One name for each enum value, no more and no fewer.
static_assert(std::size(kNames) == kLayoutsControlCount);

// Entry i must hold the enumerator with value i; otherwise ObjectName would return another
// control's name.
constexpr bool InEnumOrder() {
  for (int i = 0; i < kLayoutsControlCount; ++i)
    if (static_cast<int>(kNames[i].first) != i) return false;
  return true;
}
static_assert(InEnumOrder());

// findChild searches the dialog's descendants by object name. A missing control stops the program
// instead of returning null.
template <class Found>
Found* FindIn(LayoutsDialog& dialog, const QString& name) {
  auto* found = dialog.findChild<Found*>(name);
  if (!found) qFatal("the layouts dialog has no %s", qPrintable(name));
  return found;
}

}  // namespace

// Relies on the order checked above: the enum value is the index into kNames.
QString LayoutsDialogProbe::ObjectName(LayoutsControl control) {
  return QString::fromLatin1(kNames[static_cast<std::size_t>(control)].second);
}

// Looks every control up once, so a renamed or missing control is fatal as soon as the probe is
// built, not at first use.
LayoutsDialogProbe::LayoutsDialogProbe(LayoutsDialog& dialog)
    : preview_(dialog.Preview), sheets_(dialog.Sheets), planner_(dialog.Planner) {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    controls_[i] = FindIn<QWidget>(dialog, ObjectName(static_cast<LayoutsControl>(i)));
}

// qobject_cast gives null for a widget of another type, and that is made fatal with both names in
// the message.
template <class Control>
Control* LayoutsDialogProbe::As(LayoutsControl control) const {
  auto* as = qobject_cast<Control*>(Widget(control));
  if (!as) qFatal("%s is no %s", qPrintable(ObjectName(control)), Control::staticMetaObject.className());
  return as;
}

// Spin boxes take the text as an int; toInt gives 0 for text that is not a number. Combo boxes
// take it as edit text, and any other widget must be a QLineEdit.
void LayoutsDialogProbe::Enter(LayoutsControl field, const QString& text) const {
  QWidget* widget = Widget(field);
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    spin->setValue(text.toInt());
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    combo->setEditText(text);
  } else {
    As<QLineEdit>(field)->setText(text);
  }
}

// Returns false, changing nothing, when no item holds the data. Otherwise it also emits activated,
// as a user's pick would, so handlers connected to activated run and not only those on the index
// change.
bool LayoutsDialogProbe::Choose(LayoutsControl list, const QVariant& data) const {
  auto* combo = As<QComboBox>(list);
  const int index = combo->findData(data);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  return true;
}

// For a tab widget it selects the first tab with exactly this text. For a combo it selects the
// item by text, as Choose does by data.
bool LayoutsDialogProbe::ChooseText(LayoutsControl list, const QString& text) const {
  if (auto* tabs = qobject_cast<QTabWidget*>(Widget(list))) {
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == text) {
        tabs->setCurrentIndex(i);
        return true;
      }
    return false;
  }
  auto* combo = As<QComboBox>(list);
  const int index = combo->findText(text);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  return true;
}

void LayoutsDialogProbe::Click(LayoutsControl button) const { As<QAbstractButton>(button)->click(); }

// Label, line edit, combo box, spin box and button are tried in turn; WrittenList is matched with
// dynamic_cast and PlanSummary with qobject_cast. Any other widget is fatal, so no value is
// returned after the last check.
QString LayoutsDialogProbe::Text(LayoutsControl control) const {
  QWidget* widget = Widget(control);
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* written = dynamic_cast<WrittenList*>(widget)) return written->text();
  if (auto* summary = qobject_cast<PlanSummary*>(widget)) return summary->text();
  qFatal("%s shows no text", qPrintable(ObjectName(control)));
}

// The current tab for a tab widget, otherwise the current combo item, which is -1 when none is
// chosen.
int LayoutsDialogProbe::Index(LayoutsControl list) const {
  if (auto* tabs = qobject_cast<QTabWidget*>(Widget(list))) return tabs->currentIndex();
  return As<QComboBox>(list)->currentIndex();
}

QVariant LayoutsDialogProbe::Data(LayoutsControl list) const { return As<QComboBox>(list)->currentData(); }

QStringList LayoutsDialogProbe::Items(LayoutsControl list) const {
  const auto* combo = As<QComboBox>(list);
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

int LayoutsDialogProbe::Find(LayoutsControl list, const QVariant& data) const {
  return As<QComboBox>(list)->findData(data);
}

// isVisible needs the widget's ancestors shown too, while isHidden reports only the widget's own
// hide state. In a dialog that is not shown, both can be false.
bool LayoutsDialogProbe::Shown(LayoutsControl control) const { return Widget(control)->isVisible(); }
bool LayoutsDialogProbe::Hidden(LayoutsControl control) const { return Widget(control)->isHidden(); }
bool LayoutsDialogProbe::Enabled(LayoutsControl control) const { return Widget(control)->isEnabled(); }
bool LayoutsDialogProbe::Checked(LayoutsControl box) const { return As<QAbstractButton>(box)->isChecked(); }

int LayoutsDialogProbe::Rows(LayoutsControl table) const { return As<QTableWidget>(table)->rowCount(); }

// An empty cell has no item and reads as an empty string.
QString LayoutsDialogProbe::Cell(LayoutsControl table, int row, int column) const {
  const QTableWidgetItem* item = As<QTableWidget>(table)->item(row, column);
  return item ? item->text() : QString();
}

// A section with no header item reads as an empty string.
QString LayoutsDialogProbe::Header(LayoutsControl table, Qt::Orientation orientation, int section) const {
  const auto* widget = As<QTableWidget>(table);
  const QTableWidgetItem* item = orientation == Qt::Horizontal ? widget->horizontalHeaderItem(section)
                                                               : widget->verticalHeaderItem(section);
  return item ? item->text() : QString();
}

}  // namespace otvod4::app
