// The layouts dialog of the window, offscreen: opening it over an accepted
// elbow (built, laid out, shown and painted once), redrawing its preview of
// a twelve-segment elbow into an image of the preview's size, fitted and
// zoomed in far enough for every label to be drawn, and one option change
// with the redraw that follows it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/layout_preview.h"
#include "app/layouts_dialog.h"
#include "calc/execute.h"
#include "export/export_input.h"

namespace {

using otvod4::app::LayoutPreview;
using otvod4::app::LayoutsDialog;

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
  const auto input = std::get<otvod4::ExportInput>(MakeExportInput(a.request, a.params, a.outcome, shape));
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
  int segments = 11;
  for (auto _ : state) {
    segments = segments == 12 ? 11 : 12;
    dialog.SpinSegments->setValue(segments);
    dialog.repaint();
  }
  state.SetLabel("11 <-> 12 segments: layout, table, sheets, preview");
}
BENCHMARK(BM_OptionChangeAndRedraw)->Unit(benchmark::kMillisecond);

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
