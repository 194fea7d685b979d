// The layouts dialog's two tables: the marking (the step, the width and
// the heights at the divisions) and the cuts (every piece's area and
// weights, and the whole elbow's), each built, filled from the input, and
// copied as a spreadsheet takes it.
#include <algorithm>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/layouts_dialog.h"
#include "app/layouts_dialog_parts.h"
#include "common/extended.h"
#include "common/figure_text.h"
#include "layout/pattern_outline.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

namespace {

// Rows of the marking table: the step, the width and the seven heights.
constexpr int kMarkingRows = 9;
// Rows of the cuts table in view before it scrolls: the pieces of a
// six-segment elbow and the elbow's total.
constexpr int kCutsRowsInView = 7;

// The cut with its allowances, the development without them in brackets.
QString CutCell(const QString& cut, const QString& development) {
  // For example, "1.25" and "1.10" give "1.25 (1.10)".
  return cut + QStringLiteral(" (") + development + QLatin1Char(')');
}

}  // namespace

// Starts with the nine rows A, B and h1–h7, and a fixed height that fits exactly the header, those
// nine rows and the frame, which is why both scroll bars are off. ShowMarkingTable later changes
// the row count and switches the vertical bar back on when more rows are needed.
QGroupBox* LayoutsDialog::BuildMarkingGroup() {
  TableMarking = Named(new QTableWidget(kMarkingRows, 2), "TableMarking");
  TableMarking->setHorizontalHeaderLabels({Text("звенья I"), Text("звенья II, ±h")});
  QStringList rows = {QStringLiteral("A"), QStringLiteral("B")};
  for (int i = 1; i <= 7; ++i) rows << QStringLiteral("h%1").arg(i);
  TableMarking->setVerticalHeaderLabels(rows);
  TableMarking->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableMarking->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  TableMarking->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  TableMarking->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TableMarking->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Row height is the font's line height plus six pixels; the fixed height below is computed from
  // it, so the two must change together.
  TableMarking->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  TableMarking->setFixedHeight(TableMarking->horizontalHeader()->sizeHint().height() +
                               kMarkingRows * TableMarking->verticalHeader()->defaultSectionSize() +
                               2 * TableMarking->frameWidth());
  auto* marking = new QGroupBox(Text("Разметка, мм"));
  auto* marking_box = new QVBoxLayout(marking);
  marking_box->addWidget(TableMarking);
  auto* note =
      new QLabel(Text("Высоты h звеньев I от прямой кромки, звеньев II от средней линии вверх "
                      "и вниз."));
  note->setWordWrap(true);
  marking_box->addWidget(note);
  OfferTableCopy(TableMarking);
  return marking;
}

// The cuts table starts empty; its height is fitted in advance for the default segment count plus
// the total row, so the layout does not jump on the first fill.
QGroupBox* LayoutsDialog::BuildCutsGroup() {
  TableCuts = Named(new QTableWidget(0, 4), "TableCuts");
  TableCuts->setHorizontalHeaderLabels(
      {Text("площадь, кв. м"), Text("сталь, кг"), Text("алюминий, кг"), Text("медь, кг")});
  TableCuts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableCuts->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  TableCuts->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  TableCuts->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  TableCuts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FitCutsTable(kDefaultSegments + 1);
  OfferTableCopy(TableCuts);
  auto* cuts = new QGroupBox(Text("Детали: с припусками по контуру реза, в скобках развертка без припусков"));
  auto* cuts_box = new QVBoxLayout(cuts);
  cuts_box->addWidget(TableCuts);
  return cuts;
}

// When ShowFittingMarking returns true, the table keeps whatever that call wrote. Otherwise the
// first value is the step A = B / n, divided in Extended and then stored back to double, and the
// second is the width B. For example, B = 1000 and n = 12 give A = 83.33…, followed by the
// heights.
void LayoutsDialog::ShowMarkingTable() {
  if (ShowFittingMarking()) return;
  auto set = [this](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TableMarking->setItem(row, column, item);
  };
  // The step, the width and the heights h1 … h(N/2+1) at the divisions.
  std::vector<double> values;
  if (input_) {
    const Development& dev = input_->results.dev;
    const int n = ResolvedDivisions(input_->layout.shape, dev.B);
    values = MarkingOrdinates(input_->params, input_->results, n, input_->shape().root_gap);
    values.insert(values.begin(), {StoreDouble(static_cast<Extended>(dev.B) / n), dev.B});
  }
  // Without input the nine default rows remain and every cell shows a dash.
  const int rows = input_ ? static_cast<int>(values.size()) : kMarkingRows;
  // Headers are relabelled only when the count changes: A, B, then h1 up to h(rows−2). The
  // vertical bar appears only past nine rows, because the fixed height fits exactly nine.
  if (TableMarking->rowCount() != rows) {
    TableMarking->setRowCount(rows);
    QStringList names = {QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 1; i <= rows - 2; ++i) names << QStringLiteral("h%1").arg(i);
    TableMarking->setVerticalHeaderLabels(names);
    TableMarking->setVerticalScrollBarPolicy(rows > kMarkingRows ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
  }
  // The second column is filled only when there are more than two segments; with exactly two,
  // every cell in it is a dash. In that column the rows A and B repeat their values, and each
  // height is shown with ±.
  const bool type_ii = input_ && input_->layout.shape.segments > 2;
  for (int row = 0; row < rows; ++row) {
    if (!input_) {
      set(row, 0, Text("—"));
      set(row, 1, Text("—"));
      continue;
    }
    const double value = values[static_cast<std::size_t>(row)];
    set(row, 0, Text(FigureText(value)));
    // The middle segments share the step and the width; their heights are
    // the same h, set off up and down from the centre line.
    set(row, 1,
        !type_ii  ? Text("—")
        : row < 2 ? Text(FigureText(value))
                  : Text("±") + Text(FigureText(value)));
  }
}

// clearContents removes the items but keeps the row count, so the count is set again in every
// case. The reducer's cuts take precedence over the elbow's. There is one row per piece plus a
// final total row: four pieces give five rows, the last named «Переход» or «Отвод».
void LayoutsDialog::ShowCutsTable() {
  TableCuts->clearContents();
  if (!input_) {
    TableCuts->setRowCount(0);
    return;
  }
  const ElbowCuts& cuts = cone_ ? cone_->cuts : input_->layout.cuts;
  const int rows = static_cast<int>(cuts.pieces.size()) + 1;
  TableCuts->setRowCount(rows);
  FitCutsTable(rows);
  QStringList names;
  // Every column shows the cut with allowances and, in brackets, the development without them:
  // first the area, then the steel, aluminium and copper weights.
  auto show = [this](int row, const AreaAndWeights& cut, const AreaAndWeights& development) {
    const QString cells[] = {
        CutCell(Text(SquareMetresText(cut.area)), Text(SquareMetresText(development.area))),
        CutCell(Text(KilogramsText(cut.weights.steel)), Text(KilogramsText(development.weights.steel))),
        CutCell(Text(KilogramsText(cut.weights.aluminium)),
                Text(KilogramsText(development.weights.aluminium))),
        CutCell(Text(KilogramsText(cut.weights.copper)), Text(KilogramsText(development.weights.copper))),
    };
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      TableCuts->setItem(row, column, item);
    }
  };
  for (std::size_t i = 0; i < cuts.pieces.size(); ++i) {
    names << Text(cuts.pieces[i].name);
    show(static_cast<int>(i), cuts.pieces[i].cut, cuts.pieces[i].development);
  }
  names << Text(cone_ ? "Переход" : "Отвод");
  show(rows - 1, cuts.cut, cuts.development);
  TableCuts->setVerticalHeaderLabels(names);
}

// For example, 9 rows get the height of 7 and the remaining two scroll, while 3 rows get exactly
// three row heights. Only the horizontal bar is off, so extra rows can still be scrolled to.
void LayoutsDialog::FitCutsTable(int rows) {
  // As many rows as the elbow has pieces and its total, up to a few; the
  // preview keeps the rest of the height.
  TableCuts->setFixedHeight(TableCuts->horizontalHeader()->sizeHint().height() +
                            std::min(rows, kCutsRowsInView) *
                                TableCuts->verticalHeader()->defaultSectionSize() +
                            2 * TableCuts->frameWidth());
}

// Produces tab-separated text. The header line starts with an empty cell above the row names, and
// each row starts with its name. A missing item becomes an empty field, so the columns stay
// aligned. Every line ends with a newline, the last one too; the default marking table gives ten
// lines of three fields each.
QString LayoutsDialog::TableText(const QTableWidget& table) {
  QStringList lines;
  QStringList header{QString()};
  for (int column = 0; column < table.columnCount(); ++column) {
    const QTableWidgetItem* item = table.horizontalHeaderItem(column);
    header << (item ? item->text() : QString());
  }
  lines << header.join(QLatin1Char('\t'));
  for (int row = 0; row < table.rowCount(); ++row) {
    const QTableWidgetItem* name = table.verticalHeaderItem(row);
    QStringList cells{name ? name->text() : QString()};
    for (int column = 0; column < table.columnCount(); ++column) {
      const QTableWidgetItem* item = table.item(row, column);
      cells << (item ? item->text() : QString());
    }
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The action belongs to the table, and so does its connection, so both end when the table is
// destroyed. The platform's copy key works while the table or one of its children has the focus,
// and the same action appears as the table's context menu.
void LayoutsDialog::OfferTableCopy(QTableWidget* table) {
  auto* copy = new QAction(Text("Копировать таблицу"), table);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, table,
          [table] { QApplication::clipboard()->setText(TableText(*table)); });
  table->addAction(copy);
  table->setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace otvod4::app
