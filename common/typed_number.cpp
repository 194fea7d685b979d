#include "common/typed_number.h"

#include <array>

namespace otvod4 {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit-group separators, as UTF-8: space, no-break space, narrow
// no-break space.
constexpr std::array<std::string_view, 3> kGroupSeparators = {" ", "\xC2\xA0", "\xE2\x80\xAF"};

// The length of the group separator at `at`, or 0.
std::size_t GroupSeparatorAt(std::string_view text, std::size_t at) {
  for (const std::string_view sep : kGroupSeparators)
    if (text.substr(at).starts_with(sep)) return sep.size();
  return 0;
}

// The digits starting at `at`.
std::size_t DigitsAt(std::string_view text, std::size_t at) {
  std::size_t n = 0;
  while (at + n < text.size() && IsDigit(text[at + n])) ++n;
  return n;
}

// Copies the integer part starting at `at` into `out` without its group
// separators; returns where the integer part ends in `typed`.  Groups are
// taken only where the grouping is exact; anything else is left for the
// fields' grammar to refuse.
std::size_t TakeInteger(std::string_view typed, std::size_t at, std::string& out) {
  const std::size_t lead = DigitsAt(typed, at);
  out.append(typed.substr(at, lead));
  at += lead;
  if (lead == 0 || lead > 3) return at;
  while (const std::size_t sep = GroupSeparatorAt(typed, at)) {
    if (DigitsAt(typed, at + sep) != 3) break;
    out.append(typed.substr(at + sep, 3));
    at += sep + 3;
  }
  return at;
}

}  // namespace

TypedNumber ReadTypedNumber(std::string_view typed) {
  TypedNumber result;
  std::string& out = result.text;
  out.reserve(typed.size());
  std::size_t at = 0;
  while (at < typed.size() && typed[at] == ' ') out += typed[at++];
  if (at < typed.size() && (typed[at] == '+' || typed[at] == '-')) out += typed[at++];
  const std::size_t end = TakeInteger(typed, at, out);
  const std::size_t joined = (end - at) - (out.size() - at);  // bytes of group separators left out
  at = end;
  // One decimal separator, whichever it is; a second stays and is refused.
  const bool both = typed.find(',') != std::string_view::npos && typed.find('.') != std::string_view::npos;
  if (!both && at < typed.size() && typed[at] == ',') {
    out += '.';
    ++at;
  }
  out.append(typed.substr(at));
  result.number = ParseNumberText(out, '.');
  result.number.stop =
      result.number.error == NumberTextError::kNone ? typed.size() : result.number.stop + joined;
  return result;
}

OrRefusal<double> TypedValue(std::string_view text, std::string_view what) {
  const TypedNumber number = ReadTypedNumber(text);
  if (!number.ok()) return Refusal{std::string(what) + ": «" + std::string(text) + "» не число"};
  return number.number.value;
}

}  // namespace otvod4
