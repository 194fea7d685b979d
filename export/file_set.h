#pragma once
// The files of one save as one set, for every kind of layout the command
// line and the window write: each file goes to its temporary file first,
// and only when all of them are complete are they put under their names;
// then the files of an earlier save that this one replaces (numbered files
// beyond the new count) are removed.  A file that cannot be made or
// written leaves every old file as it was, and every file of the set is
// told as not written.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/refusal.h"

namespace otvod4 {

struct WrittenFile {
  std::string path;
  std::optional<FileWriteError> error;  // nothing when it was written
};

// One file of a set: its name and how its bytes are made (a refusal is
// the reason it cannot be).
struct SetFile {
  std::string path;
  std::function<OrRefusal<std::string>()> bytes;
};

// Writes `files` as one set, then removes `stale`, each named in `removed`
// (a stale file that cannot be removed is told as a failure of its own).
std::vector<WrittenFile> WriteFileSet(const std::vector<SetFile>& files,
                                      const std::vector<std::string>& stale = {},
                                      std::vector<std::string>* removed = nullptr);

// The numbered files of an earlier save under `stem` (with any folder)
// that a save of `count` files does not write: "`stem``mark`K`end`" for
// every `end` of `ends`, K written without a leading zero and beyond
// `count`, regular files only.  In the order of K, then of the names.
std::vector<std::string> NumberedFilesBeyond(const std::string& stem, std::string_view mark,
                                             std::initializer_list<std::string_view> ends, std::size_t count);

}  // namespace otvod4
