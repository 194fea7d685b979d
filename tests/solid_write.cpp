// Writes the solid of every elbow and reducer given, for the independent
// reader in solid_check.py:
//
//   solid_write FOLDER CASE...
//
// An elbow's CASE is "D,RSR,S,BETA,SEGMENTS,STRAIGHT_IN,STRAIGHT_OUT[,GAP[,D2]]"
// (BETA in degrees, GAP the root gap, D2 the outlet's outer diameter of a
// reducing elbow); a reducer's is "cone,D,D2,S,L,ECCENTRIC,TOP" (ECCENTRIC
// and TOP 0 or 1).  Case i is written as FOLDER/i.stl and FOLDER/i.obj; a
// reducing elbow's cone as FOLDER/i.txt: its length H, then a line per
// piece "Z_FROM TAN_FROM Z_TO TAN_TO INNER_SIGN AX_FROM_X AX_FROM_Z AX_TO_X
// AX_TO_Z", where the reader cuts its own cones.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "export/solid_writer.h"
#include "layout/elbow_solid.h"
#include "layout/kind_solid.h"

namespace {

using namespace otvod4;

std::vector<double> Fields(const std::string& text) {
  std::vector<double> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(std::stod(field));
  return fields;
}

OrRefusal<std::vector<SolidBody>> ConeCase(const std::string& text) {
  const std::vector<double> f = Fields(text);
  if (f.size() != 6) return Refusal{"bad cone case"};
  ConeRequest request;
  request.d = f[0];
  request.d2 = f[1];
  request.s = f[2];
  request.length = f[3];
  request.eccentric = f[4] != 0;
  request.flat_side = f[5] != 0 ? FlatSide::kTop : FlatSide::kBottom;
  OrRefusal<ConeReducer> cone = DeriveConeReducer(request);
  if (const Refusal* refused = RefusalOf(cone)) return *refused;
  return ConeSolid(std::get<ConeReducer>(cone));
}

void WriteCone(const std::string& path, const ReducingElbow& e) {
  std::ofstream out(path);
  out << std::setprecision(17) << static_cast<double>(e.length) << "\n";
  for (const ReducingPiece& p : e.pieces) {
    out << static_cast<double>(p.z_from) << " " << static_cast<double>(p.tan_from) << " "
        << static_cast<double>(p.z_to) << " " << static_cast<double>(p.tan_to) << " " << p.inner_sign << " "
        << static_cast<double>(p.axis_from.x) << " " << static_cast<double>(p.axis_from.z) << " "
        << static_cast<double>(p.axis_to.x) << " " << static_cast<double>(p.axis_to.z) << "\n";
  }
}

OrRefusal<std::vector<SolidBody>> ElbowCase(const std::string& text, const std::string& base) {
  const std::vector<double> f = Fields(text);
  if (f.size() < 7 || f.size() > 9) return Refusal{"bad case"};
  const ElbowParams params{.S = f[2], .D = f[0], .Rsr = f[1], .Beta = f[3] * std::numbers::pi / 180};
  ElbowShape shape;
  shape.segments = static_cast<int>(f[4]);
  shape.tangent_in = f[5];
  shape.tangent_out = f[6];
  if (f.size() > 7) shape.root_gap = f[7];
  if (f.size() > 8) shape.outlet_diameter = f[8];
  if (ElbowShapeRefusal(shape)) return Refusal{"refused shape"};
  if (!IsReducing(params, shape)) return ElbowSolid(params, shape);
  OrRefusal<ReducingElbow> reducing = BuildReducingElbow(params, shape);
  if (const Refusal* refused = RefusalOf(reducing)) return *refused;
  WriteCone(base + ".txt", std::get<ReducingElbow>(reducing));
  return ReducingSolid(std::get<ReducingElbow>(reducing), params);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: solid_write FOLDER CASE...\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::string cone = "cone,";
  for (int i = 2; i < argc; ++i) {
    const std::string text = argv[i];
    const std::string base = folder + "/" + std::to_string(i - 2);
    const OrRefusal<std::vector<SolidBody>> solid =
        text.starts_with(cone) ? ConeCase(text.substr(cone.size())) : ElbowCase(text, base);
    if (const Refusal* refused = RefusalOf(solid)) {
      std::cerr << text << ": " << refused->message << "\n";
      return 2;
    }
    const std::vector<SolidBody>& bodies = std::get<std::vector<SolidBody>>(solid);
    if (WriteStl(base + ".stl", bodies) || WriteObj(base + ".obj", bodies)) {
      std::cerr << "cannot write " << base << "\n";
      return 1;
    }
  }
  return 0;
}
