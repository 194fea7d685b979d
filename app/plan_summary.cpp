/*
 * Produces the sheet plan's texts for the dialog and the box that shows them. SummaryLines puts a
 * sheet-and-thickness line for each distinct thickness before the core's own lines. PlanStatusText
 * says something only when the nesting ran short of time. PlanSummary shows the lines read-only
 * and fixes its own height from how many there are.
 */
#include "app/plan_summary.h"

#include <QFontMetrics>
#include <algorithm>
#include <vector>

#include "common/figure_text.h"

namespace otvod4::app {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string Seconds(double seconds) { return ShortFigureText(seconds); }

}  // namespace

double SheetThickness(const SheetPlan& plan, const PlannedSheet& sheet) {
  // A sheet's first piece gives an index into plan.pieces, which gives its elbow and that elbow's
  // S. A sheet with no pieces takes the first elbow's S, or 0 when there are no elbows.
  if (sheet.pieces.empty()) return plan.elbows.empty() ? 0 : plan.elbows.front().params.S;
  return plan.elbows[plan.pieces[sheet.pieces.front().piece].elbow].params.S;
}

std::string NestSecondsHint() {
  return "Сколько секунд процессора раскрой по контуру ищет плотную укладку, до " + Seconds(kMaxNestSeconds) +
         "; не успел — детали стоят полосой";
}

std::string PlanStatusText(const SheetPlan& plan) {
  if (!plan.cut_short) return {};
  const std::string caption = kNestSecondsCaption;
  // substr drops the caption's last character, its trailing colon, so the field's name is quoted
  // without it.
  return "Раскрой по контуру не закончен за " + Seconds(plan.options.nest_seconds) + " с: детали стоят " +
         PlacementWords(plan) + ". Чтобы дать ему больше времени, увеличьте «" +
         caption.substr(0, caption.size() - 1) + "» (до " + Seconds(kMaxNestSeconds) + ")";
}

QStringList SummaryLines(const SheetPlan& plan) {
  QStringList lines;
  std::vector<double> thicknesses;
  for (const PlannedSheet& sheet : plan.sheets) {
    const double s = SheetThickness(plan, sheet);
    // Repeated thicknesses are skipped by exact equality, keeping the order of first appearance.
    // For example, sheets of 3, 3 and 5 mm give two lines.
    if (std::find(thicknesses.begin(), thicknesses.end(), s) != thicknesses.end()) continue;
    thicknesses.push_back(s);
    lines << Text("лист " + SheetSizeText(plan.options.sheet) + ", S = " + ShortFigureText(s) + " мм");
  }
  for (const std::string& line : PlanSummaryLines(plan)) lines << Text(line);
  return lines;
}

PlanSummary::PlanSummary(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Read as the label it replaces, on the dialog's background.
  setBackgroundVisible(false);
  viewport()->setAutoFillBackground(false);
  // Starts at its smallest height before any text is set.
  FitHeight(1);
}

void PlanSummary::SetLines(const QStringList& lines) {
  setPlainText(lines.join(QLatin1Char('\n')));
  FitHeight(static_cast<int>(lines.size()));
}

// Takes one row more than the lines, clamped to 2…kShownLines. For example, 1 line gives 2 rows, 3
// lines give 4, and 10 lines give 6 with the rest scrolled. The document margin counts twice, once
// above and once below, plus the frame's own margins.
void PlanSummary::FitHeight(int lines) {
  // Wrapped lines of a short summary take what is left of the box; past
  // kShownLines the box scrolls.
  const int shown = std::clamp(lines + 1, 2, kShownLines);
  const int line = fontMetrics().lineSpacing();
  const QMargins margins = contentsMargins();
  setFixedHeight(shown * line + static_cast<int>(2 * document()->documentMargin()) + margins.top() +
                 margins.bottom());
}

}  // namespace otvod4::app
