/*
 * Finds a module from the program's own path, read from /proc/self/exe and joined with the
 * OTVOD4_MODULES_FROM_BIN part, then opens it with dlopen.
 */
#include "export/module_file.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace otvod4 {
namespace {

std::filesystem::path ProgramFolder() {
  char buffer[PATH_MAX];
  // readlink does not end the buffer with a zero, so the string is built from the length n, with
  // one byte kept spare. A failure or an empty result gives an empty folder.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
}

}  // namespace

std::string ModuleFilePath(const char* file) {
  const auto folder = ProgramFolder();
  if (folder.empty()) return {};
  return (folder / OTVOD4_MODULES_FROM_BIN / file).lexically_normal().string();
}

OrRefusal<void*> OpenModule(const char* file, const std::string& what) {
  const std::string path = ModuleFilePath(file);
  std::error_code ignored;
  if (path.empty()) return Refusal{what + " не найден: не удалось узнать папку программы"};
  // A missing file is told apart from the loader's refusal; an existence check that errors counts
  // as missing.
  if (!std::filesystem::exists(path, ignored)) return Refusal{what + " не найден: " + path};
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return Refusal{what + " не загружается: " + ::dlerror()};
  return module;
}

}  // namespace otvod4
