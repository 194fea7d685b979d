#pragma once
// The program's one window: three drawings of the elbow and its
// developments, the four dimension fields placed beside their callouts, the
// task choice, the execute and about buttons, and the report.
//
// The window holds no arithmetic: its handlers read the controls, run the
// core's rules and execute command, and show what comes back.
#include <QWidget>
#include <string>

#include "calc/input_rules.h"
#include "common/elbow_params.h"
#include "common/settings_file.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace otvod4::app {

class SvgPicture;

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
  SvgPicture* ImagePerexod;
  QLabel* LabelVvod;
  SvgPicture* ImageRazv1;
  QLabel* LabelSpravka;
  QLabel* LabelZZZ;
  QLabel* LabelGradus;
  SvgPicture* ImageRazv2;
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
  // the field ignores.
  void EditSKeyPress(QObject* sender, QChar& key);
  void EditDChange();
  void ButtonRaschetRazvClick();
  void ButtonAboutProgramClick();
  // The input rules on the field texts, then the dialog "Раскрой и печать"
  // for the accepted elbow.  No script is written, so the settings file is
  // not needed.
  void ButtonRaskroyClick();

  // The input rules on their fields.  A refused value shows its message,
  // puts the focus on its field with the text selected and throws
  // SilentAbort; a text that is no number throws HandlerError.
  void ObrabS();
  void ObrabBeta();
  void ObrabD();
  void ObrabRsr();

  // Names the script after the four field texts, shows the name on the
  // execute button and writes the file into the working directory.
  void WriteDevelopmentScript(const std::string& name, const std::string& text);

  const ElbowParams& Params() const { return params_; }
  const SavedOsmode& Osmode() const { return saved_osmode_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using InputRule = InputOutcome (*)(std::string_view, char, ElbowParams&);
  void Obrab(InputRule rule, QLineEdit* field);
  QLineEdit* Field(InputField field) const;

  QScrollArea* scroll_area_;
  QWidget* content_;
  bool activated_ = false;
  ElbowParams params_;
  SavedOsmode saved_osmode_;
};

// The one window of the program, set by main for the whole run.
extern TForm1* Form1;

}  // namespace otvod4::app
