// The cutting layout and its writers: what the window's preview redraws on
// every option change, and what the command line writes.
#include <benchmark/benchmark.h>

#include "calc/execute.h"
#include "export/dxf_writer.h"
#include "export/export_input.h"
#include "export/svg_writer.h"

namespace {

using namespace otvod4;

struct Elbow {
  ExecuteRequest request;
  ElbowParams params;
  ExecuteOutcome outcome;
};

Elbow Wide() {
  Elbow e;
  e.request = RequestForFields("530", "800", "3", "90");
  e.outcome = Execute(e.request, e.params);
  return e;
}

// The whole layout (results for N, pieces, labels, header) of 530/800/3/90.
void BM_BuildLayout(benchmark::State& state) {
  const Elbow e = Wide();
  const ElbowShape shape{static_cast<int>(state.range(0)), SeamPlacement::kAlternate, 5, 2};
  for (auto _ : state)
    benchmark::DoNotOptimize(LaidOut(DeriveElbow(e.request, e.params, e.outcome.beta_degrees, shape)));
}
BENCHMARK(BM_BuildLayout)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);

// The finest marking on the longest elbow: 96 divisions, 12 segments, side
// seams, straight ends and match marks, on 1020/1530/8/90.
void BM_BuildFineLayout(benchmark::State& state) {
  Elbow e;
  e.request.d = "1020";
  e.request.rsr = "1530";
  e.request.s = "8";
  e.request.beta = "90";
  e.outcome = Execute(e.request, e.params, 12);
  ElbowShape shape;
  shape.segments = 12;
  shape.seams = SeamPlacement::kSide;
  shape.divisions = 96;
  shape.tangent_in = shape.tangent_out = 200;
  shape.marks = static_cast<MatchMarks>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(LaidOut(DeriveElbow(e.request, e.params, e.outcome.beta_degrees, shape)));
}
BENCHMARK(BM_BuildFineLayout)
    ->Arg(static_cast<int>(MatchMarks::kTicks))
    ->Arg(static_cast<int>(MatchMarks::kNotches))
    ->Unit(benchmark::kMillisecond);

// The same elbow reducing to 630 (the wider inlet 1020): twelve cone
// pieces with 96 divisions, side seams, ticks, and allowances, beside the
// cylindrical one as its baseline.
void BM_BuildFineReducingLayout(benchmark::State& state) {
  Elbow e;
  e.request.d = "1020";
  e.request.rsr = "1530";
  e.request.s = "8";
  e.request.beta = "90";
  e.outcome = Execute(e.request, e.params, 12);
  ElbowShape shape;
  shape.segments = 12;
  shape.seams = SeamPlacement::kSide;
  shape.divisions = 96;
  shape.seam_allowance = 5;
  shape.joint_allowance = 2;
  shape.marks = MatchMarks::kTicks;
  shape.outlet_diameter = static_cast<double>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(LaidOut(DeriveElbow(e.request, e.params, e.outcome.beta_degrees, shape)));
}
BENCHMARK(BM_BuildFineReducingLayout)->Arg(1020)->Arg(630)->Unit(benchmark::kMillisecond);

void BM_DxfText(benchmark::State& state) {
  const Elbow e = Wide();
  const auto input =
      std::get<ElbowModel>(LaidOut(DeriveElbow(e.request, e.params, e.outcome.beta_degrees, ElbowShape{12})));
  for (auto _ : state) benchmark::DoNotOptimize(DxfText(input));
}
BENCHMARK(BM_DxfText)->Unit(benchmark::kMillisecond);

void BM_SvgText(benchmark::State& state) {
  const Elbow e = Wide();
  const auto input =
      std::get<ElbowModel>(LaidOut(DeriveElbow(e.request, e.params, e.outcome.beta_degrees, ElbowShape{12})));
  for (auto _ : state) benchmark::DoNotOptimize(SvgText(input));
}
BENCHMARK(BM_SvgText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
