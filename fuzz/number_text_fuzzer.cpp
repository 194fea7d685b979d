// The field grammar against a reference written from the grammar's rules:
// the same verdict, the same place where reading stopped, and for a number
// the double nearest to its decimal value (the C library's strtod, which
// rounds correctly, in the "C" locale that nothing here changes).
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "fuzz_check.h"

namespace {

using otvod4::NumberText;
using otvod4::NumberTextError;

struct Reference {
  NumberTextError error = NumberTextError::kNone;
  std::size_t stop = 0;
  bool beyond_double = false;
  double value = 0;
};

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Step by step as the grammar reads: blanks, sign, digits, separator and
// digits, exponent while below 500, blanks, end.
Reference Read(std::string_view text, char separator) {
  Reference r;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto at = [&](std::size_t k) { return k < n ? text[k] : '\0'; };
  auto fail = [&](NumberTextError error, std::size_t where) {
    r.error = error;
    r.stop = where;
    return r;
  };

  while (i < n && text[i] == ' ') ++i;
  std::string decimal;  // "-0<digits>.<digits>0e<exponent>" for strtod
  if (at(i) == '+' || at(i) == '-') {
    if (text[i] == '-') decimal += '-';
    ++i;
  }
  decimal += '0';
  const std::size_t mantissa_start = i;
  while (i < n && Digit(text[i])) decimal += text[i++];
  decimal += '.';
  if (i < n && text[i] == separator) {
    ++i;
    while (i < n && Digit(text[i])) decimal += text[i++];
  }
  if (i == mantissa_start) return fail(NumberTextError::kNoDigits, i);
  decimal += '0';

  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    bool negative = false;
    if (at(i) == '+' || at(i) == '-') negative = text[i++] == '-';
    int exponent = 0;
    while (i < n && Digit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    if (i < n && Digit(text[i])) return fail(NumberTextError::kExponentOverrun, i);
    decimal += 'e';
    decimal += negative ? "-" : "";
    decimal += std::to_string(exponent);
  }
  while (i < n && text[i] == ' ') ++i;
  if (i < n) return fail(NumberTextError::kUnexpectedChar, i);

  r.stop = n;
  errno = 0;
  const long double extended = std::strtold(decimal.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(extended)) return fail(NumberTextError::kExtendedOverflow, n);
  const double value = std::strtod(decimal.c_str(), nullptr);
  if (std::isinf(value)) {
    r.beyond_double = true;
  } else {
    r.value = value;
  }
  return r;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first byte picks the separator, so that the comma gets its turn.
  const char separator = !input.empty() && (input[0] & 1) ? ',' : '.';
  const std::string_view text = input.empty() ? input : input.substr(1);

  const NumberText got = otvod4::ParseNumberText(text, separator);
  const Reference want = Read(text, separator);
  FUZZ_CHECK(got.error == want.error, input);
  FUZZ_CHECK(got.stop == want.stop, input);
  FUZZ_CHECK(got.beyond_double == want.beyond_double, input);
  FUZZ_CHECK(SameBits(got.value, want.value), input);  // the sign of a zero included
  return 0;
}
