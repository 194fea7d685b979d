/*
 * Builds the fitter's report of an elbow cut from pipe by appending lines to one string.
 * PipeReportText writes the head, the marking table, the pieces, the cuts along the pipe and the
 * pressure check, in that order, each part after the first opening with an empty line.
 * StockReportText writes the stock plan on its own: one line per pipe, with each run of pieces of
 * one elbow copy joined into a single item, then the totals. Every line goes through Line and so
 * ends in a line feed.
 */
#include "cli/pipe_report.h"

#include <string>

#include "common/figure_text.h"
#include "common/fixed_text.h"
#include "layout/mitre_pressure.h"

namespace otvod4::cli {
namespace {

std::string Mm(double value) { return ShortFigureText(value); }

// A pressure with three decimals at most, as the rules' texts give it.
std::string Mpa(double value) {
  // Three decimals first; the loop below then drops trailing zeros and a bare point.
  std::string text = FixedText(value, 18, 3);
  // Only a text with a point is trimmed, so "100" keeps its zeros; "2.500" becomes "2.5" and
  // "3.000" becomes "3".
  while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
    // Read before the pop, so the loop stops once the point itself is gone and the zeros left of
    // it stay.
    const bool point = text.back() == '.';
    text.pop_back();
    if (point) break;
  }
  return text;
}

void Line(std::string& out, const std::string& line) { out.append(line).append("\n"); }

void Head(std::string& out, const ElbowModel& elbow, const PipeCutPlan& cut) {
  Line(out, "Отвод из трубы " + Mm(cut.outside_diameter) + "×" + Mm(cut.wall) +
                " (наружный диаметр × стенка), Rsr = " + Mm(elbow.params.Rsr) + " мм по оси, угол " +
                ShortFigureText(elbow.beta_degrees) + "°, звеньев " + std::to_string(elbow.shape().segments));
  Line(out, "Угол реза от поперечного сечения α = " + ShortFigureText(cut.alpha) + "°");
  // The bevel angle and the land are shown only when the bevel is above zero.
  Line(out, "Ширина реза " + Mm(cut.options.kerf) + " мм, зазор в корне шва " + Mm(cut.options.root_gap) +
                " мм" +
                (cut.options.bevel > 0 ? ", скос кромки " + ShortFigureText(cut.options.bevel) +
                                             "°, притупление " + Mm(cut.options.land) + " мм"
                                       : std::string()));
}

// The heights from the square line round the outside: the curve is the
// same on both sides, so half a turn, throat to heel, says it all.
void Marking(std::string& out, const PipeCutPlan& cut) {
  Line(out, "");
  Line(out, "Разметка по наружной поверхности: окружность " + Mm(cut.circumference) + " мм, делений " +
                std::to_string(cut.division_count) + ", шаг " + Mm(cut.step) + " мм");
  Line(out, "Высоты от прямой линии до реза, от горловины (0°) к спинке (180°), мм:");
  const bool bevelled = cut.options.bevel > 0;
  Line(out, std::string("  деление  угол  по окружности  высота  внутри  угол резака") +
                (bevelled ? "  линия реза со скосом" : ""));
  for (const PipeCutDivision& d : cut.divisions) {
    // The rows stop at the first division past half the count: with 12 divisions, index 6 at the
    // heel is the last row shown.
    if (2 * d.index > cut.division_count) break;
    std::string row = "  " + std::to_string(d.index) + "  " + ShortFigureText(d.phi) + "°  " +
                      Mm(d.position) + "  " + Mm(d.height) + "  " + Mm(d.inside_height) + "  " +
                      ShortFigureText(d.torch_angle) + "°";
    // The bevelled height column appears only with a bevel, matching the heading above.
    if (bevelled) row += "  " + Mm(d.bevelled_height);
    Line(out, row);
  }
  Line(out, "Подрезка (от линии боков до реза у спинки и у горловины): " + Mm(cut.cutback) + " мм");
}

void Pieces(std::string& out, const PipeCutPlan& cut) {
  Line(out, "");
  Line(out, "Звенья по наружной поверхности, мм (спинка / ось / горловина, с прямым участком):");
  for (const PipeCutPiece& p : cut.pieces) {
    std::string row = "  " + p.name + ": " + Mm(p.heel) + " / " + Mm(p.centre) + " / " + Mm(p.throat);
    // A piece's straight end is told only when it is longer than zero.
    if (p.straight_end > 0) row += ", прямой участок " + Mm(p.straight_end);
    Line(out, row);
  }
}

void Cuts(std::string& out, const PipeCutPlan& cut) {
  Line(out, "");
  Line(out, "Резы вдоль трубы от торца I-1 (середина реза по линиям горловины, боков и спинки I-1), мм:");
  for (const PipeCutPiece& p : cut.pieces) {
    Line(out,
         "  " + p.name + " от " + Mm(p.start) + " до " + Mm(p.end) + (p.turned ? ", повернуть на 180°" : ""));
  }
  // The joint count is passed with each joint, so PipeCutJointText can name a joint by its place
  // among all of them.
  const int joints = static_cast<int>(cut.joints.size());
  for (const PipeCutJoint& j : cut.joints) {
    Line(out, "  " + PipeCutJointText(j, joints) + ": по горловине " + Mm(j.middle.throat) + ", по бокам " +
                  Mm(j.middle.side) + ", по спинке " + Mm(j.middle.heel) + ", рез по трубе " +
                  Mm(j.kerf_along));
  }
  Line(out, "Прямые участки: у I-1 " + Mm(cut.straight_in) + " мм, у I-2 " + Mm(cut.straight_out) + " мм");
  Line(out, "Длина трубы на отвод: " + Mm(cut.total_length) + " мм (на резы " + Mm(cut.kerf_removed) +
                " мм, за вычетом зазоров " + Mm(cut.gap_removed) + " мм)");
  if (cut.outside_template_note)
    Line(out,
         "Стенка толще 5 % D: шаблон и высоты - по наружной поверхности, шаблон оборачивается снаружи трубы");
}

void Pressure(std::string& out, const PipeElbow& pipe) {
  // Both the result and the data are needed; without either the report has no pressure part at
  // all.
  if (!pipe.pressure || !pipe.pressure_data) return;
  const PressureData& data = *pipe.pressure_data;
  const MitrePressure& p = *pipe.pressure;
  Line(out, "");
  Line(out, "Проверка на давление по ASME B31.3 п. 304.2.3: P = " + ShortFigureText(data.design_pressure) +
                " МПа, Sa = " + ShortFigureText(data.allowable_stress) +
                " МПа, E = " + ShortFigureText(data.joint_efficiency) + ", c = " + Mm(data.corrosion) +
                " мм, θ = " + ShortFigureText(p.theta_degrees) + "°");
  std::string figures =
      "  ур. (" + std::string(MitreEquationName(p.crotch_equation)) + "): " + Mpa(p.pm_crotch) + " МПа";
  // The intrados figure of equation 4b is shown only when the rules gave one.
  if (p.pm_intrados) figures += ", ур. (4b): " + Mpa(*p.pm_intrados) + " МПа";
  Line(out, figures);
  Line(out, "  Pm = " + Mpa(p.pm) + " МПа по ур. (" + std::string(MitreEquationName(p.governing)) + ")" +
                (p.pm < data.design_pressure ? ", меньше расчетного" : ", не меньше расчетного"));
  if (p.min_r1) Line(out, "  наименьший радиус R1 по ур. (5): " + Mm(*p.min_r1) + " мм");
  for (const StandardWarning& w : p.warnings) Line(out, "  " + w.text);
}

std::string ElbowName(const PipeStockJob& job, const StockPlacedPiece& piece) {
  return StockElbowName(job, piece.elbow, piece.copy);
}

// The runs of one elbow's pieces on a pipe, as one item each.
std::string PipeItems(const PipeStockJob& job, const StockPipe& pipe) {
  std::string items;
  // The index is advanced in the body, to just past each run.
  for (std::size_t i = 0; i < pipe.pieces.size();) {
    const StockPlacedPiece& first = pipe.pieces[i];
    std::size_t last = i;
    // A run continues while the next piece has the same elbow and the same copy: pieces of elbow 0
    // copy 0, elbow 0 copy 0 and elbow 0 copy 1 make two items.
    while (last + 1 < pipe.pieces.size() && pipe.pieces[last + 1].elbow == first.elbow &&
           pipe.pieces[last + 1].copy == first.copy)
      ++last;
    const StockPlacedPiece& end = pipe.pieces[last];
    const auto& pieces = job.elbows[static_cast<std::size_t>(first.elbow)].pieces;
    if (!items.empty()) items += "; ";
    items += ElbowName(job, first) + " (" + pieces[static_cast<std::size_t>(first.piece)].name;
    // A run of several pieces is named by its first and last piece; a single piece by its own
    // name.
    if (last != i) items += " … " + pieces[static_cast<std::size_t>(end.piece)].name;
    // The item runs from the first piece's start to the end of the last one, its start plus its
    // length.
    items += ") от " + Mm(first.start) + " до " + Mm(end.start + end.length);
    i = last + 1;
  }
  return items;
}

}  // namespace

std::string PipeReportText(const ElbowModel& elbow, const PipeElbow& pipe) {
  std::string out;
  Head(out, elbow, pipe.cut);
  Marking(out, pipe.cut);
  Pieces(out, pipe.cut);
  Cuts(out, pipe.cut);
  Pressure(out, pipe);
  return out;
}

std::string StockReportText(const PipeStockJob& job, const StockPlan& plan) {
  std::string out;
  Line(out, "");
  Line(out, "План резки по трубам: труб " + std::to_string(plan.pipes.size()) + ", нижняя граница " +
                std::to_string(plan.lower_bound) + (plan.proven ? ", лучше нельзя" : ""));
  int number = 0;
  for (const StockPipe& pipe : plan.pipes) {
    Line(out, "  труба " + std::to_string(++number) + ", " + Mm(pipe.d) + "×" + Mm(pipe.s) + ", " +
                  Mm(pipe.length) + " мм" + (pipe.remnant >= 0 ? " (остаток)" : "") + ": " +
                  PipeItems(job, pipe) + "; обрезок " + Mm(pipe.offcut) + " мм");
  }
  Line(out, "Итого: детали " + Mm(plan.pieces_length) + " мм, трубы " + Mm(plan.stock_length) +
                " мм, обрезки " + Mm(plan.offcut) + " мм, остатков взято " +
                std::to_string(plan.remnants_used));
  return out;
}

}  // namespace otvod4::cli
