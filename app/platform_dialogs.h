#pragma once
// How a handler of the window ends, and the message boxes the window shows.
//
// A handler either returns, or throws SilentAbort (it has already told the
// user whatever there was to tell, so nothing more is shown), or throws
// anything else, which RunHandler reports in the error box and swallows, so
// the message loop goes on and the window stays usable.
//
// Texts come from the core as UTF-8 with a lone carriage return between
// lines; the boxes show each carriage return as a line break.
#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"

class QWidget;

namespace otvod4::app {

// Ends a handler without a word.
struct SilentAbort {};

// An error whose text goes into the error box (the full stop rule applies).
class HandlerError : public std::exception {
 public:
  explicit HandlerError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// The title of every message box: the program file's name without its
// folder, cut at its first point, every character after the first in lower
// case ("OTVOD4.EXE" gives "Otvod4", "otvod4" stays "otvod4").
QString ApplicationTitleFor(const QString& program_path);
// The title for the running program.
QString ApplicationTitle();

// A core text with its carriage returns turned into line breaks.
QString DisplayText(std::string_view text);

// The plain message box: modal, captioned with the application title, no
// icon, one "OK" button that Enter and Esc press as well, centred on the
// screen.  Returns when the box is closed.
void ShowMessage(std::string_view text);

// The one box that tells of files that could not be written: the plain
// box, one line per file ("Не удалось записать файл …"), nothing when the
// list is empty.
void ShowWriteFailures(const std::vector<FileWriteError>& failures);

// The error box for an error that escaped a handler: stop icon, the
// application title, the message with the full stop rule.
void ShowErrorBox(std::string_view message);

// Runs one handler the way the message loop dispatches it.
void RunHandler(const std::function<void()>& handler);

// A box the window asked for, as the user would have seen it.
struct ShownMessage {
  enum class Kind { kPlain, kError };
  Kind kind = Kind::kPlain;
  QString caption;
  QString text;
};

// While a sink is set, boxes are handed to it instead of being shown (the
// call returns at once, as if the user had pressed OK).  Tests set one so
// that no modal loop can hold them up.  Returns the sink set before.
using MessageSink = std::function<void(const ShownMessage&)>;
MessageSink SetMessageSink(MessageSink sink);

}  // namespace otvod4::app
