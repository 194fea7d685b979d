#include "export/pdf_module.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

extern "C" __attribute__((visibility("default"))) bool otvod4_write_pdf(const std::string& path,
                                                                        const otvod4::ElbowModel& input,
                                                                        const otvod4::TilePlan& plan,
                                                                        const otvod4::PdfExtras& extras,
                                                                        otvod4::FileWriteError& error) {
  const auto failure = otvod4::WritePdf(path, input, plan, extras);
  if (!failure) return true;
  error = *failure;
  return false;
}

extern "C" __attribute__((visibility("default"))) bool otvod4_pdf_bytes(const otvod4::ElbowModel& input,
                                                                        const otvod4::TilePlan& plan,
                                                                        const otvod4::PdfExtras& extras,
                                                                        std::string& bytes,
                                                                        std::string& reason) {
  auto made = otvod4::PdfBytes(input, plan, extras);
  if (const otvod4::Refusal* refused = otvod4::RefusalOf(made)) {
    reason = refused->message;
    return false;
  }
  bytes = std::move(std::get<std::string>(made));
  return true;
}

// The signatures the loader expects.
static_assert(std::is_same_v<decltype(otvod4_write_pdf), otvod4::PdfModuleEntry>);
static_assert(std::is_same_v<decltype(otvod4_pdf_bytes), otvod4::PdfBytesEntry>);
