/*
 * Fills the pipe «Раскрой» tab from a PipeWork. The constructor stacks the PipeView over the
 * plain-text label and the two read-only tables, which sit side by side. SetWork hands the work to
 * the view, then rewrites both tables and the label from the work's cut plan and, when it has one,
 * its stock plan. Each call rebuilds everything from the work it is given, so nothing is carried
 * over between calls except the pointer the view keeps.
 */
#include "app/pipe_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "app/pipe_view.h"
#include "app/pipe_work.h"
#include "common/figure_text.h"

namespace otvod4::app {

namespace {

// Both overloads read UTF-8. The const char* one lets the Cyrillic literals be passed without
// first building a std::string.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The table starts with no rows, and each Show* call sets the row count. Cells cannot be edited,
// the row numbers are hidden and every column fits its contents.
QTableWidget* Table(const char* name, const QStringList& headers) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()));
  table->setObjectName(QString::fromLatin1(name));
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return table;
}

// Column 0 holds the name or index and stays left-aligned. Every later column holds a figure and
// is right-aligned so the digits line up. setItem gives the new item to the table, which replaces
// any item already in that cell.
void SetRow(QTableWidget* table, int row, const QStringList& cells) {
  for (int column = 0; column < cells.size(); ++column) {
    auto* item = new QTableWidgetItem(cells[column]);
    if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
  }
}

QString Figure(double value) { return Text(FigureText(value)); }

// Makes one row per piece, in the cut plan's order. The straight-end column shows a dash for a
// type_ii piece, and the last column says whether the piece is turned.
void ShowPieces(QTableWidget* table, const PipeCutPlan& cut) {
  table->setRowCount(static_cast<int>(cut.pieces.size()));
  int row = 0;
  for (const PipeCutPiece& piece : cut.pieces)
    SetRow(table, row++,
           {Text(piece.name), Figure(piece.heel), Figure(piece.centre), Figure(piece.throat),
            piece.type_ii ? Text("—") : Figure(piece.straight_end), piece.turned ? Text("да") : Text("нет")});
}

void ShowOrdinates(QTableWidget* table, const PipeCutPlan& cut) {
  // Setting the row count to the division count also drops any rows left over from a longer
  // earlier plan.
  table->setRowCount(static_cast<int>(cut.divisions.size()));
  int row = 0;
  for (const PipeCutDivision& division : cut.divisions)
    SetRow(table, row++,
           {QString::number(division.index), Figure(division.phi), Figure(division.position),
            Figure(division.height), Figure(division.inside_height), Figure(division.torch_angle)});
}

// Always gives two lines, plus a third when outside_template_note is set. Without a stock plan it
// stops there. With one, it adds a line of the plan's totals and then a line for each stock pipe.
QStringList PipeLines(const PipeWork& work) {
  const PipeCutPlan& cut = work.pipe.cut;
  QStringList lines;
  lines << Text("Наклон плоскости реза " + FigureText(cut.alpha) + "°, отступ (cutback) " +
                FigureText(cut.cutback) + " мм, шаг разметки " + FigureText(cut.step) + " мм");
  lines << Text("Ширина реза " + FigureText(cut.options.kerf) + " мм, зазор в корне шва " +
                FigureText(cut.options.root_gap) + " мм; труба на один отвод " +
                FigureText(cut.total_length) + " мм");
  if (cut.outside_template_note)
    lines << Text("Стенка толще 5 % D: шаблон наружный, оборачивается по наружной поверхности трубы");
  if (!work.stock) return lines;
  const StockPlan& plan = *work.stock;
  lines << Text("Труб: " + std::to_string(plan.pipes.size()) + " (нижняя граница " +
                std::to_string(plan.lower_bound) + "), длина труб " + FigureText(plan.stock_length) +
                " мм, обрезки " + FigureText(plan.offcut) + " мм");
  // Pre-incremented in the loop, so the stock pipes are numbered from 1.
  int number = 0;
  for (const StockPipe& pipe : plan.pipes)
    lines << Text("  труба " + std::to_string(++number) + ": " + FigureText(pipe.length) + " мм, деталей " +
                  std::to_string(pipe.pieces.size()) + ", обрезок " + FigureText(pipe.offcut) + " мм");
  return lines;
}

}  // namespace

// The drawing gets stretch 3 and the row of tables stretch 2; inside that row the two tables share
// the width equally.
PipePage::PipePage(QWidget* parent)
    : QWidget(parent),
      View(new PipeView),
      TablePieces(
          Table("TablePipePieces", {Text("Звено"), Text("По спинке, мм"), Text("По оси, мм"),
                                    Text("По горлу, мм"), Text("Прямой участок, мм"), Text("Поворот 180°")})),
      TableOrdinates(
          Table("TablePipeOrdinates", {Text("№"), Text("φ, °"), Text("По окружности, мм"),
                                       Text("Снаружи, мм"), Text("Внутри, мм"), Text("Угол резака, °")})),
      LabelPipe(new QLabel) {
  setObjectName(QStringLiteral("PipePage"));
  LabelPipe->setObjectName(QStringLiteral("LabelPipe"));
  LabelPipe->setWordWrap(true);
  // Plain text, so the figures and the "%" in the lines are never read as markup. Selectable, so
  // the figures can be copied.
  LabelPipe->setTextFormat(Qt::PlainText);
  LabelPipe->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* tables = new QHBoxLayout;
  tables->addWidget(TablePieces, 1);
  tables->addWidget(TableOrdinates, 1);
  auto* box = new QVBoxLayout(this);
  box->addWidget(View, 3);
  box->addWidget(LabelPipe);
  box->addLayout(tables, 2);
}

// A null work clears the rows and the label while the view draws nothing. Otherwise each Show*
// resizes its table to the new plan's counts before filling it.
void PipePage::SetWork(const PipeWork* work) {
  View->SetWork(work);
  if (!work) {
    TablePieces->setRowCount(0);
    TableOrdinates->setRowCount(0);
    LabelPipe->clear();
    return;
  }
  ShowPieces(TablePieces, work->pipe.cut);
  ShowOrdinates(TableOrdinates, work->pipe.cut);
  LabelPipe->setText(PipeLines(*work).join(QLatin1Char('\n')));
}

}  // namespace otvod4::app
