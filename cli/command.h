#pragma once
// otvod4-cli: the calculator for scripts and terminals.  It runs the very
// execute command of the window on the four field texts and prints the
// report (or JSON); on request it writes the script and the cutting and
// printing layouts into the working directory.
#include <string>
#include <vector>

namespace otvod4::cli {

// One run of the command line on its arguments (without the program's
// name): what it prints goes to the standard streams, and the exit status
// is returned.  The streams are claimed first (ClaimStandardStreams).
int RunCommand(const std::vector<std::string>& args);

}  // namespace otvod4::cli
