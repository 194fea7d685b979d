#pragma once
// What Russian piping standards say about a segmented elbow: the limits on
// its sector angle, and the standard welded sector bends a fitter can start
// from.
//
// Sector angle.  A middle piece of an elbow of N pieces turns the axis by
// Beta / (N − 1), the full segment (sector) angle; the two end half-pieces
// by half of it.  Two codes limit it:
//   ГОСТ 32569-2013 п. 6.4.4   at most 22.5°
//   ГОСТ 34347-2017 п. 5.7.3   at most 30°
// An angle above a limit is a warning, never a refusal: the layout is made
// all the same.  The bound itself complies: 90° in 5 pieces is exactly
// 22.5°, no warning.  The comparison is Beta > limit × (N − 1) on the
// degrees as typed, where limit × (N − 1) is exact, so no division blurs it.
//
// Standard bends.  ОСТ 36-21-77 tabulates the welded sector bends Dу 500 …
// 1400 with R = 1.5 Dу at 30°, 45°, 60° and 90°; the table is
// data/ost_36_21_77.csv, compiled in at build time, with its source named
// in the file.  A preset is named "ost-36-21-77:DU:ANGLE", for example
// "ost-36-21-77:1000:90", and gives the outside diameter Dн as D (outer
// basis), R as Rsr (to the axis), the angle as Beta and the standard's
// piece count as N; the wall thickness stays the user's, the first the
// table lists for that Dу when none is given.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"

namespace otvod4 {

// One warning about the elbow: a fixed code for programs and a Russian
// sentence for the user.
struct StandardWarning {
  std::string code;  // "gost-32569-sector-angle", "gost-34347-sector-angle"
  std::string text;

  friend bool operator==(const StandardWarning&, const StandardWarning&) = default;
};

inline constexpr std::string_view kGost32569SectorAngleCode = "gost-32569-sector-angle";
inline constexpr std::string_view kGost34347SectorAngleCode = "gost-34347-sector-angle";

// The warnings for an elbow of `segments` pieces (2 … 12) turning by
// `beta_degrees` (as typed, 15 … 90), in the order of the table above,
// none when the elbow complies.  The angles are written with `separator`
// before their decimals: a comma in the report, the JSON and the files, a
// point in the window, whose numbers all have one:
//   SectorAngleWarnings(90, 5) → {}
//   SectorAngleWarnings(90, 4) → {gost-32569-sector-angle:
//     "ГОСТ 32569-2013 п. 6.4.4: угол сектора 30° больше допустимых 22,5°,
//      нужно не меньше 5 звеньев"}
//   SectorAngleWarnings(90, 3) → both, the second
//     "ГОСТ 34347-2017 п. 5.7.3: угол сектора 45° больше допустимых 30°,
//      нужно не меньше 4 звеньев"
std::vector<StandardWarning> SectorAngleWarnings(double beta_degrees, int segments, char separator = ',');

// The smallest N >= 2 whose sector angle Beta / (N − 1) is at most
// `limit_degrees`.
int SmallestCompliantSegments(double beta_degrees, double limit_degrees);

// One row of ОСТ 36-21-77 table 1, as printed (mm and degrees).
struct StandardBend {
  int du = 0;                        // nominal bore Dу
  int dn = 0;                        // outside diameter Dн
  int r = 0;                         // bend radius to the axis, 1.5 Dу
  int angle = 0;                     // 30, 45, 60 or 90
  int segments = 0;                  // pieces, the two half-sectors counted
  double end_angle = 0;              // the half-sector's angle φ, Beta / (2(N − 1))
  int l = 0;                         // centre-to-end length L
  int h_sector = 0;                  // H of a 30° sector, 0 when the elbow has none
  int h_end = 0;                     // H of a half-sector
  std::array<int, 4> thicknesses{};  // the wall thicknesses listed for the Dу
  int thickness_count = 0;
  bool l_within_1mm = true;  // false where the printed L is off R·tan(angle/2) by more than 1 mm
  const char* source = "";   // where the row was read

  int default_thickness() const { return thicknesses[0]; }
};

// Every row, by Dу and then by angle as the table prints them (90, 60, 45, 30).
std::span<const StandardBend> Ost362177Bends();

inline constexpr std::string_view kOst362177Family = "ost-36-21-77";

// "ost-36-21-77:1000:90"
std::string PresetName(const StandardBend& bend);

// The dialog's words for a size: "ОСТ 36-21-77 Dу 1000, 90° (1020 × 1500, 4 звена)".
std::string PresetTitle(const StandardBend& bend);

// The row a preset name stands for.  Anything else is refused with a
// message naming what exists:
//   "неизвестный типоразмер «ost-36-21-77:900:90»: есть ost-36-21-77:DU:ANGLE
//    с DU 500, 600, 800, 1000, 1200 или 1400 и ANGLE 30, 45, 60 или 90"
OrRefusal<const StandardBend*> FindPreset(std::string_view name);

// That refusal's message for a name as the user typed it (a caller that
// reads names without case or blanks looks up the cleaned name but echoes
// the typed one).
std::string UnknownPresetMessage(std::string_view typed);

// What a preset puts in the four fields and the segment count; `thickness`
// is the user's S when given.  The numbers are whole, so their texts are
// exact.
struct PresetFields {
  std::string d;     // Dн, the outside diameter
  std::string rsr;   // R, to the axis
  std::string s;     // the user's or the table's first
  std::string beta;  // the angle, degrees
  int segments = 0;
};
PresetFields PresetFieldsOf(const StandardBend& bend, std::optional<std::string> thickness = std::nullopt);

}  // namespace otvod4
