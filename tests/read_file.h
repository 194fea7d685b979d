#pragma once
// The whole of a file, byte for byte: what the tests compare a written file
// or a stored copy with.
#include <fstream>
#include <sstream>
#include <string>

namespace otvod4::testing {

// The file's bytes; empty when it cannot be opened.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace otvod4::testing
