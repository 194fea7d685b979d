#pragma once
// The columns of a batch row beyond the elbow's eight: what the row is
// (KIND), the reducing elbow's outlet and the reducer's own figures.
//
//   OUTLET_D   an elbow row: the outlet's diameter of a reducing elbow
//              (empty, or equal to D: the plain elbow); a reducer row: D2
//   KIND       elbow (empty: an elbow), cone or eccentric
//   LENGTH     a reducer row: L along the axis between its square ends,
//   HALF_ANGLE or its half-angle in degrees (exactly one of the two)
//   FLAT_SIDE  an eccentric reducer row: bottom (empty) or top
//
// A reducer row takes D (column 1) and S (column 3) as --cone takes its
// two fields; RSR, BETA and SEGMENTS mean nothing to it and must be empty,
// as the reducer's columns must be in an elbow row.  Every refusal names
// the column it is about and the rule.
#include <cstddef>
#include <optional>
#include <string_view>

#include "cli/batch_rows.h"
#include "cli/cone_run.h"
#include "cli/options.h"
#include "common/refusal.h"
#include "layout/elbow_model.h"
#include "layout/elbow_shape.h"

namespace otvod4::cli {

inline constexpr std::size_t kOutletColumn = 8;
inline constexpr std::size_t kKindColumn = 9;
inline constexpr std::size_t kLengthColumn = 10;
inline constexpr std::size_t kHalfAngleColumn = 11;
inline constexpr std::size_t kFlatSideColumn = 12;

enum class RowKind { kElbow, kCone, kEccentric };

// The row's KIND: its word read without blanks around it and in any case.
OrRefusal<RowKind> RowKindOf(const RowFields& fields);

// For an elbow row: the reducer's columns left empty, and OUTLET_D (when
// given) read into `shape`.
std::optional<Refusal> ElbowRowColumns(const RowFields& fields, ElbowShape& shape);

// A reducing elbow where the options plan what only a cylindrical one has:
// a sheet job, a cut from pipe, a solid.  Nothing for a plain elbow.
std::optional<Refusal> ReducingRowRefusal(const Options& options, const ElbowModel& elbow);

// A reducer row's input for RunCone: its texts as the file gave them, each
// refusal naming its column, and the options' shape as a reducer reads it
// (`shape` with the row's allowances; the elbow's own parts set back).
OrRefusal<ConeInput> ConeRowInput(const Options& options, const RowFields& fields, RowKind kind,
                                  const ElbowShape& shape);

}  // namespace otvod4::cli
