#include "common/decimal_separator.h"

#include <locale>
#include <optional>

namespace otvod4 {
namespace {

std::optional<char>& CurrentSeparator() {
  static std::optional<char> current;
  return current;
}

}  // namespace

char SystemDecimalSeparator() {
  try {
    // std::locale("") reads the environment without changing the global
    // locale of the program.
    const std::locale user("");
    return std::use_facet<std::numpunct<char>>(user).decimal_point();
  } catch (const std::exception&) {
    return '.';
  }
}

char DecimalSeparator() {
  auto& current = CurrentSeparator();
  if (!current) current = SystemDecimalSeparator();
  return *current;
}

void SetDecimalSeparator(char separator) { CurrentSeparator() = separator; }

}  // namespace otvod4
