// The cutting plan of elbows made from pipe on 11 700 mm stock: 50 elbows of
// five pipe sizes, as a shop's order comes (with and without joints at pipe
// ends), 50 of one size, beyond the exact search's reach, and 36 long ones
// that pack badly.  Each run states the pipes the plan takes and the
// lower bound ceil(total / stock) they are measured against.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "layout/pipe_stock.h"

namespace {

using namespace otvod4;

constexpr double kStock = 11700;
constexpr double kKerf = 3;

// An elbow of N pieces turning Beta degrees about the bend radius R, with
// straight ends `tangent` mm: the end pieces Rsr·tan α plus the straight
// end, the middle ones 2·Rsr·tan α, all mitres leaning α = Beta / (2(N − 1)).
StockElbow Elbow(double d, double s, double r, double beta, int n, double tangent, int quantity) {
  StockElbow elbow;
  elbow.name = std::to_string(static_cast<int>(d)) + "x" + std::to_string(static_cast<int>(r)) + "x" +
               std::to_string(n);
  elbow.d = d;
  elbow.s = s;
  elbow.quantity = quantity;
  elbow.mitre_tilt = beta / (2.0 * (n - 1));
  const double t = std::tan(elbow.mitre_tilt * std::numbers::pi / 180);
  for (int i = 0; i < n; ++i) {
    const bool end = i == 0 || i == n - 1;
    const std::string name = end ? (i == 0 ? "I-1" : "I-2") : "II-" + std::to_string(i);
    elbow.pieces.push_back({name, end ? r * t + tangent : 2 * r * t});
  }
  return elbow;
}

PipeStockJob MixedJob(bool joints) {
  PipeStockJob job;
  job.kerf = kKerf;
  job.stock_lengths = {kStock};
  job.joint_at_pipe_end = joints;
  job.elbows = {Elbow(219, 6, 300, 90, 4, 100, 12),  Elbow(325, 8, 500, 90, 5, 150, 10),
                Elbow(530, 8, 800, 90, 4, 200, 8),   Elbow(530, 8, 1000, 60, 6, 0, 6),
                Elbow(720, 10, 1100, 90, 5, 250, 8), Elbow(1020, 12, 1500, 45, 4, 300, 6)};
  return job;
}

PipeStockJob OneSizeJob() {
  PipeStockJob job;
  job.kerf = kKerf;
  job.stock_lengths = {kStock};
  job.elbows = {Elbow(530, 8, 800, 90, 4, 200, 30), Elbow(530, 8, 1000, 60, 6, 0, 20)};
  return job;
}

// Long elbows of one size whose lengths pack badly: the bound is out of
// reach, so the search runs until its step count or its time is spent.
PipeStockJob TightJob() {
  PipeStockJob job;
  job.kerf = kKerf;
  job.stock_lengths = {kStock};
  job.elbows = {Elbow(1020, 12, 1500, 90, 5, 500, 12), Elbow(1020, 12, 2000, 90, 5, 500, 12),
                Elbow(1020, 12, 2500, 90, 5, 500, 12)};
  return job;
}

void Run(benchmark::State& state, const PipeStockJob& job) {
  StockPlan plan;
  for (auto _ : state) {
    OrRefusal<StockPlan> outcome = PlanPipeStock(job);
    if (RefusalOf(outcome)) {
      state.SkipWithError(RefusalOf(outcome)->message.c_str());
      return;
    }
    plan = std::get<StockPlan>(std::move(outcome));
    benchmark::DoNotOptimize(plan);
  }
  state.counters["pipes"] = static_cast<double>(plan.pipes.size());
  state.counters["lower_bound"] = plan.lower_bound;
  state.counters["proven"] = plan.proven ? 1 : 0;
  state.counters["offcut_m"] = plan.offcut / 1000;
}

void BM_PipeStockMixed(benchmark::State& state) { Run(state, MixedJob(false)); }
void BM_PipeStockMixedJoints(benchmark::State& state) { Run(state, MixedJob(true)); }
void BM_PipeStockOneSize(benchmark::State& state) { Run(state, OneSizeJob()); }
void BM_PipeStockTight(benchmark::State& state) { Run(state, TightJob()); }

BENCHMARK(BM_PipeStockMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipeStockMixedJoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipeStockOneSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipeStockTight)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
