#include "app/sheets_view.h"

#include <QPainter>
#include <algorithm>

#include "app/layout_preview.h"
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
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetsView::SetPlan(const SheetPlan* plan) {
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
  return std::max(1e-6, std::min(across, std::max(down, kMinSheetPixels / size.width)));
}

void SheetsView::AskForHeight() {
  if (!plan_) {
    setMinimumHeight(150);
    return;
  }
  const SheetSize size = plan_->options.sheet;
  const double n = static_cast<double>(plan_->sheets.size());
  const double scale = std::min((width() - 2.0 * kMargin) / size.length, kMinSheetPixels / size.width);
  const double needed = 2.0 * kMargin + n * (CaptionHeight() + size.width * scale) + (n - 1) * kSheetSpacing;
  setMinimumHeight(std::max(150, static_cast<int>(needed) + 1));
}

QRectF SheetsView::SheetRect(std::size_t sheet) const {
  if (!plan_ || sheet >= plan_->sheets.size()) return {};
  const double scale = Scale();
  const SheetSize size = plan_->options.sheet;
  const double w = size.length * scale, h = size.width * scale;
  const double top =
      kMargin + static_cast<double>(sheet) * (CaptionHeight() + h + kSheetSpacing) + CaptionHeight();
  return QRectF(kMargin, top, w, h);
}

QString SheetsView::SheetCaption(std::size_t sheet) const {
  if (!plan_ || sheet >= plan_->sheets.size()) return {};
  const PlannedSheet& s = plan_->sheets[sheet];
  return QStringLiteral("Лист %1 из %2: деталей %3, использовано %4, свободно в конце %5 мм")
      .arg(sheet + 1)
      .arg(plan_->sheets.size())
      .arg(s.pieces.size())
      .arg(Text(UtilisationText(s.utilisation)))
      .arg(Text(WholeFigureText(s.remnant)));
}

void SheetsView::Render(QPainter& painter) const {
  painter.fillRect(QRectF(0, 0, width(), height()), kBackground);
  if (!plan_) {
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, note_);
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double scale = Scale();
  const QRectF view(0, 0, width(), height());
  for (std::size_t i = 0; i < plan_->sheets.size(); ++i) {
    const PlannedSheet& sheet = plan_->sheets[i];
    const QRectF box = SheetRect(i);
    if (!box.adjusted(0, -CaptionHeight(), 0, 0).intersects(view)) continue;
    // The caption from the sheet's left edge to the view's right, cut
    // short with "…" only when even that is too narrow.
    painter.setFont(font());
    painter.setPen(Qt::black);
    const QRectF caption(box.left(), box.top() - CaptionHeight(),
                         std::max(width() - kMargin - box.left(), 1.0), CaptionHeight());
    painter.drawText(
        caption, Qt::AlignLeft | Qt::AlignVCenter,
        fontMetrics().elidedText(SheetCaption(i), Qt::ElideRight, static_cast<int>(caption.width())));

    // Millimetres from the sheet's lower-left corner, y up, onto pixels.
    const QTransform to_widget(scale, 0, 0, -scale, box.left(), box.bottom());
    painter.save();
    painter.setTransform(to_widget);
    painter.fillRect(QRectF(0, 0, sheet.size.length, sheet.size.width), Qt::white);
    if (i + 1 == plan_->sheets.size() && sheet.remnant > 0)
      painter.fillRect(QRectF(sheet.size.length - sheet.remnant, 0, sheet.remnant, sheet.size.width),
                       kRemnant);
    QPen edge(kSheetEdge, 1.5);
    edge.setCosmetic(true);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, sheet.size.length, sheet.size.width));
    for (const PlacedPiece& placed : sheet.pieces) PaintMarking(painter, placed.shape);
    for (std::size_t p = 0; p < sheet.pieces.size(); ++p) PaintOutline(painter, sheet.pieces[p].shape, p);
    painter.restore();

    std::vector<TextLabel> labels;
    for (const PlacedPiece& placed : sheet.pieces)
      for (const TextLabel& label : placed.labels)
        if (label.role == LabelRole::kName) labels.push_back(label);
    PaintLabels(painter, labels, to_widget, scale, view);
  }
}

void SheetsView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter);
}

void SheetsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  AskForHeight();
}

}  // namespace otvod4::app
