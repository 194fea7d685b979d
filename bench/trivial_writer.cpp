// The yardstick for the command line as a whole process: the least a C++
// program can do to leave a 136-line CR LF file behind.
#include <fstream>

int main() {
  std::ofstream out("trivial.scr", std::ios::binary);
  for (int i = 0; i < 136; ++i) out << "-313.3739,35.3095\r\n";
  return out ? 0 : 1;
}
