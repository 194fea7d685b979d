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
// the view asks for more height and its scroll area scrolls.
#include <QString>
#include <QWidget>
#include <cstddef>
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

  void Render(QPainter& painter) const;

  static constexpr int kMinSheetPixels = 80;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int CaptionHeight() const;
  void AskForHeight();

  const SheetPlan* plan_ = nullptr;
  QString note_;
};

}  // namespace otvod4::app
