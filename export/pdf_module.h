#pragma once
// The PDF template writer as a loadable module.  Its one entry point has C
// linkage so that it can be found by name; the types it takes are the
// project's own, built by the same compiler.
#include "common/atomic_file.h"
#include "export/export_input.h"
#include "export/pdf_template.h"

namespace otvod4 {

inline constexpr const char* kPdfModuleFile = "otvod4-pdf.so";
inline constexpr const char* kPdfModuleEntry = "otvod4_write_pdf";

// Writes the template of `plan` into `path`; false with `error` set when it
// cannot.
using PdfModuleEntry = bool(const std::string& path, const ElbowModel& input, const TilePlan& plan,
                            const PdfExtras& extras, FileWriteError& error);

// The PDF's bytes, for a caller that writes them with other files; false
// with `reason` set when it cannot be made.
inline constexpr const char* kPdfBytesEntry = "otvod4_pdf_bytes";
using PdfBytesEntry = bool(const ElbowModel& input, const TilePlan& plan, const PdfExtras& extras,
                           std::string& bytes, std::string& reason);

}  // namespace otvod4
