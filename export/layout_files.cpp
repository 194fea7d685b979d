#include "export/layout_files.h"

#include "export/pdf_loader.h"
#include "export/svg_writer.h"

namespace otvod4 {

std::vector<LayoutFile> LayoutFilesOf(const std::string& stem, const LayoutFormats& formats,
                                      const LayoutSources& sources) {
  std::vector<LayoutFile> files;
  const bool pdf = formats.pdf && sources.input && sources.tiles;
  if (sources.sheets) {
    for (std::size_t i = 0; i < sources.sheets->sheets.size(); ++i) {
      const std::string name = stem + "-sheet" + std::to_string(i + 1);
      if (formats.dxf) files.push_back({LayoutFileKind::kSheetDxf, i, name + ".dxf"});
      if (formats.svg) files.push_back({LayoutFileKind::kSheetSvg, i, name + ".svg"});
    }
    if (pdf) files.push_back({LayoutFileKind::kPdf, 0, stem + ".pdf"});
    return files;
  }
  if (formats.dxf && sources.input) files.push_back({LayoutFileKind::kDxf, 0, stem + ".dxf"});
  if (pdf) files.push_back({LayoutFileKind::kPdf, 0, stem + ".pdf"});
  if (formats.svg && sources.input) files.push_back({LayoutFileKind::kSvg, 0, stem + ".svg"});
  return files;
}

namespace {

std::optional<FileWriteError> WriteOne(const LayoutFile& file, const LayoutSources& sources,
                                       const PdfExtras& pdf) {
  switch (file.kind) {
    case LayoutFileKind::kDxf:
      return WriteDxf(file.path, *sources.input, sources.labels);
    case LayoutFileKind::kPdf: {
      // With a sheet plan the PDF's cutting-plan pages come first.
      PdfExtras extras = pdf;
      extras.sheets = sources.sheets;
      return WritePdfWithModule(file.path, *sources.input, *sources.tiles, extras);
    }
    case LayoutFileKind::kSvg:
      return WriteSvg(file.path, *sources.input);
    case LayoutFileKind::kSheetDxf:
      return WriteFileAtomically(file.path, DxfSheetText(*sources.sheets, file.sheet));
    case LayoutFileKind::kSheetSvg:
      return WriteFileAtomically(file.path, SvgSheetText(*sources.sheets, file.sheet));
  }
  return std::nullopt;
}

}  // namespace

std::vector<WrittenFile> WriteLayoutFileSet(const std::vector<LayoutFile>& files,
                                            const LayoutSources& sources, const PdfExtras& pdf) {
  std::vector<WrittenFile> written;
  written.reserve(files.size());
  for (const LayoutFile& file : files) written.push_back({file.path, WriteOne(file, sources, pdf)});
  return written;
}

JobElbow JobElbowOf(const ExportInput& input, int quantity) {
  JobElbow e;
  e.stem = LayoutFileName(input, "");
  e.params = input.params;
  e.results = input.results;
  e.shape = input.layout.shape;
  e.quantity = quantity;
  return e;
}

}  // namespace otvod4
