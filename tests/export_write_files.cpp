// Writes the DXF, PDF and SVG of one elbow into a folder and prints what the
// file checks need to know as JSON: the names, the figures the outlines must
// match, the sheet and the tiling, and the time the three writes took.
//
//   export_write_files FOLDER PAPER D RSR S BETA     (PAPER: A4, A3 or Letter)
#include <charconv>
#include <chrono>
#include <iostream>
#include <string>

#include "calc/execute.h"
#include "export/dxf_writer.h"
#include "export/pdf_template.h"
#include "export/svg_writer.h"

namespace {

std::string Number(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : "null";
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

int main(int argc, char** argv) {
  using namespace otvod4;
  if (argc != 7) {
    std::cerr << "usage: export_write_files FOLDER PAPER D RSR S BETA\n";
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::string paper_name = argv[2];
  const Paper paper = paper_name == "A3" ? Paper::kA3 : paper_name == "Letter" ? Paper::kLetter : Paper::kA4;

  ExecuteRequest request;
  request.d = argv[3];
  request.rsr = argv[4];
  request.s = argv[5];
  request.beta = argv[6];
  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params);
  if (outcome.kind != ExecuteOutcome::Kind::kReport) {
    std::cerr << outcome.message << '\n';
    return 1;
  }
  const ExportInput input = MakeExportInput(request, params, outcome);
  const std::string dxf = folder + ExportFileName(input.d, input.rsr, input.s, input.beta, ".dxf");
  const std::string pdf = folder + ExportFileName(input.d, input.rsr, input.s, input.beta, ".pdf");
  const std::string svg = folder + ExportFileName(input.d, input.rsr, input.s, input.beta, ".svg");

  const auto start = std::chrono::steady_clock::now();
  for (const auto& error : {WriteDxf(dxf, input), WritePdf(pdf, input, paper), WriteSvg(svg, input)}) {
    if (error) {
      std::cerr << FileWriteFailedMessage(*error) << '\n';
      return 3;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

  const PatternLayout layout = BuildPatternLayout(input.params, input.results.dev);
  const TilePlan plan = PlanTiles(layout, paper);
  std::string labels;
  for (const Tile& t : plan.tiles) labels += (labels.empty() ? "" : ", ") + Quoted(t.label);
  const Development& dev = input.results.dev;
  std::cout << "{\"dxf\": " << Quoted(dxf) << ", \"pdf\": " << Quoted(pdf) << ", \"svg\": " << Quoted(svg)
            << ", \"B\": " << Number(dev.B) << ", \"h4\": " << Number(dev.h[3]) << ", \"sheet\": ["
            << Number(layout.width) << ", " << Number(layout.height) << "]"
            << ", \"paper\": [" << Number(plan.paper.width) << ", " << Number(plan.paper.height) << "]"
            << ", \"window\": [" << Number(plan.window.x0) << ", " << Number(plan.window.y0) << ", "
            << Number(plan.window.x1) << ", " << Number(plan.window.y1) << "]"
            << ", \"horizontal_bar\": [" << Number(plan.horizontal_bar.x0) << ", "
            << Number(plan.horizontal_bar.y0) << ", " << Number(plan.horizontal_bar.x1) << ", "
            << Number(plan.horizontal_bar.y1) << "]"
            << ", \"vertical_bar\": [" << Number(plan.vertical_bar.x0) << ", " << Number(plan.vertical_bar.y0)
            << ", " << Number(plan.vertical_bar.x1) << ", " << Number(plan.vertical_bar.y1) << "]"
            << ", \"pages\": " << plan.page_count() << ", \"labels\": [" << labels << "]"
            << ", \"seconds\": " << Number(took.count()) << "}\n";
  return 0;
}
