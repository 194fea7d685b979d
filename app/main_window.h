#pragma once
// The program's one window: three drawings of the elbow and its
// developments, the four dimension fields placed beside their callouts, the
// task choice, the execute and about buttons, and the report.
//
// The window holds no arithmetic: its handlers read the controls, run the
// core's execute command, and show what comes back.
#include <QStringList>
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
struct ExecuteRequest;
enum class Task;
}  // namespace otvod4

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
  QPushButton* ButtonSpravka;

  // Handlers; each runs under RunHandler when its event fires.
  void FormActivate();
  // The key filter of the four fields: digits, the point and backspace
  // pass; a comma (the decimal key of a Russian keyboard and of its keypad)
  // becomes the point; every other typed character becomes the null
  // character, which the field ignores.  Pasted text is not filtered.  Text committed by a dead key, a
  // compose sequence or an input method meets the same filter, character by character.
  // EditSKeyPress and EditDChange keep their historic names but serve all
  // four fields (D, Rsr, S, Beta) alike; EditDChange puts the execute
  // command's caption back on its button when any field's text changes.
  void EditSKeyPress(QObject* sender, QChar& key);
  // Also marks the report as stale while the fields differ from the texts
  // it was computed for (ReportLabel::SetStale).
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

  // The window's side of a refusal by one of the core's four input rules
  // (run in the order S, Beta, D, Rsr): the refusal's message, then the
  // focus on that rule's field with its whole text selected, and the
  // command ends without a further word (SilentAbort).
  [[noreturn]] void RefuseThickness(std::string_view message);
  [[noreturn]] void RefuseAngle(std::string_view message);
  [[noreturn]] void RefuseDiameter(std::string_view message);
  [[noreturn]] void RefuseRadius(std::string_view message);

  // Puts the report into LabelSpravka, wrapped at the area's width.  The
  // area keeps its place and size: a report whose wrapped lines would run
  // below it is set in a smaller size of the window font, one pixel at a
  // time, until all of it is in view.
  void ShowReport(std::string_view report);
  // Sets the report's font as ShowReport says, in the area less the stale
  // note's line while the note shows.
  void FitReport();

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

  // The execute request for the four fields as they stand now.
  ExecuteRequest FieldsRequest(Task task) const;

  [[noreturn]] void Refuse(QLineEdit* field, std::string_view message);
  QStringList FieldTexts() const;
  // The typed text through EditSKeyPress, character by character: what
  // passes, replaced where the filter replaces.
  QString FilterTyped(QObject* field, const QString& typed);
  // The report dimmed with the inputs it belongs to, or shown as current;
  // the note changes only when the report turns stale or current again.
  void MarkReport();
  // The routine of the field the refusal names.
  [[noreturn]] void ShowRefusal(const ExecuteOutcome& outcome);
  // The one place a command of the window meets its outcome: returns on a
  // report; a refusal goes to its field's routine (ShowRefusal), an error
  // to the error box (HandlerError); either ends the command.
  void TakeOutcome(const ExecuteOutcome& outcome);

  QScrollArea* scroll_area_;
  QWidget* content_;
  bool activated_ = false;
  QStringList report_fields_;  // D, Rsr, S, Beta as they stood for the report shown; empty before one
  ElbowParams params_;
  SavedOsmode saved_osmode_;
  char decimal_separator_;
};

}  // namespace otvod4::app
