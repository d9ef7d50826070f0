// What a shell command writes to its standard output: tests judge their
// files with outside tools (djpeg, netpbm, libtiff's tools) through it.
#pragma once

#include <cstdio>
#include <string>

namespace lumaro::test {

inline std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[65536];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace lumaro::test
