#pragma once
// A program's output split at its line ends, the way the tests read JSON
// Lines and standard error.
#include <string>
#include <vector>

namespace otvod4 {

// "a\nb" and "a\nb\n" both give {"a", "b"}; "" gives none.
inline std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\n', at);
    lines.push_back(out.substr(at, end - at));
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return lines;
}

}  // namespace otvod4
