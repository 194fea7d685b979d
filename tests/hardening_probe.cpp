// Built with the project's flags only to show that they reach the
// compiler: a write of a length known only at run time into a buffer of
// known size is a call the checked string functions guard, so the probe
// must call __snprintf_chk.  The installed programs prove each of their
// copies safe at compile time, which leaves them no such call to show.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  char buffer[16] = {};
  const std::size_t length = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : sizeof buffer;
  std::snprintf(buffer, length, "%s", argv[0]);
  std::puts(buffer);
  return 0;
}
