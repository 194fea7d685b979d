// Writes the files of elbows cut from pipe for pipe_files_check.py: for
// every case the wrap-around templates' PDF, and the cutter's DXF of the
// elbow's pipe or one a stock pipe:
//
//   pipe_files_write OUTDIR CASE...
//
// CASE is "NAME,PAPER,D,RSR,S,BETA,SEGMENTS,DIVISIONS,STRAIGHT_IN,STRAIGHT_OUT,
// KERF,GAP,BEVEL,LAND,STOCK,QUANTITY,CALIBRATION" (BETA in degrees,
// DIVISIONS 0 for auto, STOCK 0 for no stock plan, CALIBRATION "100" or
// "98x102").  Writes OUTDIR/NAME.pdf and OUTDIR/NAME-pipe.dxf (or
// NAME-pipe1.dxf …) and prints one line a case: the name and the number of
// stock pipes.  A refused case prints its refusal and fails.
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "common/extended.h"
#include "export/pipe_dxf.h"
#include "export/pipe_files.h"
#include "export/pipe_template_pdf.h"
#include "layout/elbow_model.h"
#include "layout/pipe_elbow.h"
#include "layout/pipe_stock.h"

namespace {

using namespace otvod4;

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

int WriteCase(const std::string& out, const std::vector<std::string>& f) {
  std::vector<double> v;
  for (std::size_t i = 2; i < 16; ++i) v.push_back(std::stod(f[i]));
  ElbowParams params;
  params.D = v[0];
  params.Rsr = v[1];
  params.S = v[2];
  params.Beta = StoreDouble(static_cast<Extended>(v[3]) * kPi / 180);
  ElbowShape shape;
  shape.segments = static_cast<int>(v[4]);
  shape.divisions = static_cast<int>(v[5]) == 0 ? kAutoDivisions : static_cast<int>(v[5]);
  shape.tangent_in = v[6];
  shape.tangent_out = v[7];
  const OrRefusal<PipeCutPlan> outcome = BuildPipeCut(params, shape, {v[8], v[9], v[10], v[11]});
  if (const Refusal* refused = RefusalOf(outcome)) {
    std::cout << f[0] << " refused: " << refused->message << '\n';
    return 1;
  }
  const PipeCutPlan& plan = std::get<PipeCutPlan>(outcome);
  PipeStockJob job;
  StockPlan stock;
  PipeStockView view{&job, &stock, {&plan}};
  const bool stocked = v[12] > 0;
  if (stocked) {
    job.elbows.push_back(StockElbowOf(plan, f[0], static_cast<int>(v[13])));
    job.kerf = v[8];
    job.stock_lengths = {v[12]};
    const OrRefusal<StockPlan> planned = PlanPipeStock(job);
    if (const Refusal* refused = RefusalOf(planned)) {
      std::cout << f[0] << " refused: " << refused->message << '\n';
      return 1;
    }
    stock = std::get<StockPlan>(planned);
  }
  const std::string stem = out + "/" + f[0];
  const PipeFileSources dxf{&plan, stocked ? &view : nullptr};
  for (const WrittenFile& file : WritePipeFileSet(stem, {.dxf = true}, dxf)) {
    if (!file.error) continue;
    std::cout << f[0] << " DXF: " << file.error->reason << '\n';
    return 1;
  }
  const std::optional<Paper> paper = PaperFromName(f[1]);
  const OrRefusal<Calibration> calibration = ParseCalibration(f[16]);
  if (!paper || RefusalOf(calibration)) {
    std::cout << f[0] << ": unknown paper or calibration\n";
    return 1;
  }
  const PipeBand band = PipeBandOf(plan);
  const PipeTemplateSource source{&plan, &band, InputsText(f[2], f[3], f[4], f[5]), f[0],
                                  stocked ? &view : nullptr};
  const Tiling tiles = TilePipeBand(band, *paper, kDefaultTileOverlap, std::get<Calibration>(calibration));
  if (auto failed = WritePipeTemplatesPdf(stem + ".pdf", source, tiles)) {
    std::cout << f[0] << " PDF: " << failed->reason << '\n';
    return 1;
  }
  std::cout << f[0] << ' ' << (stocked ? stock.pipes.size() : 0) << ' ' << tiles.tiles.size() << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "pipe_files_write OUTDIR CASE...\n";
    return 2;
  }
  int failed = 0;
  for (int a = 2; a < argc; ++a) {
    const std::vector<std::string> f = Fields(argv[a]);
    if (f.size() != 17) {
      std::cerr << "pipe_files_write: a case has 17 fields: " << argv[a] << '\n';
      return 2;
    }
    failed |= WriteCase(argv[1], f);
  }
  return failed;
}
