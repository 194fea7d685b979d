// Built with the project's flags only to show that they reach the
// compiler: a write of a length known only at run time into a buffer of
// known size is a call the checked string functions guard, so the probe
// must call __strncpy_chk (a plain function: the checked snprintf rests on
// a g++ builtin that clang lacks).  The installed programs prove each of their
// copies safe at compile time, which leaves them no such call to show.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  char buffer[16] = {};
  const std::size_t length = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : sizeof buffer - 1;
  std::strncpy(buffer, argv[0], length);
  std::puts(buffer);
  return 0;
}
