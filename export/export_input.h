#pragma once
// The names of the layout files.  Every writer takes the derived elbow
// (layout/elbow_model.h) that the request built once, laid out: the writers
// compute nothing of the elbow themselves, and given an elbow whose layout
// was made they can fail only on output.
#include <string>
#include <string_view>

#include "layout/elbow_model.h"
#include "layout/elbow_shape.h"

namespace otvod4 {

// The name of a layout's file: D, Rsr, S and Beta as typed, but without
// blanks and with a 0 before a leading point (no hidden or awkward name),
// joined with "x" and cut to the 46 characters that a 50-character script
// name keeps in front of ".scr", then `extension` (".dxf", ".pdf", ".svg").
// The extension is never cut, so a cutting program still knows the file.
// The window and the command line both name their layouts so.
//   ExportFileName("200", "300", "0.5", "60", ".dxf")  →  "200x300x0.5x60.dxf"
//   ExportFileName(".5", " 300", "-.5", "60 ", ".svg") →  "0.5x300x-0.5x60.svg"
std::string ExportFileName(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, std::string_view extension);

// The stem of a layout's files: ExportFileName's, then one part for every
// field of the shape that differs from its default, in this order, so that
// layouts of different pieces never share a name:
//   segments         "-n5"
//   seams            "-inner", "-outer", "-side" (alternate is the default),
//                    "-a45" for the seams at an angle
//   seam allowance   "-s5", "-s7.5"  (mm, the shortest text that reads back)
//   joint allowance  "-j2"
//   straight ends    "-t200-150" (inlet, outlet)
//   divisions        "-d24", "-dauto"
//   marks            "-ticks", "-notches"
//   LayoutFileStem("530", "800", "3", "90", {})                 →  "530x800x3x90"
//   LayoutFileStem("530", "800", "3", "90", {5, kAlternate, 5, 2}) →  "530x800x3x90-n5-s5-j2"
std::string LayoutFileStem(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, const ElbowShape& shape);

// The parts LayoutFileStem adds after the field texts for `shape`
// ("-n5-s5-j2"), for the stems of other fittings made with the same options.
std::string ShapeStemParts(const ElbowShape& shape);
// A text as it stands in a file name: without blanks, a 0 before a leading
// point (".5" → "0.5").
std::string FileNameText(std::string_view text);
// LayoutFileStem of the input's texts and shape, then `extension`.
std::string LayoutFileName(const ElbowModel& elbow, std::string_view extension);

// The stem of a sheet job's files after the file its rows came from, under
// the layout files' rules: without the folder and the extension, without
// blanks, and without a leading point (no hidden file); "batch" when
// nothing is left.
//   JobFileStem("orders/job.csv")   →  "job"
//   JobFileStem(".hidden.csv")      →  "hidden"
//   JobFileStem("order 12.csv")     →  "order12"
//   JobFileStem("...")              →  "batch"
std::string JobFileStem(std::string_view path);

}  // namespace otvod4
