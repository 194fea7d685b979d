#pragma once
// Standard output and standard error, written with plain system calls so
// that no failure goes unseen: a report that cannot be delivered (a full
// disk, /dev/full, a closed descriptor) is an error of its own, never a
// silent exit 0.
#include <optional>
#include <string>
#include <string_view>

namespace otvod4::cli {

struct OutputError {
  std::string reason;  // in Russian, for the user
};

// Call once at start, before any file is opened.  A standard descriptor that
// the caller left closed (`>&-`) is held open on /dev/null, so that no file
// opened later takes its number and receives the report or a message; a
// closed standard output is remembered, and WriteStandardOutput then fails.
void ClaimStandardStreams();

// Writes all of `text` to standard output.
std::optional<OutputError> WriteStandardOutput(std::string_view text);

// Closes standard output after the last write, so that a failure that the
// file system reports only on closing is seen too.  Call once.
std::optional<OutputError> CloseStandardOutput();

// A text from outside (an argument, a line of a file) as a message repeats
// it on a terminal: line feed as \n, tab as \t, carriage return as \r,
// any other byte below 0x20 and DEL as \xNN; everything else, UTF-8
// included, as it is.  No escape sequence reaches the terminal and a
// message keeps its lines.
std::string EscapeControlBytes(std::string_view text);

// One message on standard error: "otvod4-cli: ", the text with every \r
// turned into a line feed, and a final line feed.  A failure here has no
// one left to tell and is ignored.
void PrintMessage(std::string_view text);

}  // namespace otvod4::cli
