/*
 * Turns a batch file's bytes into numbered UTF-8 lines and splits each line into its fields.
 * LineReader refills a fixed buffer from the ByteSource and keeps its position, a pending CR and
 * the encoding across calls, so a line may span refills. The encoding is settled once, by the
 * first non-ASCII line. SplitRow then cuts a line at the separator chosen by SeparatorOf, with
 * quoted fields handled by TakeQuoted. ColumnLabel, Echo and EchoIn build message text that names
 * a column and cuts long quotes at a character boundary.
 */
#include "cli/batch_rows.h"

#include <algorithm>

#include "common/code_page_1251.h"

namespace otvod4::cli {
namespace {

// Each Read asks for at most 64 KiB.
constexpr std::size_t kReadSize = std::size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The quoted field whose opening quote is at `quote`, into `raw`: up to the
// closing quote, "" standing for one quote.  Returns where the field ends
// (its separator, or the line's end); a missing closing quote or text after
// it is the row's first fault.
std::size_t TakeQuoted(std::string_view line, std::size_t quote, char separator, std::string& raw,
                       std::size_t index, std::optional<Refusal>& malformed) {
  std::size_t i = quote + 1;
  // Worked trace for `"a""b" ,x` with the quote at 0: "a" is appended, the doubled quote adds one
  // quote, then "b" is appended. The closing quote leaves i at 6, and the blank is skipped to the
  // comma at 7, so 7 is returned with no fault.
  while (true) {
    const std::size_t next_quote = line.find('"', i);
    if (next_quote == std::string_view::npos) {
      raw.append(line.substr(i));
      // Only the row's first fault is kept, so a later field cannot overwrite it.
      if (!malformed) malformed = Refusal{ColumnLabel(index) + ": нет закрывающей кавычки"};
      return line.size();
    }
    raw.append(line.substr(i, next_quote - i));
    i = next_quote + 1;
    if (i >= line.size() || line[i] != '"') break;
    raw += '"';
    ++i;
  }
  const std::size_t after = line.find_first_not_of(' ', i);
  // Only blanks after the closing quote means the field is the line's last one.
  if (after == std::string_view::npos) return line.size();
  const std::size_t end = std::min(line.find(separator, after), line.size());
  if (after != end && !malformed) {
    malformed = Refusal{ColumnLabel(index) + ": после закрывающей кавычки идет «" +
                        Echo(line.substr(after, end - after)) + "»"};
  }
  return end;
}

}  // namespace

LineReader::LineReader(ByteSource& source) : source_(source), buffer_(kReadSize) {}

LineReader::Status LineReader::Next(BatchLine& line) {
  line_.clear();
  line.too_long = false;
  bool started = false;  // some byte of this line was seen
  while (true) {
    // Reaching the buffer's end does not end the line: the buffer is refilled and scanning goes
    // on, unless the source has already given 0.
    if (at_ == filled_) {
      if (ended_) break;
      const long got = source_.Read(buffer_.data(), buffer_.size(), error_);
      if (got < 0) return Status::kFailed;
      if (got == 0) {
        ended_ = true;
        break;
      }
      at_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
    // A CR at the end of the previous line, even one at the end of a buffer, makes a following LF
    // part of that line end, so CR LF never yields an extra empty line.
    if (after_cr_) {
      after_cr_ = false;
      if (buffer_[at_] == '\n') {
        ++at_;
        continue;
      }
    }
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(at_);
    const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(filled_);
    const auto stop = std::find_if(begin, end, IsLineEnd);
    const auto length = static_cast<std::size_t>(stop - begin);
    // Bytes past kMaxBatchLine are still consumed, through at_, so the next line starts at its
    // true beginning while memory stays bounded.
    const std::size_t room = kMaxBatchLine - line_.size();
    line_.append(&*begin, std::min(length, room));
    if (length > room) line.too_long = true;
    // This is set even for zero bytes, so an empty line between two line ends is still returned as
    // a line.
    started = true;
    at_ += length;
    if (stop != end) {
      after_cr_ = *stop == '\r';
      ++at_;
      break;
    }
  }
  // A file ending in a line end gives no trailing empty line: the final call sees no byte and
  // reports the end.
  if (!started && ended_) return Status::kEnd;
  ++number_;
  std::string_view text = line_;
  if (number_ == 1 && text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
    encoding_ = Encoding::kUtf8;
  }
  line.number = number_;
  line.text = Decoded(text, line.too_long);
  return Status::kLine;
}

std::string_view LineReader::Decoded(std::string_view bytes, bool too_long) {
  // Pure ASCII lines leave the encoding undecided and are returned untouched.
  if (encoding_ == Encoding::kUndecided) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return bytes;
    // A line cut at kMaxBatchLine may end inside a character.
    bool utf8 = IsUtf8(bytes);
    // A UTF-8 character has at most 4 bytes, so trimming up to 3 trailing bytes of a truncated
    // line recovers a character split by the cut.
    for (std::size_t cut = 1; !utf8 && too_long && cut <= 3 && cut < bytes.size(); ++cut)
      utf8 = IsUtf8(bytes.substr(0, bytes.size() - cut));
    encoding_ = utf8 ? Encoding::kUtf8 : Encoding::kCodePage1251;
  }
  if (encoding_ == Encoding::kUtf8) return bytes;
  decoded_.clear();
  AppendCodePage1251AsUtf8(bytes, decoded_);
  return decoded_;
}

bool BlankRow(std::string_view line) { return line.find_first_not_of(" \t,;") == std::string_view::npos; }

char SeparatorOf(std::string_view first_line) {
  return first_line.find(';') != std::string_view::npos ? ';' : ',';
}

void SplitRow(std::string_view line, char separator, RowFields& fields) {
  fields.count = 0;
  fields.malformed.reset();
  std::size_t at = 0;
  // The loop stops after raw.size() fields, which is kMaxRowFields + 1.
  while (fields.count < fields.raw.size()) {
    const std::size_t index = fields.count++;
    std::string& raw = fields.raw[index];
    raw.clear();
    // Blanks before an opening quote are skipped, while an unquoted field keeps its blanks.
    const std::size_t first = line.find_first_not_of(' ', at);
    if (first != std::string_view::npos && line[first] == '"') {
      at = TakeQuoted(line, first, separator, raw, index, fields.malformed);
    } else {
      const std::size_t end = std::min(line.find(separator, at), line.size());
      raw.append(line.substr(at, end - at));
      at = end;
    }
    // A trailing separator yields one more, empty field: "a," gives count 2 with raw[1] empty.
    if (at >= line.size()) return;
    ++at;  // past the separator
  }
}

std::string ColumnLabel(std::size_t index) {
  return "столбец " + std::to_string(index + 1) + " (" + std::string(ColumnName(index)) + ")";
}

std::string_view ColumnName(std::size_t index) {
  static constexpr std::string_view kNames[kMaxRowFields] = {
      "D",        "RSR",      "S",    "BETA",   "SEGMENTS",   "SEAM_ALLOWANCE", "JOINT_ALLOWANCE",
      "QUANTITY", "OUTLET_D", "KIND", "LENGTH", "HALF_ANGLE", "FLAT_SIDE"};
  // Any index past the table gets one fixed word.
  return index < std::size(kNames) ? kNames[index] : std::string_view("лишний");
}

std::string EchoIn(std::string message, std::string_view text) {
  // A short text already appears whole, so the message is left as it is; otherwise only the first
  // occurrence is shortened.
  if (text.size() <= kMaxEchoBytes) return message;
  if (const auto at = message.find(text); at != std::string::npos)
    message.replace(at, text.size(), Echo(text));
  return message;
}

std::string Echo(std::string_view text) {
  if (text.size() <= kMaxEchoBytes) return std::string(text);
  std::size_t cut = kMaxEchoBytes;
  // Back off over continuation bytes to the start of the character.
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back)
    --cut;
  return std::string(text.substr(0, cut)) + "…";
}

}  // namespace otvod4::cli
