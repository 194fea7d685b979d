/*
 * Turns a sheet plan into JSON through JsonWriter. WriteSheetPlanMembers writes the plan's members
 * into an object the caller has already opened, and WriteRemovedFiles adds the replaced files only
 * when there are any. AppendJsonSheetPlan wraps both, together with the files written, in one
 * object of its own under "job". The writer places the commas itself, so each Open here is matched
 * by a Close with the same bracket.
 */
#include "cli/json_sheet_plan.h"

namespace otvod4::cli {

void WriteSheetPlanMembers(JsonWriter& j, const SheetPlan& plan) {
  j.Key("sheets").Open('[');
  for (const PlannedSheet& sheet : plan.sheets) {
    j.Open();
    j.Key("width").Number(sheet.size.width);
    j.Key("length").Number(sheet.size.length);
    j.Key("thickness").Number(sheet.thickness);
    j.Key("utilisation").Number(sheet.utilisation);
    j.Key("remnant").Number(sheet.remnant);
    j.Key("pieces").Open('[');
    for (const PlacedPiece& p : sheet.pieces) {
      // A placed piece holds an index into plan.pieces, and that cut piece holds an index into
      // plan.elbows, whose stem names the elbow in the output.
      const CutPiece& cut = plan.pieces[p.piece];
      j.Open();
      j.Key("elbow").String(plan.elbows[cut.elbow].stem);
      // A row of 0 or less leaves the member out, so pieces from a single elbow carry no row.
      if (cut.row > 0) j.Key("row").Integer(cut.row);
      j.Key("copy").Integer(cut.copy);
      j.Key("name").String(cut.name);
      j.Key("layer").String(cut.layer);
      j.Key("x").Number(p.x);
      j.Key("y").Number(p.y);
      j.Key("rotation").Integer(p.rotation);
      j.Key("area").Number(cut.area);
      j.Close();
    }
    j.Close(']');
    j.Close();
  }
  j.Close(']');
  j.Key("utilisation").Number(plan.utilisation);
  j.Key("utilisation_remnant_as_stock").Number(plan.utilisation_remnant_as_stock);
  j.Key("remnant").Number(plan.remnant);
  j.Key("cut_length").Number(plan.cut_length);
  j.Key("nested").Boolean(plan.nested);
  j.Key("filled").Boolean(plan.filled);
  j.Key("fill_sheets").Integer(plan.fill_sheets);
  j.Key("strip_sheets").Integer(plan.strip_sheets);
  j.Key("shelf_sheets").Integer(plan.shelf_sheets);
  j.Key("sheets_lower_bound").Integer(plan.sheets_lower_bound);
  j.Key("nest_cut_short").Boolean(plan.cut_short);
  // The common_cut object appears only when common-line cutting was asked for. Returning early
  // leaves the enclosing object open, and closing it is the caller's job.
  if (!plan.common.asked) return;
  j.Key("common_cut").Open();
  j.Key("joints").Integer(plan.common.joints);
  j.Key("saved_length_mm").Number(plan.common.saved_length);
  j.Key("apart").Open('[');
  for (const std::string& text : plan.common.apart) j.String(text);
  j.Close(']');
  j.Close();
}

void WriteRemovedFiles(JsonWriter& j, const std::vector<std::string>& removed) {
  if (removed.empty()) return;
  j.Key("removed").Open('[');
  for (const std::string& file : removed) j.String(file);
  j.Close(']');
}

void AppendJsonSheetPlan(std::string& out, const SheetPlan& plan, const std::vector<std::string>& files,
                         const std::vector<std::string>& removed) {
  // Two objects are opened, the line's own and "job", and both are closed at the end, so the
  // result is one complete JSON object appended to out.
  JsonWriter j(out);
  j.Open();
  j.Key("job").Open();
  j.Key("files").Open('[');
  for (const std::string& file : files) j.String(file);
  j.Close(']');
  WriteRemovedFiles(j, removed);
  WriteSheetPlanMembers(j, plan);
  j.Close();
  j.Close();
}

}  // namespace otvod4::cli
