#pragma once
// The sheet plan on screen: every stock sheet of the plan, one under the
// other, with its pieces as they stand on it (drawn as the layout's preview
// draws its pieces), their names, and above each sheet its number, its
// utilisation and the free length at its end; the free strip at the end of
// the last sheet, the remnant, is shaded.  Without a plan the view shows a
// note in its middle ("раскрой…", why there is no plan).
//
// The sheets fill the width of the view and share its height; when there
// are so many that a sheet would be drawn less than kMinSheetPixels high,
// the view asks for more height and its scroll area scrolls.  A paint draws
// only the sheets and pieces in the exposed part, so a plan of thousands of
// sheets costs what the few on screen cost; a piece's marking and names are
// drawn only while the piece is drawn at least kDetailPixels across, big
// enough for them to be read.
#include <QString>
#include <QWidget>
#include <cstddef>
#include <utility>
#include <vector>

#include "layout/sheet_plan.h"

namespace otvod4::app {

class SheetsView : public QWidget {
  Q_OBJECT

 public:
  explicit SheetsView(QWidget* parent = nullptr);

  // The plan to draw, or nothing; the plan must outlive its use here (the
  // owner sets another or nullptr before it goes).
  void SetPlan(const SheetPlan* plan);
  const SheetPlan* Plan() const { return plan_; }
  // The note shown while there is no plan.
  void SetNote(const QString& note);
  const QString& Note() const { return note_; }

  // Pixels a millimetre, and sheet i's rectangle and caption in the view.
  double Scale() const;
  QRectF SheetRect(std::size_t sheet) const;
  QString SheetCaption(std::size_t sheet) const;
  // The sheets that reach into `area` of the view, as [first, last); empty
  // without a plan.
  std::pair<std::size_t, std::size_t> SheetsIn(const QRectF& area) const;

  // Draws the part `exposed` of the view (all of it by default).
  void Render(QPainter& painter) const;
  void Render(QPainter& painter, const QRectF& exposed) const;

  static constexpr int kMinSheetPixels = 80;
  static constexpr double kDetailPixels = 24;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int CaptionHeight() const;
  void AskForHeight();
  void RenderSheet(QPainter& painter, std::size_t index, const QRectF& exposed) const;

  const SheetPlan* plan_ = nullptr;
  QString note_;
};

}  // namespace otvod4::app
