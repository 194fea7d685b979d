#pragma once
// A fuzz input read as a line of blank-separated words, each a field of the
// request the target builds.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace otvod4::fuzz {

// The first `most` words of `s`, split at spaces; blanks run together.
inline std::vector<std::string_view> Words(std::string_view s, std::size_t most) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (words.size() < most) {
    at = s.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(s.find(' ', at), s.size());
    words.push_back(s.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace otvod4::fuzz
