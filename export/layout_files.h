#pragma once
// The set of layout files one save writes, for the command line and the
// window alike: which files the chosen formats make, under which names, and
// the writing of them, in one order.
//
// Without a sheet plan: `stem`.dxf, `stem`.pdf, `stem`.svg of the one-sheet
// layout, and the assembled elbow's solid `stem`.stl, `stem`.obj.  With a sheet plan: a DXF and an SVG per
// stock sheet, `stem`-sheet1.dxf, `stem`-sheet1.svg, `stem`-sheet2.dxf …, then the PDF `stem`.pdf with a
// cutting-plan page a sheet before the template.  The files of one save are one set: they replace the old
// ones together or not at all, and a sheet job removes the sheets of an earlier one that it does not write
// (StaleLayoutFiles), so no old sheet passes for one of its own.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "export/dxf_writer.h"
#include "export/export_input.h"
#include "export/file_set.h"
#include "export/pdf_template.h"
#include "export/tiling.h"
#include "layout/elbow_solid.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

struct LayoutFormats {
  bool dxf = false;
  bool pdf = false;
  bool svg = false;
  bool stl = false;  // the assembled elbow's solid (export/solid_writer.h)
  bool obj = false;
};

// What the files are drawn from.  `input` is the elbow's layout (the
// one-sheet files and the PDF's template); `tiles` its tiling, needed
// for the PDF; `sheets`, when set, the sheet plan whose sheets take the
// place of the one-sheet DXF and SVG.
struct LayoutSources {
  const ElbowModel* input = nullptr;
  const Tiling* tiles = nullptr;
  const SheetPlan* sheets = nullptr;
  DxfLabels labels = DxfLabels::kText;  // of every DXF and SVG
  // The SVG's title for a layout that is not an elbow's (a reducer's);
  // empty: the elbow's field texts.
  std::string svg_title;
  // The solid files' bodies when they are not the elbow's (a reducer's);
  // null: the elbow's own, a reducing elbow's from its cone.
  const std::vector<SolidBody>* solid = nullptr;
};

enum class LayoutFileKind { kDxf, kPdf, kSvg, kSheetDxf, kSheetSvg, kStl, kObj };

struct LayoutFile {
  LayoutFileKind kind = LayoutFileKind::kDxf;
  std::size_t sheet = 0;  // of the sheet files, from 0
  std::string path;       // the stem (with any folder) and the name's end
};

// The files `formats` ask for, in the order they are written.  The PDF is
// left out without an input and a tiling, the one-sheet DXF and SVG
// without an input.  The solid files, `stem`.stl and `stem`.obj, come
// last, with a sheet plan too, whenever there is an input.
std::vector<LayoutFile> LayoutFilesOf(const std::string& stem, const LayoutFormats& formats,
                                      const LayoutSources& sources);

// The files of an earlier sheet job under the same stem that this one
// does not write: `stem`-sheetK.dxf and `stem`-sheetK.svg, named exactly
// as LayoutFilesOf names them, with K beyond the plan's sheets, whichever
// formats are asked for (they cannot belong to this plan).  Nothing
// without a sheet plan.  In the order of K.
std::vector<std::string> StaleLayoutFiles(const std::string& stem, const LayoutSources& sources);

// Writes `files` (LayoutFilesOf of the same sources) as one set: each goes
// to its temporary file first, and only when all of them are complete are
// they put under their names, and then the `stale` files (StaleLayoutFiles)
// removed, each named in `removed`.  A file that cannot be made or written
// leaves every old file as it was, and every file of the set is told as
// not written.  The PDF's pages are followed and may be cancelled through
// `pdf` (its cutting plan is always `sources.sheets`).
std::vector<WrittenFile> WriteLayoutFileSet(const std::vector<LayoutFile>& files,
                                            const LayoutSources& sources, const PdfExtras& pdf = {},
                                            const std::vector<std::string>& stale = {},
                                            std::vector<std::string>* removed = nullptr);

// The elbow of a layout as one kind of a sheet job, named by its layout's
// stem (LayoutFileName: the field texts and every option that changes the
// pieces), so that two kinds of one elbow never share a name or a layer.
JobElbow JobElbowOf(const ElbowModel& input, int quantity);

}  // namespace otvod4
