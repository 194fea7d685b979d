// FixedText against a reference from the exact value: every finite
// extended value, infinity and not-a-number, every precision and count of
// decimals (the contract clamps them), both separators.  The 18 digits of
// the integer fast path must equal the general conversion's, and those are
// proved right with exact integer arithmetic (within half a unit of the
// exact binary value, ties to even); the text is then built from them by
// the rules of the two roundings and the two forms, written out anew.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "fuzz_check.h"

namespace {

constexpr int kDigits = 18;

// magnitude ≈ 0.<digits> × 10^point: 18 significant digits, the first nonzero.
struct Decimal {
  std::string digits;
  int point = 0;
};

// Unsigned integers of any size, only as far as the checks below need them.
class Big {
 public:
  explicit Big(std::uint64_t v = 0)
      : words_{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)} {
    Trim();
  }
  Big& operator*=(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& w : words_) {
      const std::uint64_t product = std::uint64_t{w} * factor + carry;
      w = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }
  Big& operator<<=(int bits) {
    if (words_.empty()) return *this;
    words_.insert(words_.begin(), static_cast<std::size_t>(bits / 32), 0);
    const int rest = bits % 32;
    if (rest != 0) {
      std::uint32_t carry = 0;
      for (auto& w : words_) {
        const std::uint32_t next = w >> (32 - rest);
        w = (w << rest) | carry;
        carry = next;
      }
      if (carry != 0) words_.push_back(carry);
    }
    return *this;
  }
  Big& operator+=(const Big& other) {
    if (words_.size() < other.words_.size()) words_.resize(other.words_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const std::uint64_t sum =
          std::uint64_t{words_[i]} + (i < other.words_.size() ? other.words_[i] : 0) + carry;
      words_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }
  // this × factor, for a factor of up to 64 bits.
  Big Times(std::uint64_t factor) const {
    Big high = *this;
    high *= static_cast<std::uint32_t>(factor >> 32);
    high <<= 32;
    Big low = *this;
    low *= static_cast<std::uint32_t>(factor);
    high += low;
    return high;
  }
  friend int Compare(const Big& a, const Big& b) {
    if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size() ? -1 : 1;
    for (std::size_t i = a.words_.size(); i-- > 0;)
      if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
    return 0;
  }

 private:
  void Trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  std::vector<std::uint32_t> words_;
};

// 10^k, k >= 0, each computed once.
const Big& PowerOfTen(int k) {
  static std::vector<Big> powers{Big(1)};
  while (static_cast<int>(powers.size()) <= k) {
    Big next = powers.back();
    next *= 10;
    powers.push_back(std::move(next));
  }
  return powers[static_cast<std::size_t>(k)];
}

// Compares 2 × m × 2^e with odd × 10^k exactly: each side is brought to an
// integer by the powers that the other side lacks.
int CompareDoubled(std::uint64_t m, int e, std::uint64_t odd, int k) {
  Big left = PowerOfTen(std::max(-k, 0)).Times(m);
  left <<= 1 + std::max(e, 0);
  Big right = PowerOfTen(std::max(k, 0)).Times(odd);
  right <<= std::max(-e, 0);
  return Compare(left, right);
}

// Whether n × 10^k is m × 2^e rounded to nearest, ties to even: the value
// lies within half a unit of n, and on a half exactly n is even.
bool RoundsTo(std::uint64_t m, int e, std::uint64_t n, int k) {
  const int below = CompareDoubled(m, e, 2 * n - 1, k);
  const int above = CompareDoubled(m, e, 2 * n + 1, k);
  if (below < 0 || above > 0) return false;
  return (below != 0 && above != 0) || n % 2 == 0;
}

constexpr std::uint64_t kLowest18 = 100000000000000000;  // 10^17

// The 18 digits the conversion gave, held against the exact value m × 2^e.
// n with `point` integer digits is right when it is the rounded value at
// its place; for n = 10^17 the value must also be too large to round to
// 999…9 one place further right, or the place itself would be wrong.
bool ExactFirst18(std::uint64_t m, int e, const otvod4::detail::Digits18& d) {
  if (d.n < kLowest18 || d.n >= 10 * kLowest18) return false;
  const int k = d.exponent - kDigits;
  if (!RoundsTo(m, e, d.n, k)) return false;
  return d.n != kLowest18 || !RoundsTo(m, e, 10 * kLowest18 - 1, k - 1);
}

// Adds one to a run of decimal digits; true when it carries out ("99" -> "100").
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

int ClampedDecimals(int decimals) { return std::clamp(decimals, 0, otvod4::kFixedTextMaxDecimals); }

// "0", the separator and the decimals' zeros; never a sign.
std::string ZeroText(int decimals, char separator) {
  std::string zero = "0";
  if (decimals > 0) zero += separator + std::string(static_cast<std::size_t>(decimals), '0');
  return zero;
}

std::string Reference(bool negative, const Decimal& first18, int precision, int decimals, char separator) {
  precision = std::max(precision, 1);
  decimals = ClampedDecimals(decimals);
  const std::string zero = ZeroText(decimals, separator);

  // Rounded at `kept` significant digits, half away from zero.
  const int kept = std::min({precision, first18.point + decimals, kDigits});
  if (kept < 0) return zero;
  std::string digits = first18.digits.substr(0, static_cast<std::size_t>(kept));
  int point = first18.point;
  if (kept < kDigits && first18.digits[static_cast<std::size_t>(kept)] >= '5' && Increment(digits)) ++point;
  if (digits.empty()) return zero;

  std::string text = negative ? "-" : "";
  if (point > precision) {
    digits.erase(digits.find_last_not_of('0') + 1);
    text += digits[0];
    if (digits.size() > 1) text += separator + digits.substr(1);
    const int power = point - 1;
    std::string power_text = std::to_string(std::abs(power));
    if (static_cast<int>(power_text.size()) < decimals)
      power_text.insert(0, static_cast<std::size_t>(decimals) - power_text.size(), '0');
    return text + "E" + (power < 0 ? "-" : "") + power_text;
  }
  auto digit = [&](int i) {
    return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
  };
  if (point <= 0) text += '0';
  for (int i = 0; i < point; ++i) text += digit(i);
  if (decimals > 0) {
    text += separator;
    for (int i = point; i < point + decimals; ++i) text += digit(i);
  }
  return text;
}

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = std::min(sizeof value, size);
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

}  // namespace

// Input: the 64-bit significand, the sign and 15-bit exponent, precision and
// decimals as 16-bit integers, and a byte whose low bit picks the comma.
// The significand's integer bit follows the exponent, as every value the
// arithmetic makes has it (no unnormals or pseudo-denormals).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::uint64_t significand = Take<std::uint64_t>(data, size);
  const auto sign_exponent = Take<std::uint16_t>(data, size);
  const auto precision = Take<std::int16_t>(data, size);
  const auto decimals = Take<std::int16_t>(data, size);
  const char separator = (Take<std::uint8_t>(data, size) & 1) != 0 ? ',' : '.';

  const int exponent = sign_exponent & 0x7FFF;
  const bool negative = (sign_exponent & 0x8000) != 0;
  if (exponent != 0) {
    significand |= std::uint64_t{1} << 63;
  } else {
    significand &= ~(std::uint64_t{1} << 63);
  }
  long double value = 0;
  unsigned char bytes[sizeof value] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  std::memcpy(&value, bytes, sizeof value);

  const std::string text = otvod4::FixedText(value, precision, decimals, separator);
  std::string appended = "prefix";
  otvod4::AppendFixedText(appended, value, precision, decimals, separator);
  FUZZ_CHECK(appended == "prefix" + text, input);
  FUZZ_CHECK(text.size() <= 4935 + static_cast<std::size_t>(otvod4::kFixedTextMaxDecimals), input);

  if (exponent == 0x7FFF) {
    const bool infinite = (significand << 1) == 0;
    FUZZ_CHECK(text == (infinite ? (negative ? "-INF" : "INF") : "NAN"), input);
    return 0;
  }
  if (significand == 0) {
    FUZZ_CHECK(text == ZeroText(ClampedDecimals(decimals), separator), input);
    return 0;
  }

  // magnitude = significand × 2^e exactly (a subnormal has the smallest e).
  const int e = (exponent == 0 ? 1 : exponent) - 16383 - 63;
  const long double magnitude = std::fabs(value);
  const otvod4::detail::Digits18 fast = otvod4::detail::ToDigits18(magnitude);
  const otvod4::detail::Digits18 general = otvod4::detail::ToDigits18(magnitude, true);
  FUZZ_CHECK(fast.n == general.n && fast.exponent == general.exponent, input);
  FUZZ_CHECK(ExactFirst18(significand, e, general), input);
  const Decimal first18{std::to_string(general.n), general.exponent};
  FUZZ_CHECK(text == Reference(negative, first18, precision, decimals, separator), input);
  return 0;
}
