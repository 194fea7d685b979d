/*
 * Works out which layout files a save writes from the chosen formats and sources, and writes that
 * list as one set through WriteFileSet. LayoutFilesOf fixes the names and their order.
 * WriteLayoutFileSet turns each entry into a closure that calls BytesOf only when the set asks for
 * that file's bytes, so the sources and PDF extras must stay alive for the whole write.
 * StaleLayoutFiles names earlier sheet files beyond the plan's count so they can be removed, and
 * JobElbowOf packs an elbow for a sheet job.
 */
#include "export/layout_files.h"

#include "export/pdf_loader.h"
#include "export/solid_writer.h"
#include "export/svg_writer.h"
#include "layout/kind_solid.h"
#include "layout/sheet_outlines.h"

namespace otvod4 {

std::vector<LayoutFile> LayoutFilesOf(const std::string& stem, const LayoutFormats& formats,
                                      const LayoutSources& sources) {
  std::vector<LayoutFile> files;
  // The PDF needs both the layout and its tiling; the test is computed once because both branches
  // use it.
  const bool pdf = formats.pdf && sources.input && sources.tiles;
  if (sources.sheets) {
    for (std::size_t i = 0; i < sources.sheets->sheets.size(); ++i) {
      // Sheet names count from 1, so index 0 becomes stem-sheet1. A two-sheet plan with DXF and
      // SVG gives stem-sheet1.dxf, stem-sheet1.svg, stem-sheet2.dxf, stem-sheet2.svg, then
      // stem.pdf.
      const std::string name = stem + "-sheet" + std::to_string(i + 1);
      if (formats.dxf) files.push_back({LayoutFileKind::kSheetDxf, i, name + ".dxf"});
      if (formats.svg) files.push_back({LayoutFileKind::kSheetSvg, i, name + ".svg"});
    }
    if (pdf) files.push_back({LayoutFileKind::kPdf, 0, stem + ".pdf"});
  } else {
    // Without a sheet plan the order is DXF, PDF, SVG, each needing the input.
    if (formats.dxf && sources.input) files.push_back({LayoutFileKind::kDxf, 0, stem + ".dxf"});
    if (pdf) files.push_back({LayoutFileKind::kPdf, 0, stem + ".pdf"});
    if (formats.svg && sources.input) files.push_back({LayoutFileKind::kSvg, 0, stem + ".svg"});
  }
  // The solid files are added after either branch, but only with an input: a sheet plan without an
  // input gets no STL or OBJ.
  if (formats.stl && sources.input) files.push_back({LayoutFileKind::kStl, 0, stem + ".stl"});
  if (formats.obj && sources.input) files.push_back({LayoutFileKind::kObj, 0, stem + ".obj"});
  return files;
}

namespace {

// The bodies of the solid files: a reducer's as given, a reducing elbow's
// from the cone it was laid out on, else the elbow's.
OrRefusal<std::vector<SolidBody>> SolidOf(const LayoutSources& sources) {
  // A given solid is used even when there is an input. Otherwise the input is dereferenced, so a
  // solid file needs sources.input, as LayoutFilesOf ensures.
  if (sources.solid) return *sources.solid;
  const ElbowModel& elbow = *sources.input;
  if (elbow.reducing) return ReducingSolid(*elbow.reducing, elbow.params);
  return ElbowSolid(elbow.params, elbow.shape());
}

// The bytes of one file, or why it cannot be made.
OrRefusal<std::string> BytesOf(const LayoutFile& file, const LayoutSources& sources, const PdfExtras& pdf) {
  // Each case dereferences what LayoutFilesOf checked when it listed the file: the input for
  // one-sheet and solid files, the input and tiles for the PDF, the sheet plan for sheet files.
  switch (file.kind) {
    case LayoutFileKind::kDxf:
      return DxfText(*sources.input, sources.labels);
    case LayoutFileKind::kPdf: {
      // With a sheet plan the PDF's cutting-plan pages come first.
      PdfExtras extras = pdf;
      // The copy keeps the caller's extras untouched; the sheet plan here always replaces theirs,
      // and is null without a plan.
      extras.sheets = sources.sheets;
      return PdfBytesWithModule(*sources.input, *sources.tiles, extras);
    }
    case LayoutFileKind::kSvg:
      // A non-empty title draws the bare layout under that title instead of the elbow's field
      // texts.
      if (!sources.svg_title.empty())
        return SvgText(sources.input->layout, sources.svg_title, sources.labels);
      return SvgText(*sources.input, sources.labels);
    case LayoutFileKind::kSheetDxf:
      return DxfSheetText(*sources.sheets, file.sheet, sources.labels);
    case LayoutFileKind::kSheetSvg:
      return SvgSheetText(*sources.sheets, file.sheet, sources.labels);
    case LayoutFileKind::kStl:
    case LayoutFileKind::kObj: {
      const OrRefusal<std::vector<SolidBody>> solid = SolidOf(sources);
      // A refused solid becomes this file's refusal, so neither STL nor OBJ is made from it.
      if (const Refusal* refused = RefusalOf(solid)) return *refused;
      const std::vector<SolidBody>& bodies = std::get<std::vector<SolidBody>>(solid);
      return file.kind == LayoutFileKind::kStl ? StlBytes(bodies) : ObjText(bodies);
    }
  }
  // Reached only for a kind value outside the enum's named values.
  return Refusal{"неизвестный вид файла"};
}

}  // namespace

std::vector<std::string> StaleLayoutFiles(const std::string& stem, const LayoutSources& sources) {
  // Without a sheet plan nothing is stale, so a one-sheet save never removes stem-sheetK files.
  if (!sources.sheets) return {};
  // Uses the same "-sheet" mark and ends as LayoutFilesOf. With 3 sheets, stem-sheet4.dxf,
  // stem-sheet4.svg and later files qualify.
  return NumberedFilesBeyond(stem, "-sheet", {".dxf", ".svg"}, sources.sheets->sheets.size());
}

std::vector<WrittenFile> WriteLayoutFileSet(const std::vector<LayoutFile>& files,
                                            const LayoutSources& sources, const PdfExtras& pdf,
                                            const std::vector<std::string>& stale,
                                            std::vector<std::string>* removed) {
  std::vector<SetFile> set;
  set.reserve(files.size());
  for (const LayoutFile& file : files)
    set.push_back({file.path, [&file, &sources, &pdf] { return BytesOf(file, sources, pdf); }});
  return WriteFileSet(set, stale, removed);
}

JobElbow JobElbowOf(const ElbowModel& input, int quantity) {
  JobElbow e;
  e.stem = LayoutFileName(input, "");
  e.params = input.params;
  e.results = input.results;
  e.shape = input.layout.shape;
  e.quantity = quantity;
  // Only a reducing elbow gets TakeOutlines, fed with its layout and the ReducingDivisions of its
  // shape; other elbows leave that part of the job elbow at its defaults.
  if (input.reducing) TakeOutlines(e, input.layout, ReducingDivisions(*input.reducing, input.layout.shape));
  return e;
}

}  // namespace otvod4
