#pragma once
// The wrap-around templates' entry of the PDF module (pdf_module.h): C
// linkage, the project's own types, the outcome through a reference.
#include <string>

#include "common/refusal.h"
#include "export/pdf_template.h"
#include "export/pipe_template_pdf.h"

namespace otvod4 {

inline constexpr const char* kPipePdfBytesEntry = "otvod4_pipe_pdf_bytes";
using PipePdfBytesEntry = void(const PipeTemplateSource& source, const Tiling& plan, const PdfExtras& extras,
                               OrRefusal<std::string>& made);

}  // namespace otvod4
