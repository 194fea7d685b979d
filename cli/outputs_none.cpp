// Built without the exporters: asking for a layout is an error, not silence.
#include "cli/outputs.h"

namespace otvod4::cli {

void WriteLayoutFiles(const Options& o, const ExecuteRequest&, const ElbowParams&, const ExecuteOutcome&,
                      std::vector<std::string>&, std::vector<FileWriteError>& failures) {
  for (const auto& [wanted, extension] : {std::pair{o.dxf, ".dxf"}, {o.pdf, ".pdf"}, {o.svg, ".svg"}})
    if (wanted) failures.push_back(FileWriteError{extension, "this build has no exporters"});
}

}  // namespace otvod4::cli
