// otvod4-cli over its library: see cli/command.h.
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/standard_streams.h"

int main(int argc, char** argv) {
  otvod4::cli::ClaimStandardStreams();
  return otvod4::cli::RunCommand(std::vector<std::string>(argv + 1, argv + argc));
}
