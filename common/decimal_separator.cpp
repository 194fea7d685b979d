#include "common/decimal_separator.h"

#include <locale>

namespace otvod4 {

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

}  // namespace otvod4
