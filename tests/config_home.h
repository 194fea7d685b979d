#pragma once
// The user's configuration folder for a window test: a fresh temporary
// folder made XDG_CONFIG_HOME before the application starts, so that what
// the layouts dialog keeps with QSettings never reaches the tester's own
// configuration, and no test sees what a person chose.  One per process:
// declare it at namespace scope in the test's source.
#include <cstdlib>
#include <string>

#include "temp_dir.h"

namespace otvod4::testing {

class ConfigHome {
 public:
  ConfigHome() { setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
  // The file the dialog's options go to.
  std::string OptionsFile() const { return dir_.File("otvod4/otvod4.conf"); }

 private:
  TempDir dir_;
};

}  // namespace otvod4::testing
