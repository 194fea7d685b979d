/*
 * Builds the list of files one pipe save asks for, each a name paired with a producer that makes
 * its bytes only when the set is written, and hands that list, with the stale stock drawings, to
 * WriteFileSet. PipeFilesOf and WritePipeFileSet both treat a stock view without a plan as no
 * stock plan, so the drawings' names, their producers and the stale list agree on stock against
 * single-elbow output. The producers capture the source pointers, so the plans, templates, tiling
 * and elbow must stay alive until the set has been written.
 */
#include "export/pipe_files.h"

#include <cstddef>

#include "export/pipe_csv.h"
#include "export/pipe_dxf.h"
#include "export/pipe_pdf_loader.h"
#include "export/solid_writer.h"
#include "layout/elbow_solid.h"

namespace otvod4 {

std::string PipeCutsFileName(const std::string& stem) { return stem + "-cuts.csv"; }

std::string PipeTemplatesFileName(const std::string& stem) { return stem + "-pipe.pdf"; }

std::vector<SetFile> PipeFilesOf(const std::string& stem, const PipeFormats& formats,
                                 const PipeFileSources& sources, const PdfExtras& pdf) {
  std::vector<SetFile> files;
  // A view whose plan is null counts as no stock plan: the single-elbow table and drawing are
  // written instead, and those read sources.cut.
  const PipeStockView* stock =
      sources.stock != nullptr && sources.stock->plan != nullptr ? sources.stock : nullptr;
  if (formats.csv)
    files.push_back({PipeCutsFileName(stem), [sources, stock]() -> OrRefusal<std::string> {
                       if (stock) return StockCutsCsv(*stock->job, *stock->plan, stock->cuts);
                       return ElbowCutsCsv(*sources.cut);
                     }});
  if (formats.dxf) {
    const std::vector<std::string> names = PipeDxfFileNames(stem, stock);
    // Each producer captures its own index, so drawing i is stock pipe i in the plan's order;
    // without a stock plan there is one name, and the index goes unused.
    for (std::size_t i = 0; i < names.size(); ++i)
      files.push_back({names[i], [sources, stock, i]() -> OrRefusal<std::string> {
                         if (stock) return StockPipeDxfText(*stock, i);
                         return PipeDxfText(*sources.cut);
                       }});
  }
  // Templates and tiling are both needed: with either one missing, the PDF is left out of the set
  // rather than refused.
  if (formats.pdf && sources.templates != nullptr && sources.tiles != nullptr)
    files.push_back({PipeTemplatesFileName(stem), [sources, pdf] {
                       return PipeTemplatesPdfBytesWithModule(*sources.templates, *sources.tiles, pdf);
                     }});
  if (sources.elbow != nullptr) {
    const ElbowModel* elbow = sources.elbow;
    // Each producer builds the solid again from the elbow's parameters and shape, so the STL and
    // the OBJ do not share one solid.
    if (formats.stl)
      files.push_back({stem + ".stl", [elbow]() -> OrRefusal<std::string> {
                         return StlBytes(ElbowSolid(elbow->params, elbow->shape()));
                       }});
    if (formats.obj)
      files.push_back({stem + ".obj", [elbow]() -> OrRefusal<std::string> {
                         return ObjText(ElbowSolid(elbow->params, elbow->shape()));
                       }});
  }
  return files;
}

std::vector<WrittenFile> WritePipeFileSet(const std::string& stem, const PipeFormats& formats,
                                          const PipeFileSources& sources, const PdfExtras& pdf,
                                          std::vector<std::string>* removed) {
  const PipeStockView* stock =
      sources.stock != nullptr && sources.stock->plan != nullptr ? sources.stock : nullptr;
  // Stale stock drawings are looked for only when DXF is asked for; a save without DXF leaves
  // earlier drawings where they are.
  const std::vector<std::string> stale =
      formats.dxf ? StalePipeDxfFiles(stem, stock) : std::vector<std::string>{};
  return WriteFileSet(PipeFilesOf(stem, formats, sources, pdf), stale, removed);
}

}  // namespace otvod4
