#pragma once
// The command line: otvod4-cli [options] [--] D RSR S BETA
#include <optional>
#include <string>
#include <vector>

namespace otvod4::cli {

enum class PaperName { kA4, kA3, kLetter };

struct Options {
  bool help = false;
  bool version = false;
  bool script = false;
  bool json = false;
  bool dxf = false;
  bool pdf = false;
  bool svg = false;
  PaperName paper = PaperName::kA4;
  std::optional<std::string> osmode;  // --osmode TEXT, already cut to 10 bytes
  std::vector<std::string> fields;    // D, Rsr, S, Beta, exactly as typed
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is well formed
};

// Options may come in any order before the four field texts; "--" ends them,
// so that a field text may start with "-".  --help and --version need no
// field texts.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace otvod4::cli
