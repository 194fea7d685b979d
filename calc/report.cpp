#include "calc/report.h"

#include "common/extended.h"
#include "common/fixed_text.h"

namespace otvod4 {
namespace {

constexpr long double kSquareMetre = 1000000;  // mm² per m²

// Appends the report's pieces to one string.
class ReportText {
 public:
  explicit ReportText(char separator) : separator_(separator) { text_.reserve(1024); }

  ReportText& operator<<(const char* literal) {
    text_ += literal;
    return *this;
  }
  ReportText& Length(Extended value) { return Number(value, 2); }    // mm, two decimals
  ReportText& Quantity(Extended value) { return Number(value, 3); }  // m² and kg, three decimals

  // "<title>X кв. м; вес (кг): стальная - X; алюминиевая - X; медная - X"
  // with the weights `factor` times the stored ones (the masculine forms
  // belong to the whole elbow).
  ReportText& AreaLine(const char* title, Extended area, Extended factor, const WeightTriple& w,
                       bool masculine = false) {
    *this << title;
    Quantity(area / kSquareMetre) << " кв. м;";
    *this << (masculine ? " вес (кг): стальной - " : " вес (кг): стальная - ");
    Quantity(factor * w.steel) << (masculine ? "; алюминиевый - " : "; алюминиевая - ");
    Quantity(factor * w.aluminium) << (masculine ? "; медный - " : "; медная - ");
    return Quantity(factor * w.copper);
  }

  std::string Take() { return std::move(text_); }

 private:
  ReportText& Number(Extended value, int decimals) {
    AppendFixedText(text_, value, 9, decimals, separator_);
    return *this;
  }

  char separator_;
  std::string text_;
};

}  // namespace

std::string BuildReport(const Results& r, char separator) {
  const Development& d = r.dev;
  const Extended blank = r.blank_area_i;
  const Extended full = r.full_area_i;
  ReportText t(separator);
  t << "A = ";
  t.Length(d.A) << "; B = ";
  t.Length(d.B) << "; h1 = ";
  t.Length(d.h[0]) << "; h2 = ";
  t.Length(d.h[1]) << "; h3 = ";
  t.Length(d.h[2]) << ";\r"
                   << "h4 = ";
  t.Length(d.h[3]) << "; h5 = ";
  t.Length(d.h[4]) << "; h6 = ";
  t.Length(d.h[5]) << "; h7 = ";
  t.Length(d.h[6]) << ";\r";
  t.AreaLine("Заготовка I: площадь ", blank, 1, r.blank_weights) << ".\r";
  t.AreaLine("Развертка I: площадь полная ", full, 1, r.full_weights) << "\r";
  constexpr Extended kII = kTypeIDevelopmentsPerTypeII;
  t.AreaLine("Заготовка II: площадь ", kII * blank, kII, r.blank_weights) << ".\r";
  t.AreaLine("Развертка II: площадь полная ", kII * full, kII, r.full_weights) << "\r";
  const Extended elbow = r.type_i_count();
  t.AreaLine("Отвод: площадь полная ", elbow * full, elbow, r.full_weights, true) << ".";
  return t.Take();
}

}  // namespace otvod4
