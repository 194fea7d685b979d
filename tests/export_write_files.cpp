// Writes the DXF (with its labels as text, as strokes and without them), the
// PDF and the SVG of one elbow into a folder and prints what the
// file checks need to know as JSON: the names, the figures the outlines must
// match, the sheet and the tiling, and the time the three writes took.
//
//   export_write_files FOLDER PAPER D RSR S BETA [SEGMENTS SEAMS SEAM_ALLOWANCE JOINT_ALLOWANCE]
//
// PAPER as the command line names it (A4, roll-914 …), SEAMS alternate,
// inner or outer.
#include <charconv>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "calc/execute.h"
#include "export/dxf_writer.h"
#include "export/pdf_template.h"
#include "export/svg_writer.h"

namespace {

// Shortest text that reads back as the same double; "null" is written only if to_chars reports an
// error.
std::string Number(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : "null";
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A rectangle as a JSON array x0, y0, x1, y1.
std::string Rectangle(const otvod4::Rect& r) {
  return "[" + Number(r.x0) + ", " + Number(r.y0) + ", " + Number(r.x1) + ", " + Number(r.y1) + "]";
}

// A page: its size in mm, the tile window and the check bars.
std::string Frame(const otvod4::PageFrame& f) {
  return "{\"size\": [" + Number(f.width) + ", " + Number(f.height) +
         "], \"window\": " + Rectangle(f.window) + ", \"horizontal_bar\": " + Rectangle(f.horizontal_bar) +
         ", \"vertical_bar\": " + Rectangle(f.vertical_bar) + "}";
}

// Quoted names separated by commas; the caller adds the brackets.
std::string PieceNames(const otvod4::PatternLayout& layout) {
  std::string names;
  for (const auto& piece : layout.pieces) names += (names.empty() ? "" : ", ") + Quoted(piece.name);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace otvod4;
  // 7 arguments are the six required ones; 11 add the four shape fields. Exit codes: 2 for usage
  // or an unknown paper, 1 for refused input, 3 for a failed write.
  if (argc != 7 && argc != 11) {
    std::cerr << "usage: export_write_files FOLDER PAPER D RSR S BETA [SEGMENTS SEAMS SEAM JOINT]\n";
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::optional<Paper> paper_named = PaperFromName(argv[2]);
  if (!paper_named) {
    std::cerr << "unknown paper " << argv[2] << '\n';
    return 2;
  }
  const Paper paper = *paper_named;
  ElbowShape shape;
  if (argc == 11) {
    shape.segments = std::stoi(argv[7]);
    // An unrecognised seam name falls back to alternating seams; stoi and stod throw on text that
    // is not a number.
    shape.seams = SeamPlacementFromName(argv[8]).value_or(SeamPlacement::kAlternate);
    shape.seam_allowance = std::stod(argv[9]);
    shape.joint_allowance = std::stod(argv[10]);
  }

  ExecuteRequest request = RequestForFields(argv[3], argv[4], argv[5], argv[6]);
  ElbowParams params;
  // Execute fills params and must return a report; any other outcome ends the run with its
  // message.
  const ExecuteOutcome outcome = Execute(request, params, shape.segments);
  if (outcome.kind != ExecuteOutcome::Kind::kReport) {
    std::cerr << outcome.message << '\n';
    return 1;
  }
  // Derives the elbow from the same request and angle, then lays it out, which can still refuse
  // it.
  const OrRefusal<ElbowModel> made = LaidOut(DeriveElbow(request, params, outcome.beta_degrees, shape));
  if (const Refusal* refused = RefusalOf(made)) {
    std::cerr << refused->message << '\n';
    return 1;
  }
  const ElbowModel& input = std::get<ElbowModel>(made);
  const std::string dxf = folder + ExportFileName(input.d, input.rsr, input.s, input.beta, ".dxf");
  const std::string pdf = folder + ExportFileName(input.d, input.rsr, input.s, input.beta, ".pdf");
  const std::string svg = folder + ExportFileName(input.d, input.rsr, input.s, input.beta, ".svg");
  const std::string dxf_strokes =
      folder + ExportFileName(input.d, input.rsr, input.s, input.beta, "-strokes.dxf");
  const std::string dxf_none = folder + ExportFileName(input.d, input.rsr, input.s, input.beta, "-none.dxf");

  // Only the three main writes are timed. The two DXF variants are written after the clock stops,
  // so "seconds" does not include them.
  const auto start = std::chrono::steady_clock::now();
  for (const auto& error : {WriteDxf(dxf, input), WritePdf(pdf, input, paper), WriteSvg(svg, input)}) {
    if (error) {
      std::cerr << FileWriteFailedMessage(*error) << '\n';
      return 3;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  for (const auto& error :
       {WriteDxf(dxf_strokes, input, DxfLabels::kStrokes), WriteDxf(dxf_none, input, DxfLabels::kNone)}) {
    if (error) {
      std::cerr << FileWriteFailedMessage(*error) << '\n';
      return 3;
    }
  }

  const PatternLayout& layout = input.layout;
  // Tiles the layout onto the chosen paper; the tile labels and the page frames go into the JSON.
  const Tiling plan = TileLayout(layout, paper);
  std::string labels;
  for (const Tile& t : plan.tiles) labels += (labels.empty() ? "" : ", ") + Quoted(t.label);
  const Development& dev = input.results.dev;
  // One JSON line on stdout; h4 is dev.h[3], the fourth height.
  std::cout << "{\"dxf\": " << Quoted(dxf) << ", \"dxf_strokes\": " << Quoted(dxf_strokes)
            << ", \"dxf_none\": " << Quoted(dxf_none) << ", \"style\": " << Quoted(kDxfTextStyle)
            << ", \"pdf\": " << Quoted(pdf) << ", \"svg\": " << Quoted(svg) << ", \"B\": " << Number(dev.B)
            << ", \"h4\": " << Number(dev.h[3]) << ", \"segments\": " << shape.segments
            << ", \"seam_allowance\": " << Number(shape.seam_allowance)
            << ", \"joint_allowance\": " << Number(shape.joint_allowance) << ", \"pieces\": ["
            << PieceNames(layout) << "], \"extent\": [" << Number(layout.extent.x0) << ", "
            << Number(layout.extent.y0) << ", " << Number(layout.extent.x1) << ", "
            << Number(layout.extent.y1) << "]"
            << ", \"sheet\": [" << Number(layout.width) << ", " << Number(layout.height) << "]"
            << ", \"paper\": [" << Number(plan.paper.width) << ", " << Number(plan.paper.height) << "]"
            << ", \"cover\": " << Frame(plan.cover) << ", \"page\": " << Frame(plan.page)
            << ", \"pages\": " << plan.page_count() << ", \"labels\": [" << labels << "]"
            << ", \"seconds\": " << Number(took.count()) << "}\n";
  return 0;
}
