#pragma once
// The elbow of one request, derived once: what was typed, what the input
// rules accepted, and everything that follows from the shape — the results
// for its segment count, the segments, the cutting layout with every
// piece's outline and true size, and the codes' warnings.  The report's
// JSON, the layout files, the sheet plan and the window's preview all read
// this one value, so none of them derives the elbow again and no two of
// them can disagree on its segment count.
//
// An elbow whose layout cannot be made (a development without width, a
// seam allowance wider than the strip, a sheet beyond 100 m) still has its
// results and segments: the report and the JSON tell the refusal beside
// them, and no file is drawn from it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/development_geometry.h"
#include "calc/execute.h"
#include "common/elbow_params.h"
#include "common/refusal.h"
#include "layout/elbow_shape.h"
#include "layout/pattern_layout.h"
#include "layout/reducing_layout.h"
#include "layout/standards.h"

namespace otvod4 {

// What a request reads of its elbow.  The report and the JSON read its
// figures and the pieces' true sizes; the layout files, the sheet plan's
// drawings and the window's preview draw the pieces themselves.
enum class ElbowUse {
  kFigures,  // the pieces' cuts in closed form, no outline built
  kDrawing,  // the whole cutting layout as well
};

struct ElbowModel {
  std::string d, rsr, s, beta;            // the field texts exactly as typed
  ElbowParams params;                     // as the input rules accepted them: Beta in radians
  double beta_degrees = 0;                // Beta as its rule accepted it
  Results results;                        // for layout.shape.segments, the elbow's one N
  std::vector<SegmentPlace> segments;     // inlet to outlet
  std::vector<StandardWarning> warnings;  // the codes' sector-angle limits for Beta and N
  // The cutting layout, its shape the elbow's.  When `refused` says why no
  // file can be drawn from it, the pieces and their cuts may still be there
  // (a sheet too large for its labels).  Derived for its figures only, it
  // holds the shape and the cuts, and no pieces.
  PatternLayout layout;
  std::optional<Refusal> refused;
  // A reducing elbow (shape.outlet_diameter): its cone and pieces, and their
  // developments in figures; the layout then holds its developments.
  std::optional<ReducingElbow> reducing;
  std::vector<ReducingDevelopment> reducing_pieces;

  const ElbowShape& shape() const { return layout.shape; }
  // The pieces' true sizes, when the pieces can be built.
  const ElbowCuts* cuts() const { return layout.cuts.pieces.empty() ? nullptr : &layout.cuts; }
  // Whether the pieces were built: a layout that files can be drawn from
  // unless `refused`.
  bool drawn() const { return !layout.pieces.empty(); }
};

// The elbow of an execute that accepted the four texts of `typed` into
// `params` (`beta_degrees` as the outcome gives it), made with `shape`.  The
// shape must be accepted (ElbowShapeRefusal), as the command line's parser
// and the window's controls check it; a refused one is told in `refused`.
// For its figures only, the elbow's refusal and cuts are the same as drawn.
ElbowModel DeriveElbow(const ExecuteRequest& typed, const ElbowParams& params, double beta_degrees,
                       const ElbowShape& shape, ElbowUse use = ElbowUse::kDrawing);

// The elbow when its layout was made, or why it was not: for those who
// draw files from it (an elbow derived for them).
OrRefusal<ElbowModel> LaidOut(ElbowModel elbow);

// "D = 200  Rsr = 300  S = 0.5  Beta = 60": the field texts as typed, each
// cut to its first 50 bytes (then "…"), as much as a header line shows.
std::string InputsText(std::string_view d, std::string_view rsr, std::string_view s, std::string_view beta);

}  // namespace otvod4
