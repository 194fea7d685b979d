#pragma once
// The words of an enum, kept as one table of rows: each row holds a value
// (`value`) and the word it is written with on the command line, in the
// JSON, in the kept options and in the files' names (`name`), beside
// whatever texts the user reads for it.  Parsing, naming and listing all
// loop the rows, so a new value or a renamed word is one row:
//
//   rows {kOuter "outer"}, {kInner "inner"}, {kMean "mean"}
//   RowOf(rows, kInner).name      → "inner"   (the first row for a value not in the table)
//   ValueOfName(rows, "mean")     → kMean     ValueOfName(rows, "Mean") → nothing
//   NameList(rows)                → "outer, inner или mean"   (for a refusal)
//   NameList(rows, "|", "|")      → "outer|inner|mean"        (for a placeholder)
//   NameList(std::span(rows).subspan(1)) → "inner или mean"
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace otvod4 {

template <typename Row, std::size_t N>
constexpr const Row& RowOf(const Row (&rows)[N], decltype(Row::value) value) {
  for (const Row& row : rows)
    if (row.value == value) return row;
  return rows[0];
}

// `rows` the table, or a std::span of part of it.
template <typename Rows>
constexpr auto ValueOfName(const Rows& rows, std::string_view name)
    -> std::optional<std::remove_cvref_t<decltype(std::begin(rows)->value)>> {
  for (const auto& row : rows)
    if (row.name == name) return row.value;
  return std::nullopt;
}

// The names of `rows` (the table, or a std::span of part of it), `between`
// between them and `last` before the last one.
template <typename Rows>
std::string NameList(const Rows& rows, std::string_view between = ", ", std::string_view last = " или ") {
  std::string list;
  const std::size_t n = std::size(rows);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) list += i + 1 < n ? between : last;
    list += rows[i].name;
  }
  return list;
}

}  // namespace otvod4
