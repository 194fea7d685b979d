/*
 * Paints every stock sheet of a plan in a column, with captions, pieces and name labels. SetPlan
 * and resizeEvent call AskForHeight, which asks for the height the column needs at the smallest
 * allowed scale. Scale then picks pixels per millimetre from the current size. SheetRect, SheetsIn
 * and RenderSheet all place sheets by that scale and CaptionHeight, so they agree on one pitch. A
 * paint draws only the sheets and pieces reaching into the exposed rectangle.
 */
#include "app/sheets_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/layout_preview.h"
#include "app/plan_summary.h"
#include "common/figure_text.h"

namespace otvod4::app {
namespace {

constexpr int kMargin = 8;         // pixels round the sheets
constexpr int kSheetSpacing = 12;  // between one sheet and the next one's caption

const QColor kBackground(0xc8, 0xc8, 0xc8);
const QColor kSheetEdge(0xc0, 0xa0, 0x00);  // as the SVG draws the sheet
const QColor kRemnant(0xd8, 0xf0, 0xd8);

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

SheetsView::SheetsView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SheetsView"));
  setMinimumSize(200, 150);
  // Render fills the exposed rectangle with kBackground before drawing, which is what lets Qt skip
  // clearing the widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetsView::SetPlan(const SheetPlan* plan) {
  // A plan without sheets counts as none, so the note is shown and Scale never divides by a zero
  // sheet count.
  plan_ = plan && !plan->sheets.empty() ? plan : nullptr;
  AskForHeight();
  update();
}

void SheetsView::SetNote(const QString& note) {
  note_ = note;
  update();
}

int SheetsView::CaptionHeight() const { return fontMetrics().height() + 4; }

double SheetsView::Scale() const {
  if (!plan_) return 1;
  const SheetSize size = plan_->options.sheet;
  const double n = static_cast<double>(plan_->sheets.size());
  const double across = (width() - 2.0 * kMargin) / size.length;
  const double down =
      (height() - 2.0 * kMargin - n * CaptionHeight() - (n - 1) * kSheetSpacing) / (n * size.width);
  // Example: a 1000×600 view, two 3000×1500 mm sheets and a caption of 20 give across 0.328, down
  // 532/3000 ≈ 0.177 and a floor of 80/1500 ≈ 0.053, so the result is 0.177. The 1e-6 floor keeps
  // the scale positive on a tiny view.
  return std::max(1e-6, std::min(across, std::max(down, kMinSheetPixels / size.width)));
}

void SheetsView::AskForHeight() {
  if (!plan_) {
    setMinimumHeight(150);
    return;
  }
  const SheetSize size = plan_->options.sheet;
  const double n = static_cast<double>(plan_->sheets.size());
  // Scale never returns less than this, so a widget at least as tall as the height computed from
  // it holds every sheet.
  const double scale = std::min((width() - 2.0 * kMargin) / size.length, kMinSheetPixels / size.width);
  const double needed = 2.0 * kMargin + n * (CaptionHeight() + size.width * scale) + (n - 1) * kSheetSpacing;
  // One pixel is added against truncation to int; the result stays between the constructor's 150
  // and Qt's maximum.
  setMinimumHeight(static_cast<int>(std::clamp(needed + 1, 150.0, static_cast<double>(QWIDGETSIZE_MAX))));
}

QRectF SheetsView::SheetRect(std::size_t sheet) const {
  if (!plan_ || sheet >= plan_->sheets.size()) return {};
  const double scale = Scale();
  const SheetSize size = plan_->options.sheet;
  const double w = size.length * scale, h = size.width * scale;
  // Each slot is a caption, the sheet and the spacing, and the sheet starts below its caption.
  // With caption 20 and sheet height 100, sheet 1 starts at 8 + 132 + 20 = 160.
  const double top =
      kMargin + static_cast<double>(sheet) * (CaptionHeight() + h + kSheetSpacing) + CaptionHeight();
  return QRectF(kMargin, top, w, h);
}

QString SheetsView::SheetCaption(std::size_t sheet) const {
  if (!plan_ || sheet >= plan_->sheets.size()) return {};
  const PlannedSheet& s = plan_->sheets[sheet];
  return QStringLiteral("Лист %1 из %2, S = %3 мм: деталей %4, использовано %5, свободно в конце %6 мм")
      .arg(sheet + 1)
      .arg(plan_->sheets.size())
      .arg(Text(ShortFigureText(SheetThickness(*plan_, s))))
      .arg(s.pieces.size())
      .arg(Text(UtilisationText(s.utilisation)))
      .arg(Text(WholeFigureText(s.remnant)));
}

std::pair<std::size_t, std::size_t> SheetsView::SheetsIn(const QRectF& area) const {
  if (!plan_) return {0, 0};
  // The sheets stand one under the other at one pitch: sheet i with its
  // caption from kMargin + i × pitch down.
  const double pitch = CaptionHeight() + plan_->options.sheet.width * Scale() + kSheetSpacing;
  const double n = static_cast<double>(plan_->sheets.size());
  // Example: pitch 132 and an area from 100 to 300 give first = floor(92/132) = 0 and last =
  // floor(292/132) + 1 = 3, so sheets 0 to 2. An area below the column gives first = last = n, an
  // empty range.
  const double first = std::clamp(std::floor((area.top() - kMargin) / pitch), 0.0, n);
  const double last = std::clamp(std::floor((area.bottom() - kMargin) / pitch) + 1, first, n);
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

void SheetsView::Render(QPainter& painter) const { Render(painter, QRectF(0, 0, width(), height())); }

void SheetsView::Render(QPainter& painter, const QRectF& exposed) const {
  painter.fillRect(exposed, kBackground);
  if (!plan_) {
    painter.setPen(Qt::black);
    // The note is centred in the whole widget, not the exposed part, so it stays put when only a
    // part is repainted.
    painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, note_);
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  const auto [first, last] = SheetsIn(exposed);
  for (std::size_t i = first; i < last; ++i) RenderSheet(painter, i, exposed);
}

void SheetsView::RenderSheet(QPainter& painter, std::size_t index, const QRectF& exposed) const {
  const PlannedSheet& sheet = plan_->sheets[index];
  const double scale = Scale();
  const QRectF box = SheetRect(index);
  // The band above the sheet is included, since a paint may expose the caption alone.
  if (!box.adjusted(0, -CaptionHeight(), 0, 0).intersects(exposed)) return;
  // The caption from the sheet's left edge to the view's right, cut
  // short with "…" only when even that is too narrow.
  painter.setFont(font());
  painter.setPen(Qt::black);
  const QRectF caption(box.left(), box.top() - CaptionHeight(), std::max(width() - kMargin - box.left(), 1.0),
                       CaptionHeight());
  painter.drawText(
      caption, Qt::AlignLeft | Qt::AlignVCenter,
      fontMetrics().elidedText(SheetCaption(index), Qt::ElideRight, static_cast<int>(caption.width())));

  // Millimetres from the sheet's lower-left corner, y up, onto pixels.
  const QTransform to_widget(scale, 0, 0, -scale, box.left(), box.bottom());
  // The pieces in the exposed part, and of those the ones drawn big
  // enough for their marking and names to be read.
  std::vector<std::size_t> shown, detailed;
  for (std::size_t p = 0; p < sheet.pieces.size(); ++p) {
    const PatternPiece& shape = sheet.pieces[p].shape;
    const QRectF drawn = to_widget.mapRect(
        QRectF(shape.left, shape.bottom, shape.right - shape.left, shape.top - shape.bottom));
    if (!drawn.intersects(exposed)) continue;
    shown.push_back(p);
    if (std::min(drawn.width(), drawn.height()) >= kDetailPixels) detailed.push_back(p);
  }
  // Saved and restored so that the labels below are placed in widget pixels, with to_widget handed
  // over instead.
  painter.save();
  painter.setTransform(to_widget);
  painter.fillRect(QRectF(0, 0, sheet.size.length, sheet.size.width), Qt::white);
  // Only the last sheet gets the remnant shading, as a strip at the far end of its length.
  if (index + 1 == plan_->sheets.size() && sheet.remnant > 0)
    painter.fillRect(QRectF(sheet.size.length - sheet.remnant, 0, sheet.remnant, sheet.size.width), kRemnant);
  QPen edge(kSheetEdge, 1.5);
  // A cosmetic pen keeps the edge 1.5 pixels wide at any scale.
  edge.setCosmetic(true);
  painter.setPen(edge);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(0, 0, sheet.size.length, sheet.size.width));
  // Markings go first, so the outlines are drawn over them.
  for (std::size_t p : detailed) PaintMarking(painter, sheet.pieces[p].shape);
  for (std::size_t p : shown) PaintOutline(painter, sheet.pieces[p].shape, p);
  painter.restore();

  std::vector<TextLabel> labels;
  for (std::size_t p : detailed)
    for (const TextLabel& label : sheet.pieces[p].labels)
      if (label.role == LabelRole::kName) labels.push_back(label);
  PaintLabels(painter, labels, to_widget, scale, exposed);
}

void SheetsView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  Render(painter, QRectF(event->rect()));
}

void SheetsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The width bounds the scale, so the needed height changes with each resize.
  AskForHeight();
}

}  // namespace otvod4::app
