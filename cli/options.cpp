#include "cli/options.h"

#include "common/settings_file.h"

namespace otvod4::cli {

const char* const kUsage =
    "Usage: otvod4-cli [options] [--] D RSR S BETA\n"
    "\n"
    "Computes the flat patterns of a four-segment cylindrical elbow and prints\n"
    "the report. D, RSR and S are in millimetres, BETA in degrees (15..90);\n"
    "they are read exactly like the window's fields (decimal point, no comma).\n"
    "\n"
    "Options:\n"
    "  --script          also write the CAD command script D x RSR x S x BETA.scr\n"
    "                    into the working directory\n"
    "  --osmode TEXT     snap mode for the script's last line (first 10 bytes);\n"
    "                    default: the first line of ./Kav_ini.txt\n"
    "  --dxf             also write the cutting layout as DXF (R12)\n"
    "  --pdf             also write a true-scale printable template as PDF\n"
    "  --paper NAME      paper of the PDF template: A4 (default), A3 or Letter\n"
    "  --svg             also write the layout as SVG (1 unit = 1 mm)\n"
    "  --json            print the results as one JSON object\n"
    "  --help            print this help\n"
    "  --version         print the version\n"
    "  --                end of options: the field texts may start with '-'\n"
    "\n"
    "Exit status: 0 done, 1 input refused or not a number, 2 bad usage,\n"
    "3 an output file could not be written, 4 --script without Kav_ini.txt.\n";

namespace {

std::optional<PaperName> PaperFromText(const std::string& text) {
  if (text == "A4" || text == "a4") return PaperName::kA4;
  if (text == "A3" || text == "a3") return PaperName::kA3;
  if (text == "Letter" || text == "letter" || text == "LETTER") return PaperName::kLetter;
  return std::nullopt;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      o.fields.push_back(arg);
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    auto take_value = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      parsed.error = "option " + name + " needs a value";
      return std::nullopt;
    };
    auto flag = [&](bool& target) {
      if (value) {
        parsed.error = "option " + name + " takes no value";
        return;
      }
      target = true;
    };

    if (name == "--") {
      options_ended = true;
    } else if (name == "--help" || name == "-h") {
      flag(o.help);
    } else if (name == "--version") {
      flag(o.version);
    } else if (name == "--script") {
      flag(o.script);
    } else if (name == "--json") {
      flag(o.json);
    } else if (name == "--dxf") {
      flag(o.dxf);
    } else if (name == "--pdf") {
      flag(o.pdf);
    } else if (name == "--svg") {
      flag(o.svg);
    } else if (name == "--osmode") {
      if (auto text = take_value()) o.osmode = text->substr(0, kSavedOsmodeMaxLength);
    } else if (name == "--paper") {
      if (auto text = take_value()) {
        if (auto paper = PaperFromText(*text)) {
          o.paper = *paper;
        } else {
          parsed.error = "unknown paper '" + *text + "' (A4, A3 or Letter)";
        }
      }
    } else {
      parsed.error = "unknown option '" + arg + "' (put -- before field texts that start with '-')";
    }
    if (!parsed.error.empty()) return parsed;
  }
  if (!o.help && !o.version && o.fields.size() != 4)
    parsed.error = "expected four field texts D RSR S BETA, got " + std::to_string(o.fields.size());
  return parsed;
}

}  // namespace otvod4::cli
