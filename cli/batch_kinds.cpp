/*
 * Sorts a batch row into an elbow, a cone or an eccentric reducer by its KIND column and checks
 * the extra columns against that kind. For an elbow row, ElbowRowColumns reads OUTLET_D into the
 * shape and ReducingRowRefusal turns down a reducing elbow in a sheet or from-pipe job. For a
 * reducer row, ConeRowInput checks the options' job, the empty elbow columns and the reducer's own
 * columns, then gathers the raw texts. Each refusal begins with the label of the column it is
 * about.
 */
#include "cli/batch_kinds.h"

#include <cctype>
#include <string>

#include "layout/cone_reducer.h"
#include "layout/reducing_elbow.h"

namespace otvod4::cli {
namespace {

// A column counts as given only when the row reaches it and it holds something besides spaces and
// tabs, so a blank field is the same as an absent one.
bool Given(const RowFields& fields, std::size_t index) {
  return index < fields.count && fields.raw[index].find_first_not_of(" \t") != std::string::npos;
}

// The column's text without blanks around it and in lower case.
std::string Word(const RowFields& fields, std::size_t index) {
  std::string word;
  if (!Given(fields, index)) return word;
  const std::string& raw = fields.raw[index];
  const std::size_t first = raw.find_first_not_of(" \t");
  const std::size_t last = raw.find_last_not_of(" \t");
  // The kept span runs from the first to the last non-blank byte inclusive: "  Cone " has first 2
  // and last 5, so 4 bytes, giving "cone".
  for (const char c : raw.substr(first, last - first + 1))
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

// For example, index 9 gives "столбец 10 (KIND): " followed by the rule.
Refusal ColumnRefusal(std::size_t index, const std::string& rule) {
  return Refusal{ColumnLabel(index) + ": " + rule};
}

// The first of `columns` given, or nothing.
std::optional<std::size_t> FirstGiven(const RowFields& fields, std::initializer_list<std::size_t> columns) {
  // Columns are tried in the order listed, so the refusal names the earliest of them that is
  // given.
  for (const std::size_t index : columns)
    if (Given(fields, index)) return index;
  return std::nullopt;
}

// The shape a reducer reads of the options' and the row's: the divisions,
// the allowances, the marks and the diameter basis; an elbow's segments,
// seams, straight ends, outlet, gap and common cut are not its.
ElbowShape ConeShapeOf(const ElbowShape& shape) {
  // Every field not copied below keeps ElbowShape's default value.
  ElbowShape cone;
  cone.seam_allowance = shape.seam_allowance;
  cone.joint_allowance = shape.joint_allowance;
  cone.divisions = shape.divisions;
  cone.marks = shape.marks;
  cone.diameter_basis = shape.diameter_basis;
  return cone;
}

// What a reducer row cannot go with in the options' job, or nothing.
std::optional<Refusal> ConeJobRefusal(const Options& o) {
  // Checked before any column, so these two options refuse a reducer row whatever its columns
  // hold.
  if (o.sheet) return ColumnRefusal(kKindColumn, "переход не раскладывается в задании на листах (--sheet)");
  if (o.from_pipe) return ColumnRefusal(kKindColumn, "переход не режется из трубы (--from-pipe)");
  return std::nullopt;
}

}  // namespace

OrRefusal<RowKind> RowKindOf(const RowFields& fields) {
  const std::string word = Word(fields, kKindColumn);
  // An empty or absent KIND means an elbow, so a file with only the elbow's columns reads as
  // elbows.
  if (word.empty() || word == "elbow") return RowKind::kElbow;
  if (word == "cone") return RowKind::kCone;
  if (word == "eccentric") return RowKind::kEccentric;
  return ColumnRefusal(kKindColumn,
                       "«" + Echo(fields.raw[kKindColumn]) + "» — нужен elbow, cone или eccentric");
}

std::optional<Refusal> ElbowRowColumns(const RowFields& fields, ElbowShape& shape) {
  // The order LENGTH, HALF_ANGLE, FLAT_SIDE decides which column the refusal names when several
  // are filled.
  if (const auto cone = FirstGiven(fields, {kLengthColumn, kHalfAngleColumn, kFlatSideColumn}))
    return ColumnRefusal(*cone, "действует только в строке перехода (KIND cone или eccentric)");
  if (!Given(fields, kOutletColumn)) return std::nullopt;
  const OrRefusal<double> outlet = ParseOutletDiameter(fields.raw[kOutletColumn]);
  if (const Refusal* refused = RefusalOf(outlet))
    return ColumnRefusal(kOutletColumn, EchoIn(refused->message, fields.raw[kOutletColumn]));
  shape.outlet_diameter = std::get<double>(outlet);
  return std::nullopt;
}

std::optional<Refusal> ReducingRowRefusal(const Options& o, const ElbowModel& elbow) {
  if (!elbow.reducing) return std::nullopt;
  // The sheet plan's plates and the pipe's mitres are built of cylinders.
  if (o.sheet) return ColumnRefusal(kOutletColumn, "отвод с переходом на листах не раскладывается (--sheet)");
  if (o.from_pipe) return ColumnRefusal(kOutletColumn, "отвод с переходом не режется из трубы (--from-pipe)");
  return std::nullopt;
}

OrRefusal<ConeInput> ConeRowInput(const Options& o, const RowFields& fields, RowKind kind,
                                  const ElbowShape& shape) {
  // The job is checked first, so with --sheet or --from-pipe the row's column faults are never
  // reported.
  if (auto refused = ConeJobRefusal(o)) return *refused;
  // Columns 1, 3 and 4 are RSR, BETA and SEGMENTS, which a reducer has no use for.
  if (const auto elbow = FirstGiven(fields, {1, 3, 4}))
    return ColumnRefusal(*elbow, "у перехода его нет: оставьте столбец пустым");
  if (!Given(fields, kOutletColumn)) return ColumnRefusal(kOutletColumn, "у перехода нужен D2");
  const bool length = Given(fields, kLengthColumn);
  const bool half_angle = Given(fields, kHalfAngleColumn);
  if (!length && !half_angle) return ColumnRefusal(kLengthColumn, "у перехода нужен LENGTH или HALF_ANGLE");
  if (length && half_angle) return ColumnRefusal(kHalfAngleColumn, "LENGTH и HALF_ANGLE не даются вместе");
  ConeInput in;
  in.eccentric = kind == RowKind::kEccentric;
  if (Given(fields, kFlatSideColumn)) {
    // An empty FLAT_SIDE passes this branch, so flat_side keeps ConeInput's default.
    if (!in.eccentric) return ColumnRefusal(kFlatSideColumn, "действует только в строке KIND eccentric");
    in.flat_side = FlatSideFromName(Word(fields, kFlatSideColumn));
    if (!in.flat_side) {
      return ColumnRefusal(kFlatSideColumn,
                           "«" + Echo(fields.raw[kFlatSideColumn]) + "» — нужен bottom или top");
    }
  }
  in.d = fields.raw[0];
  in.s = fields.raw[2];
  in.d2 = fields.raw[kOutletColumn];
  // Only one of the two is given at this point, so the slope column is whichever one is present.
  const std::size_t slope = length ? kLengthColumn : kHalfAngleColumn;
  (length ? in.length : in.half_angle) = fields.raw[slope];
  in.shape = ConeShapeOf(shape);
  // The labels follow the order of the texts d, s, d2 and the slope above.
  in.names = {ColumnLabel(0), ColumnLabel(2), ColumnLabel(kOutletColumn), ColumnLabel(slope)};
  return in;
}

}  // namespace otvod4::cli
