// The true-shape nesting of copies of one elbow, with and without the
// no-fit polygon cache, given all the time it wants: its time and the
// Minkowski sums it computes against the number of pieces.  The pieces of
// the copies are few distinct outlines, so with the cache the sums stay
// bounded while the pieces grow; the fitted complexity and the counter
// "sums" show it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/nesting.h"
#include "layout/sheet_plan.h"
#include "layout/sheet_plates.h"

namespace {

using namespace otvod4;

const SheetOptions& Options() {
  static const SheetOptions o = [] {
    SheetOptions s;
    s.sheet = {1000, 2000};
    return s;
  }();
  return o;
}

// The shapes of `copies` copies of a four-segment 100 150 1 90 elbow.
std::vector<NestShape> Shapes(int copies) {
  JobElbow e;
  e.params.D = 100;
  e.params.Rsr = 150;
  e.params.S = 1;
  e.params.Beta = std::acos(-1.0) / 2;
  e.shape.segments = 4;
  e.results = ComputeResults(e.params, 4);
  e.stem = "100x150x1x90";
  e.quantity = copies;
  const auto made = JobPieces({e}, Options());
  std::vector<NestShape> shapes;
  for (const CutPiece& cut : std::get<std::vector<CutPiece>>(made))
    shapes.push_back({cut.piece.outline, FitsTurned(cut.piece.right, cut.piece.top, Options())});
  return shapes;
}

void Nest(benchmark::State& state, bool cache) {
  const std::vector<NestShape> shapes = Shapes(static_cast<int>(state.range(0)));
  NestControl control;
  control.seconds = 3600;
  control.nfp_cache = cache;
  long sums = 0;
  for (auto _ : state) {
    const long before = NoFitPolygonCount();
    NestResult r = NestOnSheets(shapes, Options().sheet.length, Options().sheet.width, Options().gap,
                                Options().margin, control);
    sums = NoFitPolygonCount() - before;
    benchmark::DoNotOptimize(r);
  }
  state.counters["pieces"] = static_cast<double>(shapes.size());
  state.counters["sums"] = static_cast<double>(sums);
  state.SetComplexityN(static_cast<benchmark::IterationCount>(shapes.size()));
}

void BM_NestCached(benchmark::State& state) { Nest(state, true); }
void BM_NestUncached(benchmark::State& state) { Nest(state, false); }

BENCHMARK(BM_NestCached)->RangeMultiplier(2)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_NestUncached)->RangeMultiplier(2)->Range(1, 16)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
