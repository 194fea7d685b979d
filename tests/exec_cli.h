#pragma once
// The child's side of running the command line in a test: after the fork,
// with its standard streams already where the test wants them.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace otvod4 {

// Runs OTVOD4_CLI with `args` in place of the child and never returns.
// With `file_limit` above 0 no file may grow past that many bytes, and a
// write that would fails with EFBIG instead of killing the program.
[[noreturn]] inline void ExecCli(const std::vector<std::string>& args, rlim_t file_limit = 0) {
  if (file_limit > 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{file_limit, file_limit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::vector<char*> argv{const_cast<char*>(OTVOD4_CLI)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(OTVOD4_CLI, argv.data());
  _exit(127);
}

}  // namespace otvod4
