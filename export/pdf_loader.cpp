/*
 * Loads the PDF module on first use and hands its entry points to the two exported wrappers.
 * LoadEntries opens the module once, looks both entries up by name and keeps them, or the reason
 * they are missing, in function statics that every later call reuses. Each wrapper turns a missing
 * entry into its own kind of failure and otherwise returns what the entry wrote into the reference
 * it was given.
 */
#include "export/pdf_loader.h"

#include <dlfcn.h>

#include "export/module_file.h"
#include "export/pdf_module.h"

namespace otvod4 {
namespace {

struct Entries {
  PdfModuleEntry* write = nullptr;
  PdfBytesEntry* bytes = nullptr;
};

// Loads the module once; both entries or neither.
const Entries& LoadEntries(std::string& reason) {
  static Entries entries;
  static std::string load_error;
  // Set before the attempt, so a module that fails to open is never retried; every later call gets
  // the same error.
  static bool tried = false;
  if (!tried) {
    tried = true;
    const OrRefusal<void*> opened = OpenModule(kPdfModuleFile, "модуль PDF");
    if (const Refusal* refused = RefusalOf(opened)) {
      load_error = refused->message;
    } else {
      void* module = std::get<void*>(opened);
      entries.write = reinterpret_cast<PdfModuleEntry*>(::dlsym(module, kPdfModuleEntry));
      entries.bytes = reinterpret_cast<PdfBytesEntry*>(::dlsym(module, kPdfBytesEntry));
      if (entries.write == nullptr || entries.bytes == nullptr) {
        // Clearing both keeps the both-or-neither rule, so a caller that finds its own entry null
        // always has a reason.
        entries = {};
        load_error = "модуль PDF поврежден: " + ModuleFilePath(kPdfModuleFile);
      }
    }
  }
  reason = load_error;
  return entries;
}

}  // namespace

std::optional<FileWriteError> WritePdfWithModule(const std::string& path, const ElbowModel& input,
                                                 const Tiling& plan, const PdfExtras& extras) {
  std::string reason;
  PdfModuleEntry* entry = LoadEntries(reason).write;
  if (entry == nullptr) return FileWriteError{path, reason};
  std::optional<FileWriteError> failure;
  entry(path, input, plan, extras, failure);
  return failure;
}

OrRefusal<std::string> PdfBytesWithModule(const ElbowModel& input, const Tiling& plan,
                                          const PdfExtras& extras) {
  std::string reason;
  PdfBytesEntry* entry = LoadEntries(reason).bytes;
  if (entry == nullptr) return Refusal{reason};
  OrRefusal<std::string> made;
  entry(input, plan, extras, made);
  return made;
}

}  // namespace otvod4
