/*
 * Writes to the standard descriptors with plain write and close calls and turns every failure into
 * an OutputError with a reason for the user. ClaimStandardStreams must run first: it fills closed
 * descriptors 0 to 2 with /dev/null and records a closed standard output in a file-level flag that
 * WriteStandardOutput and CloseStandardOutput then check. WriteAll repeats partial and interrupted
 * writes; PrintMessage uses it on standard error and ignores any failure. EscapeControlBytes
 * shares no state with the rest.
 */
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/atomic_file.h"

namespace otvod4::cli {
namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

bool standard_output_was_closed = false;

// Only EBADF means the number is free; any other failure of fcntl counts the descriptor as open.
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Puts /dev/null under the number `fd`.
void HoldOnNull(int fd, int flags) {
  const int null = ::open("/dev/null", flags);
  // When open itself got the number `fd` it is already in place; a failed open leaves the number
  // closed.
  if (null < 0 || null == fd) return;
  ::dup2(null, fd);
  ::close(null);
}

// The whole text, or false with the system's error code.
bool WriteAll(int fd, std::string_view text, int& error) {
  while (!text.empty()) {
    // write may take only part of the text, so the rest is written in further rounds.
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

OutputError Failure(int error) { return OutputError{WriteFailureReason(error)}; }

}  // namespace

void ClaimStandardStreams() {
  // In this order, so that each /dev/null lands on the lowest free number.
  if (!IsOpen(kStandardInput)) HoldOnNull(kStandardInput, O_RDONLY);
  if (!IsOpen(kStandardOutput)) {
    standard_output_was_closed = true;
    HoldOnNull(kStandardOutput, O_WRONLY);
  }
  if (!IsOpen(kStandardError)) HoldOnNull(kStandardError, O_WRONLY);
}

std::optional<OutputError> WriteStandardOutput(std::string_view text) {
  if (standard_output_was_closed) return OutputError{"стандартный вывод закрыт"};
  int error = 0;
  if (!WriteAll(kStandardOutput, text, error)) return Failure(error);
  return std::nullopt;
}

std::optional<OutputError> CloseStandardOutput() {
  if (standard_output_was_closed) return OutputError{"стандартный вывод закрыт"};
  // A file system may report a failed write only when the file is closed.
  if (::close(kStandardOutput) != 0 && errno != EINTR) return Failure(errno);
  return std::nullopt;
}

std::string EscapeControlBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      // Any other control byte becomes \x and two lowercase hex digits, so 0x07 is written as
      // \x07.
      out.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xf]);
    } else {
      out += c;
    }
  }
  return out;
}

void PrintMessage(std::string_view text) {
  std::string line = "otvod4-cli: ";
  line.reserve(line.size() + text.size() + 1);
  // A carriage return becomes a line feed, so the cursor cannot go back and overwrite the start of
  // the line.
  for (const char c : text) line += c == '\r' ? '\n' : c;
  line += '\n';
  int ignored = 0;
  WriteAll(kStandardError, line, ignored);
}

}  // namespace otvod4::cli
