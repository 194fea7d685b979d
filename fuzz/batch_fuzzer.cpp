// The batch runner: the input is the batch file.  Its lines are counted
// here again (a byte-order mark, LF, CR LF and a lone CR), and the output
// must hold one line per non-blank row, in order, each a complete JSON
// object, valid UTF-8, starting with the row's number; only the first
// non-blank row may be missing, and then it is named as the header.  A
// refused row echoes each text as the rules say (at most 200 bytes, then
// "…"), and a row without quotes echoes its fields exactly.  The same file
// read a byte at a time gives the same lines.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/batch_rows.h"
#include "cli/options.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "fuzz_check.h"

namespace {

class MemoryStreams : public otvod4::cli::BatchStreams {
 public:
  MemoryStreams(std::string_view input, std::size_t chunk) : input_(input), chunk_(chunk) {}
  long Read(char* buffer, std::size_t size, int&) override {
    const std::size_t n = std::min({size, chunk_, input_.size() - at_});
    std::memcpy(buffer, input_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }
  bool Interactive() const override { return chunk_ == 1; }
  std::optional<otvod4::cli::OutputError> Write(std::string_view text) override {
    out.append(text);
    return std::nullopt;
  }
  std::optional<otvod4::cli::OutputError> Close() override { return std::nullopt; }
  void Message(std::string_view text) override { messages.emplace_back(text); }

  std::string out;
  std::vector<std::string> messages;

 private:
  std::string_view input_;
  std::size_t at_ = 0;
  std::size_t chunk_;
};

// Well-formed UTF-8 by the table of Unicode's chapter 3, decoded apart from
// the writer's own check.
bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      n = 1, cp = b & 0x1Fu;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2, cp = b & 0x0Fu;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3, cp = b & 0x07u;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3Fu);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// A JSON value, parsed strictly (RFC 8259), with only what the checks read.
struct Json {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  std::string text;               // a string's decoded bytes, a number's digits
  std::vector<std::string> keys;  // an object's member names, in order
  std::vector<Json> items;        // an object's member values, or an array's items
  const Json* Member(std::string_view name) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == name) return &items[i];
    return nullptr;
  }
};

class JsonParser {
 public:
  explicit JsonParser(std::string_view s) : s_(s) {}
  // The whole text as one value, or nothing.
  std::optional<Json> Document() {
    Json value;
    if (!Value(value, 0)) return std::nullopt;
    Blanks();
    if (at_ != s_.size()) return std::nullopt;
    return value;
  }

 private:
  void Blanks() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }
  bool Eat(char c) {
    Blanks();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool Word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool Value(Json& v, int depth) {
    if (depth > 16) return false;
    Blanks();
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '{') {
      v.kind = Json::kObject;
      ++at_;
      if (Eat('}')) return true;
      do {
        Json key, value;
        Blanks();
        if (!String(key) || !Eat(':') || !Value(value, depth + 1)) return false;
        v.keys.push_back(key.text);
        v.items.push_back(std::move(value));
      } while (Eat(','));
      return Eat('}');
    }
    if (c == '[') {
      v.kind = Json::kArray;
      ++at_;
      if (Eat(']')) return true;
      do {
        Json item;
        if (!Value(item, depth + 1)) return false;
        v.items.push_back(std::move(item));
      } while (Eat(','));
      return Eat(']');
    }
    if (c == '"') return String(v);
    if (Word("true") || Word("false")) return v.kind = Json::kBool, true;
    if (Word("null")) return v.kind = Json::kNull, true;
    return Number(v);
  }
  bool Number(Json& v) {
    const std::size_t start = at_;
    auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
      return at_ - from;
    };
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    if (at_ < s_.size() && s_[at_] == '0') {
      ++at_;
    } else if (digits() == 0) {
      return false;
    }
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      if (digits() == 0) return false;
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      if (digits() == 0) return false;
    }
    v.kind = Json::kNumber;
    v.text = s_.substr(start, at_ - start);
    return true;
  }
  bool String(Json& v) {
    if (at_ >= s_.size() || s_[at_] != '"') return false;
    ++at_;
    v.kind = Json::kString;
    while (at_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[at_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') {
        v.text += static_cast<char>(c);
        continue;
      }
      if (at_ >= s_.size()) return false;
      const char e = s_[at_++];
      const char* simple = std::strchr("\"\\/bfnrt", e);
      if (e != 0 && simple) {
        v.text += "\"\\/\b\f\n\r\t"[simple - "\"\\/bfnrt"];
      } else if (e == 'u') {
        if (at_ + 4 > s_.size()) return false;
        unsigned code = 0;
        for (int k = 0; k < 4; ++k) {
          const char h = s_[at_++];
          const char* digit = std::strchr("0123456789abcdef", h | 0x20);
          if (h == 0 || !digit) return false;
          code = code * 16 + static_cast<unsigned>(digit - "0123456789abcdef");
        }
        if (code >= 0x80) return false;  // the writer escapes control bytes only
        v.text += static_cast<char>(code);
      } else {
        return false;
      }
    }
    return false;
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

struct ModelLine {
  long number;
  std::string text;
};

// The file's lines, restated: the mark dropped, then every LF, CR LF and
// lone CR ends a line.
std::vector<ModelLine> NonBlankLines(std::string_view file) {
  if (file.starts_with("\xEF\xBB\xBF")) file.remove_prefix(3);
  std::vector<ModelLine> lines;
  long number = 0;
  std::string current;
  auto end_line = [&] {
    ++number;
    if (current.find_first_not_of(" \t,;") != std::string::npos) lines.push_back({number, current});
    current.clear();
  };
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\n') {
      end_line();
    } else if (file[i] == '\r') {
      end_line();
      if (i + 1 < file.size() && file[i + 1] == '\n') ++i;
    } else {
      current += file[i];
    }
  }
  if (!current.empty()) end_line();
  return lines;
}

// The encoding rule restated: without a byte-order mark, the first line
// that holds a byte above ASCII decides; not UTF-8 there is code page 1251.
bool CodePage1251File(std::string_view file) {
  if (file.starts_with("\xEF\xBB\xBF")) return false;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = std::min(file.find_first_of("\r\n", at), file.size());
    const std::string_view line = file.substr(at, end - at);
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      return !ValidUtf8(line);
    at = end + 1;
  }
  return false;
}

std::vector<std::string> PlainFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t end = line.find(separator, at);
    fields.emplace_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return fields;
    at = end + 1;
  }
}

// An echo keeps at most 200 bytes of the text, then "…"; each byte kept
// gives at most one character (a byte that is not UTF-8 becomes U+FFFD).
void CheckEcho(const std::string& echoed, std::string_view input) {
  std::size_t characters = 0;
  for (const char c : echoed) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  FUZZ_CHECK(characters <= otvod4::cli::kMaxEchoBytes + 1, input);
  if (characters > otvod4::cli::kMaxEchoBytes) FUZZ_CHECK(echoed.ends_with("…"), input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  static const otvod4::cli::Options options = [] {
    return std::get<otvod4::cli::Options>(otvod4::cli::ParseOptions({"--batch", "-"}));
  }();

  MemoryStreams whole(input, std::size_t{1} << 16);
  const otvod4::cli::BatchOutcome outcome = otvod4::cli::RunBatch(options, whole, "файл");
  FUZZ_CHECK(!outcome.input_failed && !outcome.output_failed && !outcome.write_failed, input);
  MemoryStreams bytewise(input, 1);
  otvod4::cli::RunBatch(options, bytewise, "файл");
  FUZZ_CHECK(bytewise.out == whole.out && bytewise.messages == whole.messages, input);

  FUZZ_CHECK(whole.out.empty() || whole.out.back() == '\n', input);
  FUZZ_CHECK(ValidUtf8(whole.out), input);
  std::vector<std::string_view> out_lines;
  for (std::size_t at = 0; at < whole.out.size();) {
    const std::size_t end = whole.out.find('\n', at);
    out_lines.push_back(std::string_view(whole.out).substr(at, end - at));
    at = end + 1;
  }

  const std::vector<ModelLine> rows = NonBlankLines(input);
  const bool code_page = CodePage1251File(input);
  // Every message is one line of UTF-8 without control bytes: the header,
  // one a refused row, and the batch's summary last.
  FUZZ_CHECK(!whole.messages.empty() && whole.messages.back().starts_with("строк с отводами: "), input);
  for (const std::string& message : whole.messages) {
    FUZZ_CHECK(ValidUtf8(message), input);
    for (const char c : message) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20, input);
  }
  std::size_t first = 0;
  if (out_lines.size() + 1 == rows.size()) {
    first = 1;  // the header
    FUZZ_CHECK(
        whole.messages[0].starts_with("строка " + std::to_string(rows[0].number) + " взята как заголовок: «"),
        input);
  } else {
    FUZZ_CHECK(out_lines.size() == rows.size(), input);
  }
  // The header rule restated for ASCII rows without quotes: none of the
  // first four fields reads as a number, a decimal comma and a space
  // between groups of three digits allowed.
  const char separator = !rows.empty() && rows[0].text.find(';') != std::string::npos ? ';' : ',';
  if (!rows.empty() && rows[0].text.find('"') == std::string::npos && !code_page) {
    bool header = true;
    const std::vector<std::string> fields = PlainFields(rows[0].text, separator);
    for (std::size_t i = 0; i < 4 && i < fields.size(); ++i) {
      if (otvod4::ReadTypedNumber(fields[i]).number.error == otvod4::NumberTextError::kNone) header = false;
    }
    FUZZ_CHECK(header == (first == 1), input);
  }

  bool any_refused = false;
  std::size_t told = first;  // the messages before this row's
  for (std::size_t i = 0; i < out_lines.size(); ++i) {
    const ModelLine& row = rows[i + first];
    const std::optional<Json> json = JsonParser(out_lines[i]).Document();
    FUZZ_CHECK(json && json->kind == Json::kObject && !json->keys.empty(), input);
    FUZZ_CHECK(json->keys[0] == "row" && json->items[0].text == std::to_string(row.number), input);
    const Json* refused = json->Member("refused");
    // An accepted reducer row (KIND cone or eccentric) is the object of
    // --cone: its kind and figures, no elbow's inputs.
    if (const Json* kind = json->Member("kind"); kind && !refused) {
      FUZZ_CHECK(kind->kind == Json::kString && (kind->text == "cone" || kind->text == "eccentric"), input);
      FUZZ_CHECK(json->Member("files") && json->Member("files")->kind == Json::kArray, input);
      continue;
    }
    const Json* inputs = json->Member("inputs");
    FUZZ_CHECK(inputs && inputs->kind == Json::kObject && inputs->keys.size() >= 4, input);
    if (!refused) {
      FUZZ_CHECK(json->Member("report") && json->Member("report")->kind == Json::kString, input);
      for (const Json& value : inputs->items) FUZZ_CHECK(value.kind == Json::kNumber, input);
      continue;
    }
    any_refused = true;
    FUZZ_CHECK(told < whole.messages.size() &&
                   whole.messages[told].starts_with("строка " + std::to_string(row.number) + ": "),
               input);
    ++told;
    FUZZ_CHECK(inputs->keys.size() == 4, input);
    FUZZ_CHECK(refused->kind == Json::kString && !refused->text.empty(), input);
    for (const Json& value : inputs->items) {
      FUZZ_CHECK(value.kind == Json::kString, input);
      CheckEcho(value.text, input);
    }
    // Without quotes and within the echo's length, a field is echoed as it
    // stands (when it is valid UTF-8: the rest became U+FFFD).
    if (row.text.find('"') == std::string::npos && !code_page) {
      const std::vector<std::string> fields = PlainFields(row.text, separator);
      for (std::size_t k = 0; k < 4; ++k) {
        const std::string expected = k < fields.size() ? fields[k] : "";
        if (expected.size() <= otvod4::cli::kMaxEchoBytes && ValidUtf8(expected))
          FUZZ_CHECK(inputs->items[k].text == expected, input);
      }
    }
  }
  FUZZ_CHECK(outcome.refused == any_refused, input);
  FUZZ_CHECK(told + 1 == whole.messages.size(), input);
  return 0;
}
