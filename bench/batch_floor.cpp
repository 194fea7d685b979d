// The formatting floor of bench/batch_ratio.sh: what writing a batch's
// report rows costs when nothing is computed, checked or laid out.  It reads
// the JSON Lines that otvod4-cli --batch wrote, splits every line into its
// literal text and its figures, and then, timed, writes the same lines
// again, each figure formatted anew with std::to_chars: the JSON's numbers
// as the shortest text that reads back as the same double (integers as
// integers), the figures inside its texts (the report's "h1 = 41.23") in
// fixed notation with as many decimals as they have.  The output is the
// input byte for byte, so the floor writes the same volume as the batch.
//
//   otvod4-batch-floor OUT.jsonl > again.jsonl
//
// Prints to standard error the milliseconds spent formatting and writing
// (reading and splitting the input excluded), and the figures it wrote.
#include <sys/types.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Kind : unsigned char { kText, kInteger, kShortest, kFixed };

struct Piece {
  Kind kind;
  int decimals;       // kFixed only
  std::size_t begin;  // kText: the range of the line's literal text
  std::size_t size;
  double value;  // kShortest and kFixed
  long integer;  // kInteger
};

struct Counts {
  long json = 0;
  long text = 0;
  std::size_t bytes = 0;
};

// Formats `piece` at `out`; returns the end.
char* Format(const Piece& piece, const std::string& literal, char* out, char* last) {
  switch (piece.kind) {
    case Kind::kText:
      std::memcpy(out, literal.data() + piece.begin, piece.size);
      return out + piece.size;
    case Kind::kInteger:
      return std::to_chars(out, last, piece.integer).ptr;
    case Kind::kShortest:
      return std::to_chars(out, last, piece.value).ptr;
    case Kind::kFixed:
      return std::to_chars(out, last, piece.value, std::chars_format::fixed, piece.decimals).ptr;
  }
  return out;
}

// The length of the figure at the start of `s` (an optional minus, digits,
// an optional fraction and, in JSON, an exponent), or 0.
std::size_t FigureLength(std::string_view s, bool json) {
  std::size_t n = s.size() > 1 && s[0] == '-' ? 1 : 0;
  const std::size_t digits = n;
  while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
  if (n == digits) return 0;
  const auto digit_at = [&](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  if (n < s.size() && s[n] == '.' && digit_at(n + 1)) {
    n += 2;
    while (digit_at(n)) ++n;
  }
  if (json && n < s.size() && (s[n] == 'e' || s[n] == 'E')) {
    std::size_t e = n + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    if (digit_at(e)) {
      n = e;
      while (digit_at(n)) ++n;
    }
  }
  return n;
}

// The piece that writes the figure `token` back as it stands, or a text
// piece when formatting would not give the same bytes.
Piece Figure(std::string_view token, bool json, std::size_t at) {
  Piece piece{Kind::kText, 0, at, token.size(), 0, 0};
  const bool whole = token.find_first_of(".eE") == std::string_view::npos;
  const char* first = token.data();
  const char* last = first + token.size();
  if (whole) {
    if (std::from_chars(first, last, piece.integer).ptr != last)
      return Piece{Kind::kText, 0, at, token.size(), 0, 0};
    piece.kind = Kind::kInteger;
  } else {
    if (std::from_chars(first, last, piece.value).ptr != last) return piece;
    piece.kind = json ? Kind::kShortest : Kind::kFixed;
    piece.decimals = static_cast<int>(token.size() - token.find('.') - 1);
  }
  char buffer[400];
  const std::string empty;
  char* end = Format(piece, empty, buffer, buffer + sizeof buffer);
  if (std::string_view(buffer, static_cast<std::size_t>(end - buffer)) != token) {
    return Piece{Kind::kText, 0, at, token.size(), 0, 0};
  }
  return piece;
}

// Splits one line (newline included) into pieces, its literal text appended
// to `literal`.
void Split(std::string_view line, std::string& literal, std::vector<Piece>& pieces, Counts& counts) {
  bool in_string = false;
  std::size_t text_start = 0;
  const std::size_t base = literal.size();
  literal.append(line);
  const auto flush = [&](std::size_t end) {
    if (end > text_start) pieces.push_back({Kind::kText, 0, base + text_start, end - text_start, 0, 0});
  };
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i];
    const bool starts =
        (c == '-' || (c >= '0' && c <= '9')) &&
        (i == 0 || !(std::isalnum(static_cast<unsigned char>(line[i - 1])) || line[i - 1] == '.'));
    const std::size_t n = starts ? FigureLength(line.substr(i), !in_string) : 0;
    if (n == 0) {
      if (c == '\\' && in_string) {
        i += 2;
        continue;
      }
      if (c == '"') in_string = !in_string;
      ++i;
      continue;
    }
    flush(i);
    Piece piece = Figure(line.substr(i, n), !in_string, base + i);
    if (piece.kind != Kind::kText) ++(in_string ? counts.text : counts.json);
    pieces.push_back(piece);
    i += n;
    text_start = i;
  }
  flush(line.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::FILE* in = argc > 1 ? std::fopen(argv[1], "rb") : nullptr;
  if (in == nullptr) {
    std::fprintf(stderr, "usage: otvod4-batch-floor OUT.jsonl > again.jsonl\n");
    return 2;
  }
  static char output_buffer[1 << 16];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
  constexpr int kChunkRows = 1000;
  Counts counts;
  std::chrono::steady_clock::duration spent{};
  std::string line, literal, out;
  std::vector<Piece> pieces;
  std::vector<std::size_t> row_ends;
  char* raw = nullptr;
  std::size_t capacity = 0;
  bool more = true;
  while (more) {
    literal.clear(), pieces.clear(), row_ends.clear();
    for (int r = 0; r < kChunkRows; ++r) {
      const ssize_t n = getline(&raw, &capacity, in);
      if (n <= 0) {
        more = false;
        break;
      }
      Split(std::string_view(raw, static_cast<std::size_t>(n)), literal, pieces, counts);
      row_ends.push_back(pieces.size());
      counts.bytes += static_cast<std::size_t>(n);
    }
    out.resize(literal.size() * 2 + 4096);
    // Timed: format each row into one reused buffer and write it, as the
    // batch streams its rows.
    const auto start = std::chrono::steady_clock::now();
    std::size_t p = 0;
    for (const std::size_t end : row_ends) {
      char* at = out.data();
      for (; p < end; ++p) at = Format(pieces[p], literal, at, out.data() + out.size());
      std::fwrite(out.data(), 1, static_cast<std::size_t>(at - out.data()), stdout);
    }
    std::fflush(stdout);
    spent += std::chrono::steady_clock::now() - start;
  }
  std::free(raw);
  std::fclose(in);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(spent).count();
  std::fprintf(stderr, "%lld ms, %ld figures (%ld in the JSON, %ld in its texts), %zu bytes\n",
               static_cast<long long>(ms), counts.json + counts.text, counts.json, counts.text, counts.bytes);
  return 0;
}
