#pragma once
// The sheet plan's summary under the sheets: a line a sheet, so as many
// lines as the plan has sheets.  It scrolls in a box of its own, at most
// kShownLines lines high and no higher than its text needs, so however many
// sheets a plan has the dialog around it keeps its size.  The text can be
// selected and copied; text() gives all of it, a line to a line.
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <string>

#include "layout/sheet_plan.h"

namespace otvod4::app {

// The sheet options' field of the nesting's time limit, and its tooltip.
inline constexpr const char* kNestSecondsCaption = "Время раскроя по контуру, с:";
std::string NestSecondsHint();

// The thickness a sheet is cut from: a sheet holds pieces of one
// thickness, that of the elbow of its first piece (the first elbow's for a
// sheet without pieces).
double SheetThickness(const SheetPlan& plan, const PlannedSheet& sheet);

// The line above the sheets of a plan: empty, or, when the nesting ran out
// of time, that it did, how the pieces stand instead (the same words as the
// summary's first line, PlacementWords) and how to give it more.
std::string PlanStatusText(const SheetPlan& plan);

// The summary's lines: the sheet and the thickness it is cut from («лист
// 1500 × 6000, S = 3 мм», a line for each thickness in the order of the
// sheets), then the core's PlanSummaryLines.
QStringList SummaryLines(const SheetPlan& plan);

class PlanSummary : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit PlanSummary(QWidget* parent = nullptr);

  void SetLines(const QStringList& lines);
  QString text() const { return toPlainText(); }

  static constexpr int kShownLines = 6;

 private:
  void FitHeight(int lines);
};

}  // namespace otvod4::app
