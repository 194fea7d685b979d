/*
 * Reaches the wrap-around templates' PDF writer through a module loaded at run time, so these
 * callers link no cairo. The module is opened and its entry looked up on first use only; the
 * entry, or the error text, stays in function statics and is handed to every later caller. Both
 * public functions turn a module that cannot be used into a refusal, which the writing path
 * reports as a file write error.
 */
#include "export/pipe_pdf_loader.h"

#include <dlfcn.h>

#include "export/module_file.h"
#include "export/pdf_module.h"
#include "export/pipe_pdf_module.h"

namespace otvod4 {
namespace {

PipePdfBytesEntry* LoadEntry(std::string& reason) {
  static PipePdfBytesEntry* entry = nullptr;
  static std::string load_error;
  static bool tried = false;
  // Only the first call tries; a load that fails is not retried, and its message is returned on
  // every call after it.
  if (!tried) {
    tried = true;
    const OrRefusal<void*> opened = OpenModule(kPdfModuleFile, "модуль PDF");
    if (const Refusal* refused = RefusalOf(opened)) {
      load_error = refused->message;
    } else {
      // The entry is found by its C-linkage name; a module that opens but lacks that symbol gets
      // its own message, naming the module's path.
      entry = reinterpret_cast<PipePdfBytesEntry*>(::dlsym(std::get<void*>(opened), kPipePdfBytesEntry));
      if (entry == nullptr) load_error = "модуль PDF поврежден: " + ModuleFilePath(kPdfModuleFile);
    }
  }
  reason = load_error;
  return entry;
}

}  // namespace

OrRefusal<std::string> PipeTemplatesPdfBytesWithModule(const PipeTemplateSource& source, const Tiling& tiles,
                                                       const PdfExtras& extras) {
  std::string reason;
  PipePdfBytesEntry* entry = LoadEntry(reason);
  if (entry == nullptr) return Refusal{reason};
  OrRefusal<std::string> made;
  // The entry reports its outcome through the reference, not a return value, as its C-linkage
  // signature requires.
  entry(source, tiles, extras, made);
  return made;
}

std::optional<FileWriteError> WritePipeTemplatesPdfWithModule(const std::string& path,
                                                              const PipeTemplateSource& source,
                                                              const Tiling& tiles, const PdfExtras& extras) {
  const OrRefusal<std::string> bytes = PipeTemplatesPdfBytesWithModule(source, tiles, extras);
  // Any refusal, including a module that would not load, becomes a write error for `path`, and no
  // file is written.
  if (const Refusal* refused = RefusalOf(bytes)) return FileWriteError{path, refused->message};
  return WriteFileAtomically(path, std::get<std::string>(bytes));
}

}  // namespace otvod4
