#include "calc/report.h"

#include "common/extended.h"
#include "common/fixed_text.h"

namespace otvod4 {
namespace {

constexpr long double kSquareMetre = 1000000;  // mm² per m²

struct Weights {  // extended: the multiples are never stored
  Extended steel, aluminium, copper;
};

Weights Times(Extended factor, const WeightTriple& w) {
  return Weights{factor * w.steel, factor * w.aluminium, factor * w.copper};
}

// "<title>площадь[ полная] X кв. м; вес (кг): стальная - X; алюминиевая - X; медная - X"
std::string AreaLine(const char* title, Extended area, const Weights& w, bool masculine, char sep) {
  auto f3 = [sep](Extended v) { return FixedText(v, 9, 3, sep); };
  std::string line = title;
  line += f3(area / kSquareMetre);
  line += " кв. м;";
  line += masculine ? " вес (кг): стальной - " : " вес (кг): стальная - ";
  line += f3(w.steel);
  line += masculine ? "; алюминиевый - " : "; алюминиевая - ";
  line += f3(w.aluminium);
  line += masculine ? "; медный - " : "; медная - ";
  line += f3(w.copper);
  return line;
}

}  // namespace

std::string BuildReport(const Results& r, char sep) {
  const Development& d = r.dev;
  auto f2 = [sep](Extended v) { return FixedText(v, 9, 2, sep); };

  std::string text;
  text += "A = " + f2(d.A) + "; B = " + f2(d.B) + "; h1 = " + f2(d.h[0]) + "; h2 = " + f2(d.h[1]) +
          "; h3 = " + f2(d.h[2]) + ";\r";
  text += "h4 = " + f2(d.h[3]) + "; h5 = " + f2(d.h[4]) + "; h6 = " + f2(d.h[5]) + "; h7 = " + f2(d.h[6]) +
          ";\r";

  const Weights blank = Times(1, r.blank_weights);
  const Weights full = Times(1, r.full_weights);
  text += AreaLine("Заготовка I: площадь ", r.blank_area_i, blank, false, sep) + ".\r";
  text += AreaLine("Развертка I: площадь полная ", r.full_area_i, full, false, sep) + "\r";
  text += AreaLine("Заготовка II: площадь ", 2 * static_cast<Extended>(r.blank_area_i),
                   Times(2, r.blank_weights), false, sep) +
          ".\r";
  text += AreaLine("Развертка II: площадь полная ", 2 * static_cast<Extended>(r.full_area_i),
                   Times(2, r.full_weights), false, sep) +
          "\r";
  text += AreaLine("Отвод: площадь полная ", 6 * static_cast<Extended>(r.full_area_i),
                   Times(6, r.full_weights), true, sep) +
          ".";
  return text;
}

}  // namespace otvod4
