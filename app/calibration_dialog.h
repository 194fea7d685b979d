#pragma once
// "Калибровка принтера": for a printer that does not print true, the user
// types what the two 100 mm check bars of a print measured, and the
// template is then drawn larger or smaller by 100/measured in each
// direction (export/tiling.h Calibration), in the PDF and in printing
// alike.  What he typed is kept between runs.
#include <QDialog>
#include <QString>

#include "common/refusal.h"
#include "export/tiling.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace otvod4::app {

inline constexpr const char* kCalibrationDialogCaption = "Калибровка принтера";

// Where the calibration is kept, in OptionsStore.
inline constexpr const char* kCalibrationSettingKey = "printer/calibration";
// The calibration kept between runs; none (100 × 100) when nothing was
// kept or what is kept is not a calibration.
Calibration KeptCalibration();
void KeepCalibration(const Calibration& calibration);
// The calibration as it is kept, and back: none for a text that is not one.
QString CalibrationSetting(const Calibration& calibration);
Calibration CalibrationOfSetting(const QString& kept);

// One measured length as the user types it: the command line's rules
// (ParseCalibration) and messages, with either a point or a comma before
// the decimals.
OrRefusal<double> ParseMeasuredLength(const QString& text);

class CalibrationDialog : public QDialog {
  Q_OBJECT

 public:
  // The fields start with the kept calibration.
  explicit CalibrationDialog(QWidget* parent = nullptr);

  QLineEdit* EditHorizontal;  // the bar along the top of the page, mm
  QLineEdit* EditVertical;    // the bar along the left side, mm
  QLabel* LabelError;         // why the typed lengths are refused; hidden when none
  QPushButton* ButtonReset;   // back to 100 and 100: the printer prints true
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;

  // What the fields make, or why not.
  OrRefusal<Calibration> Typed() const;

  // Keeps what the fields make and closes; with a refused field, says why
  // beside the fields and stays open.
  void accept() override;

 private:
  void FitWrappedLines();
};

}  // namespace otvod4::app
