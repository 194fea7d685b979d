#pragma once
// The program's loadable modules: the PDF writer and the window's printing.
// Each sits at one place relative to the program, bin/../lib/otvod4 (or
// wherever the install's library folder is), and the build tree keeps the
// same layout, so one rule serves both.  Nothing else is tried: a module is
// never looked up through the working folder, the environment or the folder
// the program was built in.
#include <string>

#include "common/refusal.h"

namespace otvod4 {

// Opens the module named `file` at that place, its symbols resolved at
// once and kept to itself, or says why not, calling it `what` ("модуль
// PDF"): "WHAT не найден: PATH" for a file that is not there (or
// "WHAT не найден: не удалось узнать папку программы"), "WHAT не
// загружается: REASON" for one the loader refuses.  The handle is never
// closed: a module stays for the rest of the run.
OrRefusal<void*> OpenModule(const char* file, const std::string& what);

// Where OpenModule looks for `file`; empty when the program's folder is
// unknown.
std::string ModuleFilePath(const char* file);

}  // namespace otvod4
