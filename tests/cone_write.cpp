// Writes the cutting layout of every cone reducer given as a DXF and prints
// its figures as JSON, one object a line, for the independent model in
// cone_check.py:
//
//   cone_write DIR CASE...
//
// CASE is "D,D2,S,LENGTH,HALF_ANGLE,ECCENTRIC,SEAM,JOINT,MARKS,DIVISIONS"
// (LENGTH 0 when the half-angle is given, ECCENTRIC 0 or 1, MARKS none,
// ticks or notches, DIVISIONS 0 for auto).  Case K goes to DIR/coneK.dxf; a
// refused reducer prints its refusal and writes nothing.
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "export/dxf_writer.h"
#include "layout/cone_layout.h"

namespace {

using namespace otvod4;

std::string Number(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : "null";
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

ConeRequest RequestOf(const std::vector<std::string>& f) {
  ConeRequest r;
  r.d = std::stod(f.at(0));
  r.d2 = std::stod(f.at(1));
  r.s = std::stod(f.at(2));
  if (std::stod(f.at(3)) != 0) r.length = std::stod(f.at(3));
  if (std::stod(f.at(4)) != 0) r.half_angle = std::stod(f.at(4));
  r.eccentric = f.at(5) == "1";
  r.shape.seam_allowance = std::stod(f.at(6));
  r.shape.joint_allowance = std::stod(f.at(7));
  r.shape.marks = MatchMarksFromName(f.at(8)).value_or(MatchMarks::kNone);
  r.shape.divisions = std::stoi(f.at(9));
  return r;
}

std::string Figures(const ConeReducer& cone, const PatternLayout& layout) {
  std::string generators;
  for (const double g : cone.generators) generators += (generators.empty() ? "" : ", ") + Number(g);
  return "{\"neutral\": [" + Number(cone.neutral_in) + ", " + Number(cone.neutral_out) +
         "], \"length\": " + Number(cone.length) + ", \"half_angle\": " + Number(cone.half_angle) +
         ", \"radii\": [" + Number(cone.developed_large) + ", " + Number(cone.developed_small) +
         "], \"angle\": " + Number(cone.developed_angle) +
         ", \"divisions\": " + std::to_string(cone.divisions) + ", \"generators\": [" + generators +
         "], \"warnings\": " + std::to_string(cone.warnings.size()) +
         ", \"marks_left_out\": " + std::to_string(layout.cuts.marks_left_out) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const OrRefusal<ConeReducer> cone = DeriveConeReducer(RequestOf(Split(argv[i])));
    const Refusal* refused = RefusalOf(cone);
    OrRefusal<PatternLayout> layout =
        refused ? OrRefusal<PatternLayout>(*refused) : BuildConeLayout(std::get<ConeReducer>(cone));
    if (const Refusal* no = RefusalOf(layout)) {
      std::cout << "{\"refused\": \"" << no->message << "\"}\n";
      continue;
    }
    ElbowModel model;
    model.layout = std::get<PatternLayout>(layout);
    std::ofstream(dir + "/cone" + std::to_string(i - 2) + ".dxf", std::ios::binary) << DxfText(model);
    std::cout << Figures(std::get<ConeReducer>(cone), model.layout) << "\n";
  }
  return 0;
}
