#include "layout/standards.h"

#include <algorithm>
#include <charconv>

#include "common/fixed_text.h"

namespace otvod4 {

namespace {

constexpr StandardBend kOst362177[] = {
#include "ost_36_21_77_rows.inc"
};

struct SectorLimit {
  std::string_view code;
  std::string_view standard;  // the code and its clause, as the warning names them
  double degrees;
};

constexpr SectorLimit kSectorLimits[] = {
    {kGost32569SectorAngleCode, "ГОСТ 32569-2013 п. 6.4.4", 22.5},
    {kGost34347SectorAngleCode, "ГОСТ 34347-2017 п. 5.7.3", 30},
};

// An angle in degrees with `separator` before the decimals and no trailing
// zeros: "30", "22,5", "12,8571".  Four decimals, or more while the text
// would read as the limit it is compared with, so that "22,5° больше 22,5°"
// never appears.
std::string AngleText(long double degrees, char separator, std::string_view limit_text = {}) {
  std::string text;
  for (int decimals = 4; decimals <= 15; ++decimals) {
    text = FixedText(degrees, 18, decimals, separator);
    if (text.find(separator) != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == separator) text.pop_back();
    }
    if (text != limit_text) break;
  }
  return text;
}

// "500, 600 или 800"
std::string ListText(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += i + 1 == values.size() ? " или " : ", ";
    text += std::to_string(values[i]);
  }
  return text;
}

// The sizes and angles there are, for the refusal of an unknown preset.
std::string SizeList() {
  std::vector<int> dus;
  std::vector<int> angles;
  for (const StandardBend& b : Ost362177Bends()) {
    if (dus.empty() || dus.back() != b.du) dus.push_back(b.du);
    if (b.du == dus.front()) angles.push_back(b.angle);
  }
  std::sort(angles.begin(), angles.end());
  return "есть " + std::string(kOst362177Family) + ":DU:ANGLE с DU " + ListText(dus) + " и ANGLE " +
         ListText(angles);
}

// A whole number written as the table writes it: digits only, no leading zero.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || std::to_string(value) != text)
    return std::nullopt;
  return value;
}

}  // namespace

int SmallestCompliantSegments(double beta_degrees, double limit_degrees) {
  int n = 2;
  // Beta is at most 90°, so this ends at 5 for the tighter limit; the bound
  // keeps an absurd angle from looping long.
  while (beta_degrees > limit_degrees * (n - 1) && n < 1000) ++n;
  return n;
}

std::vector<StandardWarning> SectorAngleWarnings(double beta_degrees, int segments, char separator) {
  std::vector<StandardWarning> warnings;
  if (segments < 2) return warnings;
  const long double sector = static_cast<long double>(beta_degrees) / (segments - 1);
  for (const SectorLimit& limit : kSectorLimits) {
    if (!(beta_degrees > limit.degrees * (segments - 1))) continue;
    const std::string limit_text = AngleText(limit.degrees, separator);
    warnings.push_back(StandardWarning{
        std::string(limit.code),
        std::string(limit.standard) + ": угол сектора " + AngleText(sector, separator, limit_text) +
            "° больше допустимых " + limit_text + "°, нужно не меньше " +
            std::to_string(SmallestCompliantSegments(beta_degrees, limit.degrees)) + " звеньев"});
  }
  return warnings;
}

std::span<const StandardBend> Ost362177Bends() { return kOst362177; }

std::string PresetName(const StandardBend& bend) {
  return std::string(kOst362177Family) + ":" + std::to_string(bend.du) + ":" + std::to_string(bend.angle);
}

std::string PresetTitle(const StandardBend& bend) {
  return "ОСТ 36-21-77 Dу " + std::to_string(bend.du) + ", " + std::to_string(bend.angle) + "°: D " +
         std::to_string(bend.dn) + ", R " + std::to_string(bend.r) + ", N = " + std::to_string(bend.segments);
}

OrRefusal<const StandardBend*> FindPreset(std::string_view name) {
  const auto first = name.find(':');
  const auto second = first == std::string_view::npos ? first : name.find(':', first + 1);
  if (second != std::string_view::npos && name.substr(0, first) == kOst362177Family) {
    const auto du = WholeNumber(name.substr(first + 1, second - first - 1));
    const auto angle = WholeNumber(name.substr(second + 1));
    if (du && angle) {
      for (const StandardBend& bend : Ost362177Bends())
        if (bend.du == *du && bend.angle == *angle) return &bend;
    }
  }
  return Refusal{UnknownPresetMessage(name)};
}

std::string UnknownPresetMessage(std::string_view typed) {
  return "неизвестный типоразмер «" + std::string(typed) + "»: " + SizeList();
}

PresetFields PresetFieldsOf(const StandardBend& bend, std::optional<std::string> thickness) {
  PresetFields fields;
  fields.d = std::to_string(bend.dn);
  fields.rsr = std::to_string(bend.r);
  fields.s = thickness ? std::move(*thickness) : std::to_string(bend.default_thickness());
  fields.beta = std::to_string(bend.angle);
  fields.segments = bend.segments;
  return fields;
}

}  // namespace otvod4
