#include "cli/outputs.h"

#include "cli/pdf_loader.h"
#include "export/dxf_writer.h"
#include "export/export_input.h"
#include "export/svg_writer.h"

namespace otvod4::cli {
namespace {

Paper ToPaper(PaperName name) {
  switch (name) {
    case PaperName::kA3:
      return Paper::kA3;
    case PaperName::kLetter:
      return Paper::kLetter;
    case PaperName::kA4:
      break;
  }
  return Paper::kA4;
}

}  // namespace

void WriteLayoutFiles(const Options& o, const ExecuteRequest& request, const ElbowParams& params,
                      const ExecuteOutcome& outcome, OutputFiles& files) {
  if (!o.dxf && !o.pdf && !o.svg) return;
  const OrRefusal<ExportInput> made = MakeExportInput(request, params, outcome, ElbowShape{});
  if (const Refusal* refused = RefusalOf(made)) {
    for (const auto& [wanted, extension] : {std::pair{o.dxf, ".dxf"}, {o.pdf, ".pdf"}, {o.svg, ".svg"}}) {
      const std::string path = ExportFileName(request.d, request.rsr, request.s, request.beta, extension);
      if (wanted) files.Record(path, FileWriteError{path, refused->message});
    }
    return;
  }
  const ExportInput& input = std::get<ExportInput>(made);
  auto name = [&](const char* extension) {
    return ExportFileName(request.d, request.rsr, request.s, request.beta, extension);
  };
  if (o.dxf) files.Record(name(".dxf"), WriteDxf(name(".dxf"), input));
  if (o.pdf) {
    const Paper paper = ToPaper(o.paper.value_or(PaperName::kA4));
    files.Record(name(".pdf"), WritePdfWithModule(name(".pdf"), input, paper));
  }
  if (o.svg) files.Record(name(".svg"), WriteSvg(name(".svg"), input));
}

}  // namespace otvod4::cli
