/*
 * Gives one test its own directory under the system temp directory, named from a random_device
 * draw, created on construction and removed with all its contents on destruction; Write and Read
 * take plain file names inside it.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "read_file.h"

namespace otvod4::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("otvod4-test-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  // Owner rights go back on the directory before removal, so a test that took them away still
  // leaves nothing behind; errors go to `ignored`, so the destructor never throws.
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted so only one object removes the directory.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return ReadFile(File(name)); }

 private:
  std::filesystem::path path_;
};

}  // namespace otvod4::testing
