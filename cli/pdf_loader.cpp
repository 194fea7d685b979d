/*
 * Finds the PDF writer as a shared module on first use and calls its entry for each PDF.
 * ModuleCandidates gives at most two fixed paths, beside the program and in the build tree.
 * LoadEntry tries each existing one with dlopen and dlsym and keeps the entry and the reason of
 * the last failure in statics, so the search runs once per process. WritePdfWithModule turns a
 * missing entry into a FileWriteError for the path or passes the work to the entry.
 */
#include "cli/pdf_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "export/pdf_module.h"

namespace otvod4::cli {
namespace {

std::filesystem::path ProgramFolder() {
  char buffer[PATH_MAX];
  // readlink does not end the text with a zero byte, so the string below is built from the count
  // n.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // A failed or empty read gives an empty path, and the installed candidate is then left out.
  if (n <= 0) return {};
  return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
}

// The installed layout first (bin/../lib/otvod4), then the build tree.
// Only these two fixed places are tried: the module is never looked up
// through the working folder or the environment.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::vector<std::filesystem::path> candidates;
  const auto folder = ProgramFolder();
  if (!folder.empty()) candidates.push_back(folder / OTVOD4_PDF_MODULE_FROM_BIN / kPdfModuleFile);
  candidates.push_back(std::filesystem::path(OTVOD4_PDF_MODULE_BUILD_DIR) / kPdfModuleFile);
  return candidates;
}

PdfModuleEntry* LoadEntry(std::string& reason) {
  static PdfModuleEntry* entry = nullptr;
  static std::string load_error;
  static bool tried = false;
  // Set before the search, so a failed search is never repeated: every later call gets the same
  // null entry and reason.
  if (!tried) {
    tried = true;
    load_error = "модуль PDF не найден";
    for (const auto& candidate : ModuleCandidates()) {
      std::error_code ignored;
      // A missing file leaves the reason as it was, so it stays "not found" when no candidate
      // exists.
      if (!std::filesystem::exists(candidate, ignored)) continue;
      void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (module == nullptr) {
        // A later candidate's failure replaces an earlier one's, so the reason told is the last
        // failure met.
        load_error = std::string("модуль PDF не загружается: ") + ::dlerror();
        continue;
      }
      entry = reinterpret_cast<PdfModuleEntry*>(::dlsym(module, kPdfModuleEntry));
      if (entry != nullptr) break;
      load_error = "модуль PDF поврежден: " + candidate.string();
    }
  }
  // The reason is handed back even when an entry was found; WritePdfWithModule reads it only when
  // the entry is null.
  reason = load_error;
  return entry;
}

}  // namespace

std::optional<FileWriteError> WritePdfWithModule(const std::string& path, const ExportInput& input,
                                                 const TilePlan& plan) {
  std::string reason;
  PdfModuleEntry* entry = LoadEntry(reason);
  if (entry == nullptr) return FileWriteError{path, reason};
  FileWriteError error;
  // The entry returns true on success; otherwise it has filled `error`, which is returned as it
  // is.
  if (entry(path, input, plan, error)) return std::nullopt;
  return error;
}

}  // namespace otvod4::cli
