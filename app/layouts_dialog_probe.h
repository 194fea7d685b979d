#pragma once
// The layouts dialog as its tests and benchmarks work it: the options set as
// a user sets them (an item chosen in a list, a text typed into a field, a
// button clicked) and what the dialog shows read back (a text, whether it
// is shown or enabled, a table's cells, the preview's layout, the sheets'
// plan), every control named by what it is for (LayoutsControl).  The
// dialog keeps its controls to itself; this is the one way in from outside,
// and besides the planner a test waits on, it reads only what the user sees.
//
// Where a test needs the widget itself, for a key, a mouse button or the
// wheel sent as the window system sends them, or for its geometry, Widget()
// hands it out.
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>
#include <array>

namespace otvod4::app {

class LayoutPreview;
class LayoutsDialog;
class SheetPlanner;
class SheetsView;

enum class LayoutsControl {
  // The elbow's fields and their bases, and the standard's sizes.
  kD,
  kRsr,
  kS,
  kBeta,
  kDiameterBasis,
  kRadiusBasis,
  kPreset,
  // The shape and the files' options.
  kSegments,  // a spin box: its text is the count
  kSeams,
  kSeamAllowance,
  kJointAllowance,
  kSeamAngle,
  kTangentIn,
  kTangentOut,
  kDivisions,
  kMarks,
  // The fitting: its kind, the elbow's outlet, the reducer's fields, and
  // the common cut (a check box, with the note why it is off).
  kKind,
  kOutletDiameter,
  kConeD2,
  kConeSlope,  // «Длина L, мм» or «Половина угла, °»
  kConeSlopeValue,
  kFlatSide,
  kCommonCut,
  kCommonCutNote,
  kOutletDiameterError,
  kConeD2Error,
  kConeSlopeError,
  kPaper,
  kFolder,
  // The sheet plan's options.
  kSheet,
  kSheetSize,  // the size typed beside "Свой размер…"
  kGap,        // an editable list
  kMargin,
  kNestSeconds,
  kQuantity,
  // The refusal shown beside each field.
  kDError,
  kRsrError,
  kSError,
  kBetaError,
  kSeamAllowanceError,
  kJointAllowanceError,
  kSeamAngleError,
  kTangentInError,
  kTangentOutError,
  kSheetSizeError,
  kGapError,
  kMarginError,
  kNestSecondsError,
  kQuantityError,
  // What the dialog tells.
  kBases,           // "D внутренний 514 мм → наружный 530 мм"
  kCentreToEnd,     // from the meeting point of the axes to each end face
  kSectorWarnings,  // the codes' sector-angle warnings
  kPresetLine,      // the fields a chosen size gives
  kLayoutSize,      // "Размер раскроя: …"
  kSheetCount,      // the PDF's pages
  kLayoutRefusal,
  kSheetStatus,  // "раскрой…", a refusal, or empty with a plan
  kSheetPlan,    // the plan's summary lines
  kWritten,      // the files written, a line each
  // The views and the tables.
  kViewTabs,  // «Раскрой», «Листы»
  kProgressSheets,
  kMarkingTable,
  kCutsTable,
  // The buttons.
  kChooseFolder,
  kFit,
  kCancelSheets,
  kSaveDxf,
  kSavePdf,
  kSaveSvg,
  kSaveAll,
  kOpenPdf,
  kPrint,
  kCalibration,
  kResetOptions,
  kClose,
};
inline constexpr int kLayoutsControlCount = static_cast<int>(LayoutsControl::kClose) + 1;

class LayoutsDialogProbe {
 public:
  explicit LayoutsDialogProbe(LayoutsDialog& dialog);

  // The user's acts.  Enter types `text` in place of what a field holds (a
  // line, the editable gap list, the segment count's spin box), as typing
  // does, each change told at once.  Choose picks the item of a list that
  // holds `data`, ChooseText the item showing `text` (or the tab of the
  // views), as a click on the item does; both say whether it was there.
  // Click presses a button, as a click with the mouse does.
  void Enter(LayoutsControl field, const QString& text) const;
  void Enter(LayoutsControl field, int value) const { Enter(field, QString::number(value)); }
  [[nodiscard]] bool Choose(LayoutsControl list, const QVariant& data) const;
  [[nodiscard]] bool ChooseText(LayoutsControl list, const QString& text) const;
  void Click(LayoutsControl button) const;

  // What is shown: the text of a label, a field, a button, a spin box, the
  // list of written files, or the item a list shows; the chosen item's (or
  // tab's) place and data; every item's text; the place of the item that
  // holds `data` (−1: none).
  QString Text(LayoutsControl control) const;
  int Index(LayoutsControl list) const;
  QVariant Data(LayoutsControl list) const;
  QStringList Items(LayoutsControl list) const;
  int Find(LayoutsControl list, const QVariant& data) const;
  // Shown: visible on screen with its window; Hidden: hidden itself.
  bool Shown(LayoutsControl control) const;
  bool Hidden(LayoutsControl control) const;
  bool Enabled(LayoutsControl control) const;
  // A check box's state.
  bool Checked(LayoutsControl box) const;
  // A table's size, a cell's text and a header's ("" where there is none).
  int Rows(LayoutsControl table) const;
  QString Cell(LayoutsControl table, int row, int column) const;
  QString Header(LayoutsControl table, Qt::Orientation orientation, int section) const;

  // The preview of the layout, the «Листы» view, and the planner behind it
  // (its Finished signal tells a plan made, cancelled or refused).
  LayoutPreview& Preview() const { return *preview_; }
  SheetsView& Sheets() const { return *sheets_; }
  SheetPlanner& Planner() const { return *planner_; }

  // The control itself, for events sent to it and for its geometry.
  QWidget* Widget(LayoutsControl control) const { return controls_[static_cast<std::size_t>(control)]; }
  // The control's name as the window's widgets have it ("SpinSegments").
  static QString ObjectName(LayoutsControl control);

 private:
  template <class Control>
  Control* As(LayoutsControl control) const;

  std::array<QWidget*, std::size_t{kLayoutsControlCount}> controls_{};
  LayoutPreview* preview_ = nullptr;
  SheetsView* sheets_ = nullptr;
  SheetPlanner* planner_ = nullptr;
};

}  // namespace otvod4::app

// For the tests' tables of controls (QTest columns, QVariant).
Q_DECLARE_METATYPE(otvod4::app::LayoutsControl)
