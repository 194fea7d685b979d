#pragma once
// The program's one window: three drawings of the elbow and its
// developments, the four dimension fields placed beside their callouts, the
// task choice, the execute and about buttons, and the report.
//
// The window holds no arithmetic: its handlers read the controls, run the
// core's execute command, and show what comes back.
#include <QWidget>
#include <string>
#include <string_view>

#include "common/elbow_params.h"
#include "common/settings_file.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace otvod4 {
struct ExecuteOutcome;
}

namespace otvod4::app {

class DrawingPicture;

// The about box, twelve lines separated by carriage returns.
extern const char* const kAboutText;
inline constexpr const char* kWindowCaption = "Отвод цилиндрический 4-х звенный";
inline constexpr const char* kExecuteCaption = "Выполнить!";
inline constexpr const char* kLayoutsCaption = "Раскрой и печать…";

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The controls, named as their objectName.
  DrawingPicture* ImagePerexod;
  QLabel* LabelVvod;
  DrawingPicture* ImageRazv1;
  QLabel* LabelSpravka;
  QLabel* LabelZZZ;
  QLabel* LabelGradus;
  DrawingPicture* ImageRazv2;
  QLineEdit* EditD;
  QLineEdit* EditRsr;
  QLineEdit* EditS;
  QPushButton* ButtonAboutProgram;
  QLineEdit* EditBeta;
  QGroupBox* GrBoxZadacha;
  QRadioButton* RButRazv;
  QRadioButton* RButRazvScr;
  QPushButton* ButtonRaschetRazv;
  QPushButton* ButtonRaskroy;

  // Handlers; each runs under RunHandler when its event fires.
  void FormActivate();
  // The key filter of the four fields: digits, the point and backspace
  // pass; every other typed character becomes the null character, which
  // the field ignores.  Text committed by a dead key, a compose sequence or
  // an input method meets the same filter, character by character.
  void EditSKeyPress(QObject* sender, QChar& key);
  void EditDChange();
  // Runs the core's execute command on the field texts and shows its one
  // outcome: a refusal through the routine of its field, an error in the
  // error box, else the report and, with the second task, the script.
  void ButtonRaschetRazvClick();
  void ButtonAboutProgramClick();
  // The input rules on the field texts, then the dialog "Раскрой и печать"
  // for the accepted elbow.  No script is written, so the settings file is
  // not needed.
  void ButtonRaskroyClick();

  // The window's side of the four input rules, which the core runs in the
  // order S, Beta, D, Rsr: the refusal's message, then the focus on the
  // routine's field with its whole text selected, and the command ends
  // without a further word (SilentAbort).
  [[noreturn]] void ObrabS(std::string_view message);
  [[noreturn]] void ObrabBeta(std::string_view message);
  [[noreturn]] void ObrabD(std::string_view message);
  [[noreturn]] void ObrabRsr(std::string_view message);

  // Puts the report into LabelSpravka, wrapped at the area's width.  The
  // area keeps its place and size: a report whose wrapped lines would run
  // below it is set in a smaller size of the window font, one pixel at a
  // time, until all of it is in view.
  void ShowReport(std::string_view report);

  // Names the script after the four field texts, shows the name on the
  // execute button and writes the file into the working directory.
  void WriteDevelopmentScript(const std::string& name, const std::string& text);

  const SavedOsmode& Osmode() const { return saved_osmode_; }
  // The separator of number conversions: the system's until the settings
  // step at the first activation sets the point.
  char DecimalSeparator() const { return decimal_separator_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The constructor's steps, in this order: the controls are created in
  // the order they overlap, a later one over an earlier one.
  void SetWindowLook();
  void BuildScrollArea();
  void BuildControls(QWidget* content);
  void SetTabOrder();
  void ConnectHandlers();

  [[noreturn]] void Refuse(QLineEdit* field, std::string_view message);
  // The routine of the field the refusal names.
  [[noreturn]] void ShowRefusal(const ExecuteOutcome& outcome);

  QScrollArea* scroll_area_;
  QWidget* content_;
  bool activated_ = false;
  ElbowParams params_;
  SavedOsmode saved_osmode_;
  char decimal_separator_;
};

}  // namespace otvod4::app
