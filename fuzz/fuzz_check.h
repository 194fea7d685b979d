#pragma once
// A disagreement with the reference ends the run like a crash, so that
// libFuzzer keeps the input that shows it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace otvod4::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line, std::string_view input) {
  std::fprintf(stderr, "%s:%d: check failed: %s\ninput (%zu bytes): \"", file, line, condition, input.size());
  for (const char byte : input) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", c);
    }
  }
  std::fputs("\"\n", stderr);
  std::abort();
}

}  // namespace otvod4::fuzz

// Checks `condition`; `input` is printed with the failure.
#define FUZZ_CHECK(condition, input) \
  ((condition) ? static_cast<void>(0) : ::otvod4::fuzz::Fail(#condition, __FILE__, __LINE__, (input)))
