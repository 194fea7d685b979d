/*
 * Exports C-linkage entry points, each running the matching in-process PDF function and storing
 * its outcome in the caller's reference.
 */
#include "export/pdf_module.h"
#include "export/pipe_pdf_module.h"

#include <type_traits>

// Default visibility keeps the symbol in the dynamic table for dlsym even when the rest of the
// module is built hidden.
extern "C" __attribute__((visibility("default"))) void otvod4_write_pdf(
    const std::string& path, const otvod4::ElbowModel& input, const otvod4::Tiling& plan,
    const otvod4::PdfExtras& extras, std::optional<otvod4::FileWriteError>& failure) {
  failure = otvod4::WritePdf(path, input, plan, extras);
}

extern "C" __attribute__((visibility("default"))) void otvod4_pdf_bytes(
    const otvod4::ElbowModel& input, const otvod4::Tiling& plan, const otvod4::PdfExtras& extras,
    otvod4::OrRefusal<std::string>& made) {
  made = otvod4::PdfBytes(input, plan, extras);
}

extern "C" __attribute__((visibility("default"))) void otvod4_pipe_pdf_bytes(
    const otvod4::PipeTemplateSource& source, const otvod4::Tiling& plan, const otvod4::PdfExtras& extras,
    otvod4::OrRefusal<std::string>& made) {
  made = otvod4::PipeTemplatesPdfBytes(source, plan, extras);
}

// The signatures the loaders expect.
static_assert(std::is_same_v<decltype(otvod4_write_pdf), otvod4::PdfModuleEntry>);
// A mismatch with the alias that the loaders cast dlsym's result to fails here at compile time
// rather than at the call.
static_assert(std::is_same_v<decltype(otvod4_pdf_bytes), otvod4::PdfBytesEntry>);
static_assert(std::is_same_v<decltype(otvod4_pipe_pdf_bytes), otvod4::PipePdfBytesEntry>);
