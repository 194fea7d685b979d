#pragma once
// Runs the command line in process, its working folder, standard output and
// standard error in a scratch folder, counting the pieces it builds.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/command.h"
#include "layout/pattern_outline.h"
#include "temp_dir.h"

namespace otvod4::cli {

struct CommandRun {
  int status = -1;
  long builds = 0;  // of the pieces
  std::string out, err;
};

// Runs the command with its working folder, standard output and standard
// error in `dir`, and puts all three back afterwards.
inline CommandRun RunIn(const testing::TempDir& dir, const std::vector<std::string>& args) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const int saved_out = dup(1), saved_err = dup(2);
  const int out = open(dir.File("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(dir.File("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(out, 1);
  dup2(err, 2);
  close(out);
  close(err);
  CommandRun run;
  const long start = PieceBuildCount();
  run.status = RunCommand(args);
  run.builds = PieceBuildCount() - start;
  dup2(saved_out, 1);
  dup2(saved_err, 2);
  close(saved_out);
  close(saved_err);
  std::filesystem::current_path(before);
  run.out = dir.Read("stdout");
  run.err = dir.Read("stderr");
  return run;
}

}  // namespace otvod4::cli
