#pragma once
// What a sheet job adds to the plan of one elbow: the thicknesses its
// elbows are made of (a sheet is of one), and the batch rows its pieces
// came from.
//
// The thickness of a piece is its elbow's S.  The pieces of one thickness
// stand together, thinnest first, each thickness's in the order of the job;
// the sheets are numbered through the whole job in that order.
#include <cstddef>
#include <string>
#include <vector>

#include "layout/sheet_plan.h"

namespace otvod4 {

// The pieces [first, end) of a job's list, all of one thickness.
struct ThicknessRun {
  double thickness = 0;  // mm
  std::size_t first = 0, end = 0;
};

// Orders `pieces` (of `elbows`) by thickness, keeping the order of the job
// within each, and gives the runs of one thickness, thinnest first.
std::vector<ThicknessRun> SortByThickness(const std::vector<JobElbow>& elbows, std::vector<CutPiece>& pieces);

// "3 мм", "0.5 мм": a thickness as the report and the files name it.
std::string ThicknessText(double thickness);

// The sheets of each thickness, thinnest first, when the plan has more than
// one: "по толщине: 0.5 мм — листов 2, 8 мм — листов 1"; empty otherwise.
std::string SheetsByThicknessText(const SheetPlan& plan);

// Whether the pieces' names and layers name their elbow: a job of several
// kinds of elbow, or of several batch rows.
bool NamesItsElbows(const std::vector<JobElbow>& elbows);

// The batch row copy `copy` (1 … quantity) of `elbow` came from; 0 outside
// a batch.
long RowOfCopy(const JobElbow& elbow, int copy);

// A piece's layer that names its elbow ("530x800x3x90_II-1a") with the
// batch row too: "530x800x3x90-row4_II-1a".
std::string RowLayer(const std::string& layer, const std::string& stem, long row);

}  // namespace otvod4
