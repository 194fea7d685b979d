#pragma once
// The wrap-around templates through the PDF module, loaded on first use,
// for the command line and the window, which link no cairo.
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "common/refusal.h"
#include "export/pipe_template_pdf.h"

namespace otvod4 {

// As PipeTemplatesPdfBytes; a module that cannot be loaded is the refusal's
// reason.
OrRefusal<std::string> PipeTemplatesPdfBytesWithModule(const PipeTemplateSource& source, const Tiling& tiles,
                                                       const PdfExtras& extras = {});

// As WritePipeTemplatesPdf, through the module.
std::optional<FileWriteError> WritePipeTemplatesPdfWithModule(const std::string& path,
                                                              const PipeTemplateSource& source,
                                                              const Tiling& tiles,
                                                              const PdfExtras& extras = {});

}  // namespace otvod4
