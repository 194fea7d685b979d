#pragma once
// The files a save wrote (or failed to write), one line each under the
// preview: a list that scrolls past a few lines instead of pushing the
// preview and the buttons off the dialog, however many sheets a job has.
// Hidden while it has nothing to say.  Ctrl+C copies the selected lines,
// or all of them.
#include <QListWidget>
#include <QString>

namespace otvod4::app {

class WrittenList : public QListWidget {
 public:
  // Lines in view before the list scrolls.
  static constexpr int kLinesInView = 4;

  explicit WrittenList(QWidget* parent = nullptr);

  // The lines, separated by '\n', as a label takes its text; empty hides it.
  void setText(const QString& text);
  QString text() const;
};

}  // namespace otvod4::app
