// The settings file's first line against its byte rules restated the other
// way round: cut at the first line feed or Ctrl-Z, drop every carriage
// return, keep ten bytes.  The same bytes go through a reader that fails
// part-way and through a real file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/settings_file.h"
#include "fuzz_check.h"

namespace {

std::string Reference(std::string_view bytes) {
  const std::size_t end = bytes.find_first_of(std::string_view("\n\x1a", 2));
  std::string line(bytes.substr(0, end));
  std::erase(line, '\r');
  if (line.size() > otvod4::kSavedOsmodeMaxLength) line.resize(otvod4::kSavedOsmodeMaxLength);
  return line;
}

// A file in memory, reopened by its /proc name as any settings file is
// opened: the reads are the real ones, without a disk's flushes.
class ScratchFile {
 public:
  ScratchFile()
      : fd_(::memfd_create("Kav_ini.txt", MFD_CLOEXEC)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    if (fd_ < 0) std::abort();
  }
  bool Fill(std::string_view bytes) const {
    return ::ftruncate(fd_, 0) == 0 &&
           ::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  }
  const std::string& path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

// Input: a byte giving where reading fails (255: never), then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  const std::size_t fails_at = data[0] == 255 ? input.size() : data[0];
  const std::string_view bytes = input.substr(1);

  const std::string whole = Reference(bytes);
  FUZZ_CHECK(otvod4::ReadSavedOsmode(bytes) == whole, input);

  std::size_t at = 0;
  std::size_t calls_after_failure = 0;
  const std::string cut = otvod4::ReadSavedOsmode([&]() -> int {
    if (at >= bytes.size() || at >= fails_at) {
      ++calls_after_failure;
      return -1;
    }
    return static_cast<unsigned char>(bytes[at++]);
  });
  FUZZ_CHECK(cut == Reference(bytes.substr(0, std::min(fails_at, bytes.size()))), input);
  FUZZ_CHECK(calls_after_failure <= 1, input);  // a failed read is not retried

  static const ScratchFile file;
  FUZZ_CHECK(file.Fill(bytes), input);
  const otvod4::SettingsLoad load = otvod4::LoadSettingsFile(file.path());
  FUZZ_CHECK(load.status == otvod4::SettingsStatus::kLoaded, input);
  FUZZ_CHECK(load.osmode == whole, input);
  return 0;
}
