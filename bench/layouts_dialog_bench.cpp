// The layouts dialog of the window, offscreen: opening it over an accepted
// elbow (built, laid out, shown and painted once), redrawing its preview of
// a twelve-segment elbow into an image of the preview's size, fitted and
// zoomed in far enough for every label to be drawn, one option change
// with the redraw that follows it, and the «Листы» view of a plan of a few
// and of thousands of sheets (a paint of what its scroll area shows, and
// the summary's lines taken in).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "app/layout_preview.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "app/plan_summary.h"
#include "app/sheet_planner.h"
#include "app/sheets_view.h"
#include "calc/execute.h"
#include "export/export_input.h"
#include "export/layout_files.h"
#include "layout/sheet_plan.h"

namespace {

using otvod4::app::LayoutPreview;
using otvod4::app::LayoutsDialog;
using otvod4::app::LayoutsDialogProbe;
using C = otvod4::app::LayoutsControl;

struct Accepted {
  otvod4::ExecuteRequest request;
  otvod4::ElbowParams params;
  otvod4::ExecuteOutcome outcome;
};

Accepted Elbow() {
  Accepted a;
  a.request = otvod4::RequestForFields("530", "800", "3", "90");
  a.outcome = otvod4::Execute(a.request, a.params);
  return a;
}

// The preview's size in the dialog as it opens.
constexpr int kPreviewWidth = 800;
constexpr int kPreviewHeight = 560;

void BM_LayoutsDialogOpen(benchmark::State& state) {
  const Accepted a = Elbow();
  for (auto _ : state) {
    LayoutsDialog dialog(a.request, a.params, a.outcome, QDir::currentPath());
    dialog.show();
    QCoreApplication::processEvents();
    dialog.repaint();
    benchmark::DoNotOptimize(dialog.Input());
    dialog.close();
  }
  state.SetLabel("530 800 3 90, 4 segments");
}
BENCHMARK(BM_LayoutsDialogOpen)->Unit(benchmark::kMillisecond);

void BM_PreviewRedraw(benchmark::State& state) {
  const Accepted a = Elbow();
  otvod4::ElbowShape shape;
  shape.segments = 12;
  const auto input =
      std::get<otvod4::ElbowModel>(LaidOut(DeriveElbow(a.request, a.params, a.outcome.beta_degrees, shape)));
  LayoutPreview preview;
  preview.resize(kPreviewWidth, kPreviewHeight);
  preview.SetLayout(&input.layout);
  const bool zoomed = state.range(0) != 0;
  if (zoomed) preview.ZoomBy(8, QPointF(kPreviewWidth / 2.0, kPreviewHeight / 2.0));
  QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    preview.Render(painter);
  }
  state.SetLabel(zoomed ? "12 segments, zoomed 8x" : "12 segments, fitted");
}
BENCHMARK(BM_PreviewRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OptionChangeAndRedraw(benchmark::State& state) {
  const Accepted a = Elbow();
  LayoutsDialog dialog(a.request, a.params, a.outcome, QDir::currentPath());
  dialog.resize(1200, 660);
  dialog.show();
  QCoreApplication::processEvents();
  const LayoutsDialogProbe ui(dialog);
  int segments = 11;
  for (auto _ : state) {
    segments = segments == 12 ? 11 : 12;
    ui.Enter(C::kSegments, segments);
    dialog.repaint();
  }
  state.SetLabel("11 <-> 12 segments: layout, table, sheets, preview");
}
BENCHMARK(BM_OptionChangeAndRedraw)->Unit(benchmark::kMillisecond);

// A plan of about a sheet a piece: five-segment 530/800/3/90 elbows on
// 700 × 1200 sheets, the strip block standing (no time to nest), made once
// for each quantity.
const otvod4::SheetPlan& PlanOfSheets(int quantity) {
  static std::map<int, otvod4::SheetPlan> plans;
  if (const auto found = plans.find(quantity); found != plans.end()) return found->second;
  const Accepted a = Elbow();
  otvod4::ElbowShape shape;
  shape.segments = 5;
  const auto input =
      std::get<otvod4::ElbowModel>(LaidOut(DeriveElbow(a.request, a.params, a.outcome.beta_degrees, shape)));
  otvod4::SheetOptions options;
  options.sheet = {700, 1200};
  options.nest_seconds = 0.01;
  auto made = otvod4::PlanSheets({otvod4::JobElbowOf(input, quantity)}, options);
  return plans.emplace(quantity, std::get<otvod4::SheetPlan>(std::move(made))).first->second;
}

// The view in a scroll area of the preview's size, scrolled to the middle
// of the plan, repainted as the screen asks for it.
void BM_SheetsViewPaint(benchmark::State& state) {
  const otvod4::SheetPlan& plan = PlanOfSheets(static_cast<int>(state.range(0)));
  QScrollArea scroll;
  auto* view = new otvod4::app::SheetsView;
  scroll.setWidget(view);
  scroll.setWidgetResizable(true);
  scroll.resize(kPreviewWidth, kPreviewHeight);
  view->SetPlan(&plan);
  scroll.show();
  QCoreApplication::processEvents();
  scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum() / 2);
  QCoreApplication::processEvents();
  // What the scroll area shows of the view, painted as the screen asks.
  const QRect shown(view->mapFrom(scroll.viewport(), QPoint(0, 0)), scroll.viewport()->size());
  QImage image(shown.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) view->render(&image, QPoint(), QRegion(shown));
  state.SetLabel(std::to_string(plan.sheets.size()) + " sheets");
  view->SetPlan(nullptr);
}
BENCHMARK(BM_SheetsViewPaint)->Arg(10)->Arg(640)->Unit(benchmark::kMillisecond);

// The summary under the sheets taking a plan's lines, laid out and shown.
void BM_PlanSummaryShow(benchmark::State& state) {
  const otvod4::SheetPlan& plan = PlanOfSheets(static_cast<int>(state.range(0)));
  const QStringList lines = otvod4::app::SummaryLines(plan);
  QWidget window;
  auto* box = new QVBoxLayout(&window);
  auto* summary = new otvod4::app::PlanSummary;
  box->addWidget(summary);
  window.resize(kPreviewWidth, kPreviewHeight);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    summary->SetLines(lines);
    QCoreApplication::processEvents();
    window.repaint();
    state.PauseTiming();
    summary->SetLines({});
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(plan.sheets.size()) + " sheets");
}
BENCHMARK(BM_PlanSummaryShow)->Arg(10)->Arg(640)->Unit(benchmark::kMillisecond);

// Closing the dialog while a job of 10 000 pieces is planned: the planner
// goes (cancelling its run and waiting for its thread) `delay` ms into the
// run, in the pieces, the strip block or the nesting.  Only the going is
// timed: what the main window waits for.
void BM_PlannerClosedMidPlan(benchmark::State& state) {
  const Accepted a = Elbow();
  otvod4::ElbowShape shape;
  shape.segments = 10;
  const auto input =
      std::get<otvod4::ElbowModel>(LaidOut(DeriveElbow(a.request, a.params, a.outcome.beta_degrees, shape)));
  otvod4::SheetOptions options;
  options.sheet = {700, 1200};
  options.nest_seconds = otvod4::kMaxNestSeconds;
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<otvod4::app::SheetPlanner>();
    planner->Start({otvod4::JobElbowOf(input, 1000)}, options);
    QThread::msleep(static_cast<unsigned long>(state.range(0)));
    state.ResumeTiming();
    planner.reset();
  }
  state.SetLabel("closed " + std::to_string(state.range(0)) + " ms into the run");
}
BENCHMARK(BM_PlannerClosedMidPlan)
    ->Arg(200)
    ->Arg(1500)
    ->Arg(4000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The dialog keeps its options; a run measures, it does not choose for
  // the user, so they go to a folder of the run's own.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
