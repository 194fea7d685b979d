#pragma once
// The PDF template through its module, loaded on first use.  The command
// line and the window both write their PDFs so and link no cairo: it is
// loaded only when a PDF is written.
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "common/refusal.h"
#include "export/export_input.h"
#include "export/pdf_template.h"
#include "export/tiling.h"

namespace otvod4 {

// As WritePdf; a module that cannot be found or loaded is reported as the
// reason the file could not be written.
std::optional<FileWriteError> WritePdfWithModule(const std::string& path, const ElbowModel& input,
                                                 const Tiling& plan, const PdfExtras& extras = {});

// As PdfBytes, through the module; a module that cannot be loaded is the
// refusal's reason.
OrRefusal<std::string> PdfBytesWithModule(const ElbowModel& input, const Tiling& plan,
                                          const PdfExtras& extras = {});

}  // namespace otvod4
