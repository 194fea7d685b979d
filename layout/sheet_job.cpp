/*
 * Groups a job's cut pieces by sheet thickness, sums a plan's sheets per thickness for the report,
 * and tags each copy of an elbow with its batch row in names and layers.
 */
#include "layout/sheet_job.h"

#include <algorithm>

#include "common/figure_text.h"

namespace otvod4 {

std::vector<ThicknessRun> SortByThickness(const std::vector<JobElbow>& elbows,
                                          std::vector<CutPiece>& pieces) {
  auto thickness = [&](const CutPiece& cut) { return elbows[cut.elbow].params.S; };
  // A stable sort keeps the job's order within one thickness. For example, thicknesses 3, 0.5, 3
  // become 0.5, 3, 3, giving runs {0.5, 0, 1} and {3, 1, 3}.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [&](const CutPiece& a, const CutPiece& b) { return thickness(a) < thickness(b); });
  std::vector<ThicknessRun> runs;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (runs.empty() || thickness(pieces[i]) != runs.back().thickness)
      runs.push_back({thickness(pieces[i]), i, i});
    runs.back().end = i + 1;
  }
  return runs;
}

std::string ThicknessText(double thickness) { return ShortestText(thickness) + " мм"; }

std::string SheetsByThicknessText(const SheetPlan& plan) {
  std::vector<std::pair<double, int>> counts;
  for (const PlannedSheet& sheet : plan.sheets) {
    // Counting only neighbours works because the sheets already stand grouped by thickness.
    if (counts.empty() || counts.back().first != sheet.thickness) counts.emplace_back(sheet.thickness, 0);
    ++counts.back().second;
  }
  if (counts.size() < 2) return {};
  std::string text = "по толщине: ";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    text += (i > 0 ? ", " : "") + ThicknessText(counts[i].first) + " — листов " +
            std::to_string(counts[i].second);
  }
  return text;
}

bool NamesItsElbows(const std::vector<JobElbow>& elbows) {
  return elbows.size() > 1 || (elbows.size() == 1 && elbows.front().rows.size() > 1);
}

long RowOfCopy(const JobElbow& elbow, int copy) {
  int before = 0;
  for (const JobRow& row : elbow.rows) {
    before += row.quantity;
    // Copies count from 1. With rows of quantity 2 and 3, copy 3 passes 2 and stops at the second
    // row's 5.
    if (copy <= before) return row.row;
  }
  // A copy past every row's total goes to the last row.
  return elbow.rows.empty() ? 0 : elbow.rows.back().row;
}

std::string RowLayer(const std::string& layer, const std::string& stem, long row) {
  // Returns the layer unchanged when it has no row or doesn't start with the stem.
  if (row <= 0 || !layer.starts_with(stem)) return layer;
  return stem + "-row" + std::to_string(row) + layer.substr(stem.size());
}

}  // namespace otvod4
