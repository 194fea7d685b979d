// Built without the exporters: asking for a layout is an error, not silence.
#include "cli/outputs.h"
#include "script/development_script.h"

namespace otvod4::cli {

void WriteLayoutFiles(const Options& o, const ExecuteRequest& request, const ElbowParams&,
                      const ExecuteOutcome&, OutputFiles& files) {
  const std::string stem = FieldTextsStem(request.d, request.rsr, request.s, request.beta);
  for (const auto& [wanted, extension] : {std::pair{o.dxf, ".dxf"}, {o.pdf, ".pdf"}, {o.svg, ".svg"}})
    if (wanted)
      files.Record(stem + extension, FileWriteError{stem + extension, "программа собрана без раскладок"});
}

}  // namespace otvod4::cli
