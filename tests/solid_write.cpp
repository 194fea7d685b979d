// Writes the solid of every elbow given, for the independent reader in
// solid_check.py:
//
//   solid_write FOLDER CASE...
//
// CASE is "D,RSR,S,BETA,SEGMENTS,STRAIGHT_IN,STRAIGHT_OUT" (BETA in
// degrees); case i is written as FOLDER/i.stl and FOLDER/i.obj.
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "export/solid_writer.h"
#include "layout/elbow_solid.h"

namespace {

using namespace otvod4;

std::vector<double> Fields(const std::string& text) {
  std::vector<double> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(std::stod(field));
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: solid_write FOLDER CASE...\n";
    return 2;
  }
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::vector<double> f = Fields(argv[i]);
    if (f.size() != 7) {
      std::cerr << "bad case: " << argv[i] << "\n";
      return 2;
    }
    const ElbowParams params{.S = f[2], .D = f[0], .Rsr = f[1], .Beta = f[3] * std::numbers::pi / 180};
    ElbowShape shape;
    shape.segments = static_cast<int>(f[4]);
    shape.tangent_in = f[5];
    shape.tangent_out = f[6];
    if (ElbowShapeRefusal(shape)) {
      std::cerr << "refused shape: " << argv[i] << "\n";
      return 2;
    }
    const std::vector<SolidBody> bodies = ElbowSolid(params, shape);
    const std::string base = folder + "/" + std::to_string(i - 2);
    if (WriteStl(base + ".stl", bodies) || WriteObj(base + ".obj", bodies)) {
      std::cerr << "cannot write " << base << "\n";
      return 1;
    }
  }
  return 0;
}
