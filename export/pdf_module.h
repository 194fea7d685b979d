#pragma once
// The PDF template writer as a loadable module.  Its one entry point has C
// linkage so that it can be found by name; the types it takes are the
// project's own, built by the same compiler.
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "common/refusal.h"
#include "export/export_input.h"
#include "export/pdf_template.h"

namespace otvod4 {

inline constexpr const char* kPdfModuleFile = "otvod4-pdf.so";
inline constexpr const char* kPdfModuleEntry = "otvod4_write_pdf";

// Writes the template of `plan` into `path`, as WritePdf: `failure` says
// why the file was not written, or stays empty.  The outcome comes back
// through a reference, since a function of C linkage returns no C++ type.
using PdfModuleEntry = void(const std::string& path, const ElbowModel& input, const Tiling& plan,
                            const PdfExtras& extras, std::optional<FileWriteError>& failure);

// The PDF's bytes, for a caller that writes them with other files, or the
// refusal (a cancel keeps its kind), as PdfBytes.
inline constexpr const char* kPdfBytesEntry = "otvod4_pdf_bytes";
using PdfBytesEntry = void(const ElbowModel& input, const Tiling& plan, const PdfExtras& extras,
                           OrRefusal<std::string>& made);

}  // namespace otvod4
