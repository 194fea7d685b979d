#include "export/pdf_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "export/pdf_module.h"

namespace otvod4 {
namespace {

std::filesystem::path ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
}

// The module sits at a fixed place relative to the program: bin/../lib/otvod4
// (or wherever the install's library folder is), and the build tree keeps
// the same layout, so one rule serves both.  Nothing else is tried: the
// module is never looked up through the working folder, the environment or
// the folder the program was built in.
std::filesystem::path ModulePath() {
  const auto folder = ProgramFolder();
  if (folder.empty()) return {};
  return (folder / OTVOD4_PDF_MODULE_FROM_BIN / kPdfModuleFile).lexically_normal();
}

struct Entries {
  PdfModuleEntry* write = nullptr;
  PdfBytesEntry* bytes = nullptr;
};

// Loads the module once; both entries or neither.
const Entries& LoadEntries(std::string& reason) {
  static Entries entries;
  static std::string load_error;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const auto path = ModulePath();
    std::error_code ignored;
    if (path.empty()) {
      load_error = "модуль PDF не найден: не удалось узнать папку программы";
    } else if (!std::filesystem::exists(path, ignored)) {
      load_error = "модуль PDF не найден: " + path.string();
    } else if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); module == nullptr) {
      load_error = std::string("модуль PDF не загружается: ") + ::dlerror();
    } else {
      entries.write = reinterpret_cast<PdfModuleEntry*>(::dlsym(module, kPdfModuleEntry));
      entries.bytes = reinterpret_cast<PdfBytesEntry*>(::dlsym(module, kPdfBytesEntry));
      if (entries.write == nullptr || entries.bytes == nullptr) {
        entries = {};
        load_error = "модуль PDF поврежден: " + path.string();
      }
    }
  }
  reason = load_error;
  return entries;
}

}  // namespace

std::optional<FileWriteError> WritePdfWithModule(const std::string& path, const ElbowModel& input,
                                                 const TilePlan& plan, const PdfExtras& extras) {
  std::string reason;
  PdfModuleEntry* entry = LoadEntries(reason).write;
  if (entry == nullptr) return FileWriteError{path, reason};
  std::optional<FileWriteError> failure;
  entry(path, input, plan, extras, failure);
  return failure;
}

OrRefusal<std::string> PdfBytesWithModule(const ElbowModel& input, const TilePlan& plan,
                                          const PdfExtras& extras) {
  std::string reason;
  PdfBytesEntry* entry = LoadEntries(reason).bytes;
  if (entry == nullptr) return Refusal{reason};
  OrRefusal<std::string> made;
  entry(input, plan, extras, made);
  return made;
}

}  // namespace otvod4
