#include "export/pdf_module.h"

extern "C" __attribute__((visibility("default"))) bool otvod4_write_pdf(const std::string& path,
                                                                        const otvod4::ExportInput& input,
                                                                        const otvod4::TilePlan& plan,
                                                                        const otvod4::PdfExtras& extras,
                                                                        otvod4::FileWriteError& error) {
  const auto failure = otvod4::WritePdf(path, input, plan, extras);
  if (!failure) return true;
  error = *failure;
  return false;
}

// The signature the loader expects.
static_assert(std::is_same_v<decltype(otvod4_write_pdf), otvod4::PdfModuleEntry>);
