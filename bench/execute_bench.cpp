// The execute command as the window and the command line run it: the four
// texts parsed and checked, the development, areas, weights and report,
// and with the second task the 136-line script text.
#include <benchmark/benchmark.h>

#include "calc/execute.h"

namespace {

otvod4::ExecuteRequest Request(otvod4::Task task) {
  otvod4::ExecuteRequest request = otvod4::RequestForFields("530", "800", "3", "90", task);
  request.saved_osmode = "4133";
  return request;
}

void BM_ExecuteReport(benchmark::State& state) {
  const auto request = Request(otvod4::Task::kCalculation);
  for (auto _ : state) benchmark::DoNotOptimize(otvod4::Execute(request));
}
BENCHMARK(BM_ExecuteReport);

void BM_ExecuteWithScriptText(benchmark::State& state) {
  const auto request = Request(otvod4::Task::kCalculationAndScript);
  for (auto _ : state) benchmark::DoNotOptimize(otvod4::Execute(request));
}
BENCHMARK(BM_ExecuteWithScriptText);

}  // namespace

BENCHMARK_MAIN();
