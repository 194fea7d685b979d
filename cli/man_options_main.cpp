// Prints the OPTIONS section of a manual page, made from the option table:
// `otvod4-man-options en` or `ru`.  The build puts it into the page's
// template; it refuses to write an English section that misses an option.
#include <cstdio>
#include <string_view>

#include "cli/option_manual.h"

int main(int argc, char** argv) {
  using otvod4::cli::ManualLanguage;
  const std::string_view language = argc == 2 ? argv[1] : "";
  if (language != "en" && language != "ru") {
    std::fputs("usage: otvod4-man-options en|ru\n", stderr);
    return 2;
  }
  if (language == "en") {
    bool complete = true;
    for (const std::string_view name : otvod4::cli::OptionsWithoutManualText()) {
      std::fprintf(stderr, "otvod4-man-options: no English paragraph for %.*s\n",
                   static_cast<int>(name.size()), name.data());
      complete = false;
    }
    if (!complete) return 1;
  }
  const std::string section = otvod4::cli::ManualOptionsSection(language == "en" ? ManualLanguage::kEnglish
                                                                                 : ManualLanguage::kRussian);
  return std::fwrite(section.data(), 1, section.size(), stdout) == section.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
