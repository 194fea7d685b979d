#include "export/file_set.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace otvod4 {
namespace {

// Every file is written beside its name first.  The first failure, if any,
// stops the staging; the files staged so far are then dropped.
std::optional<FileWriteError> StageAll(const std::vector<SetFile>& files, std::vector<StagedFile>& staged) {
  std::optional<FileWriteError> failure;
  for (const SetFile& file : files) {
    staged.emplace_back(file.path);
    OrRefusal<std::string> bytes = file.bytes();
    if (const Refusal* refused = RefusalOf(bytes)) {
      failure = FileWriteError{file.path, refused->message};
    } else {
      failure = staged.back().Stage(std::get<std::string>(bytes));
    }
    if (failure) break;
  }
  if (failure) staged.clear();
  return failure;
}

// The set after `failure` stopped its staging: every old file stays as it
// was, and the failed file names itself as the reason the others were not
// written either.
std::vector<WrittenFile> NoneWritten(const std::vector<SetFile>& files, const FileWriteError& failure) {
  std::vector<WrittenFile> written;
  for (const SetFile& file : files) {
    if (file.path == failure.path) {
      written.push_back({file.path, failure});
    } else {
      written.push_back(
          {file.path, FileWriteError{file.path, "не записан, так как не записан файл " + failure.path +
                                                    "; прежние файлы не изменены"}});
    }
  }
  return written;
}

// K of "`base``mark`K`end`", written as a save writes it (no leading
// zero); nothing for any other name.
std::optional<std::size_t> NumberOf(std::string_view name, std::string_view base, std::string_view mark,
                                    std::initializer_list<std::string_view> ends) {
  if (name.size() < base.size() + mark.size() || name.substr(0, base.size()) != base) return std::nullopt;
  name.remove_prefix(base.size());
  if (name.substr(0, mark.size()) != mark) return std::nullopt;
  name.remove_prefix(mark.size());
  const std::size_t digits = name.find_first_not_of("0123456789");
  constexpr std::size_t kMaxDigits = 9;
  if (digits == 0 || digits == std::string_view::npos || digits > kMaxDigits || name[0] == '0')
    return std::nullopt;
  const std::string_view end = name.substr(digits);
  if (std::find(ends.begin(), ends.end(), end) == ends.end()) return std::nullopt;
  return std::stoul(std::string(name.substr(0, digits)));
}

}  // namespace

std::vector<WrittenFile> WriteFileSet(const std::vector<SetFile>& files,
                                      const std::vector<std::string>& stale,
                                      std::vector<std::string>* removed) {
  std::vector<StagedFile> staged;
  staged.reserve(files.size());
  if (const auto failure = StageAll(files, staged)) return NoneWritten(files, *failure);
  std::vector<WrittenFile> written;
  bool committed = true;
  for (StagedFile& file : staged) {
    const auto error = committed ? file.Commit() : std::optional<FileWriteError>{};
    committed = committed && !error;
    written.push_back({file.path(), committed ? std::nullopt : error});
    if (!committed && !error) written.back().error = FileWriteError{file.path(), "не записан"};
  }
  if (!committed) return written;
  // The old set's files beyond the new count go only once the new set is
  // wholly in place.
  for (const std::string& path : stale) {
    if (::unlink(path.c_str()) == 0) {
      if (removed) removed->push_back(path);
    } else {
      written.push_back(
          {path, FileWriteError{path, "устаревший файл не удален: " + WriteFailureReason(errno)}});
    }
  }
  return written;
}

std::vector<std::string> NumberedFilesBeyond(const std::string& stem, std::string_view mark,
                                             std::initializer_list<std::string_view> ends,
                                             std::size_t count) {
  const auto slash = stem.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : stem.substr(0, slash + 1);
  const std::string base = stem.substr(folder.size());
  std::error_code error;
  std::vector<std::pair<std::size_t, std::string>> found;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const auto number = NumberOf(name, base, mark, ends);
    std::error_code ignored;
    if (number && *number > count &&
        it->symlink_status(ignored).type() == std::filesystem::file_type::regular)
      found.emplace_back(*number, name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> stale;
  for (const auto& [number, name] : found) stale.push_back(folder + name);
  return stale;
}

}  // namespace otvod4
