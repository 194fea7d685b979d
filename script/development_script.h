#pragma once
// The development script: CAD command input (".scr") that draws the four
// flat patterns at full size around the origin.  I-1 (seam inside) stands on
// the x axis, I-2 (seam outside) hangs below the same edge, II-1 and II-2
// follow below, each a gap h1 from the one above.  Every point is "x,y"
// with FixedText(value, 10, 4) and a point as the separator: the comma
// separates the coordinates, so no other separator can be used here.
//
// 136 lines, each ending in CR LF: "_osmode" "0", then six splines of 13
// points (right to left, three empty lines after each), the polyline and
// lines that close the pieces (one empty line after each), "_zoom" "_all"
// "_osmode" and the saved snap mode, byte for byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/atomic_file.h"
#include "common/development.h"
#include "common/saved_osmode.h"

namespace otvod4 {

inline constexpr std::size_t kScriptNameMaxLength = 50;
inline constexpr int kScriptLineCount = 136;

// D, Rsr, S and Beta as typed, joined with "x": the stem of every output
// file's name.
std::string FieldTextsStem(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta);

// The stem plus ".scr", cut to its first 50 characters (the extension may
// be cut with it).
std::string ScriptFileName(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta);

// The whole file, CR LF after every line.
std::string ScriptText(const Development& dev, const SavedOsmode& saved_osmode);

// The commands of a script for any drawing, with the conventions of the
// four-segment one: every point "x,y" with four decimals, CR LF after every
// line, "_osmode" "0" first and "_zoom" "_all" "_osmode" and the saved snap
// mode last, a spline's points ended by three empty lines (its end
// tangents taken as they come), a polyline's by one.
class ScriptWriter {
 public:
  void Begin();
  void Command(std::string_view name);
  void Point(long double x, long double y);
  // "_pline" or "_line" through the points, and the empty line that ends it.
  void Polyline(std::string_view command, const std::vector<std::pair<long double, long double>>& points);
  void Spline(const std::vector<std::pair<long double, long double>>& points);
  std::string Finish(const SavedOsmode& saved_osmode);

 private:
  std::string out_;
};

// Writes the script into `path` atomically; an existing file is replaced.
std::optional<FileWriteError> SaveScriptFile(const std::string& path, std::string_view text);

}  // namespace otvod4
